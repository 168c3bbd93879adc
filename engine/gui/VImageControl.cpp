/*
 * Reads the image states of an image control from its element and paints the one for the current
 * status over its bounding box.
 */
#include "engine/gui/VImageControl.h"

#include "engine/gui/VGUIBuildContext.h"

V_IMPLEMENT_DYNCREATE(VImageControl, VWindowBase)

bool VImageControl::Build(const pugi::xml_node& node, VGUIBuildContext& build)
{
    if (!VWindowBase::Build(node, build))
        return false;
    build.ReadImageStates(node, image);
    return true;
}

void VImageControl::OnPaint(VGUIDrawList& list) { image.Paint(list, GetBoundingBox(), GetCurrentState()); }
