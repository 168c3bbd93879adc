// A push button: an image in four states with a text on top. It shows its
// mouse-over state while a touch rests on it; a touch released on it (and
// not dragged) clicks it.
#pragma once

#include "engine/gui/VImageStates.h"
#include "engine/gui/VWindowBase.h"

class VPushButton : public VWindowBase
{
    V_DECLARE_DYNCREATE(VPushButton)

public:
    VImageStates& GetImageStates() { return image; }
    VTextStateSet& GetTextStates() { return textStates; }
    VImageStates* FindImageStates() override { return &image; }
    VTextStateSet* FindTextStates() override { return &textStates; }
    const char* GetText() const override;
    void SetText(const char* value) override { textStates.SetText(value); }

    bool Build(const pugi::xml_node& node, VGUIBuildContext& build) override;
    void OnPaint(VGUIDrawList& list) override;

private:
    VImageStates image;        // the button's face
    VTextStateSet textStates;  // its caption
};
