/*
 * Combines an image and a caption that share the control's current state, so both change together
 * when it is touched, selected or disabled.
 */
#include "engine/gui/VPushButton.h"

#include "engine/gui/VGUIBuildContext.h"

V_IMPLEMENT_DYNCREATE(VPushButton, VWindowBase)

const char* VPushButton::GetText() const { return textStates.GetState(VWS_NORMAL).text.c_str(); }

bool VPushButton::Build(const pugi::xml_node& node, VGUIBuildContext& build)
{
    if (!VWindowBase::Build(node, build))
        return false;
    textStates.SetAlignment(VTA_CENTER, VTA_CENTER);
    build.ReadImageStates(node, image);
    build.ReadTextStates(node, textStates);
    return true;
}

void VPushButton::OnPaint(VGUIDrawList& list)
{
    const VRectanglef rect = GetBoundingBox();
    const VWindowState state = GetCurrentState();
    // The face goes into the draw list before the caption, which has to appear on top.
    image.Paint(list, rect, state);
    textStates.Paint(list, rect, state);
}
