#include "engine/gui/VImageStates.h"

#include "engine/gui/VGUIDrawList.h"

void VImageStates::SetColor(VColorRef color)
{
    // A colour alone does not make a state drawn that the file left empty.
    for (VImageState& state : states)
        state.color = color;
}

void VImageStates::SetTexture(VTextureObject* texture)
{
    for (VImageState& state : states)
    {
        state.texture = texture;
        state.defined = true;
    }
}

void VImageStates::Paint(VGUIDrawList& list, const VRectanglef& rect, VWindowState which) const
{
    const VImageState& state = states[which];
    if (!state.defined)
        return;
    VGUIQuad quad;
    quad.rect = rect;
    quad.texCoord = state.texCoord;
    quad.color = state.color;
    quad.texture = state.texture;
    list.AddQuad(quad);
}
