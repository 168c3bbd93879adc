// An image control: an image (or a plain colour) in four states stretched
// over the control's rectangle.
#pragma once

#include "engine/gui/VImageStates.h"
#include "engine/gui/VWindowBase.h"

class VImageControl : public VWindowBase
{
    V_DECLARE_DYNCREATE(VImageControl)

public:
    VImageStates& GetImageStates() { return image; }
    VImageStates* FindImageStates() override { return &image; }

    bool Build(const pugi::xml_node& node, VGUIBuildContext& build) override;
    void OnPaint(VGUIDrawList& list) override;

private:
    VImageStates image;  // the picture
};
