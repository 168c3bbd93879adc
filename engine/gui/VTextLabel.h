// A text label: a text in four states within the control's rectangle.
#pragma once

#include "engine/gui/VWindowBase.h"

class VTextLabel : public VWindowBase
{
    V_DECLARE_DYNCREATE(VTextLabel)

public:
    VTextStateSet& GetTextStates() { return textStates; }
    VTextStateSet* FindTextStates() override { return &textStates; }
    const char* GetText() const override;
    void SetText(const char* value) override { textStates.SetText(value); }

    bool Build(const pugi::xml_node& node, VGUIBuildContext& build) override;
    void OnPaint(VGUIDrawList& list) override;

private:
    VTextStateSet textStates;  // the text
};
