/*
 * Fills its text states from the element and, at each paint, draws the one matching the control's
 * status, rasterising it when its layout is stale.
 */
#include "engine/gui/VTextLabel.h"

#include "engine/gui/VGUIBuildContext.h"

V_IMPLEMENT_DYNCREATE(VTextLabel, VWindowBase)

const char* VTextLabel::GetText() const { return textStates.GetState(VWS_NORMAL).text.c_str(); }

bool VTextLabel::Build(const pugi::xml_node& node, VGUIBuildContext& build)
{
    if (!VWindowBase::Build(node, build))
        return false;
    build.ReadTextStates(node, textStates);
    return true;
}

void VTextLabel::OnPaint(VGUIDrawList& list) { textStates.Paint(list, GetBoundingBox(), GetCurrentState()); }
