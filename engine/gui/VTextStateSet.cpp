#include "engine/gui/VTextStateSet.h"

void VTextStateSet::SetText(const char* text)
{
    for (VTextState& state : states)
    {
        state.text = text ? text : "";
        state.layoutValid = false;
    }
}

void VTextStateSet::SetColor(uint32_t color)
{
    for (VTextState& state : states)
        state.color = color;
}

void VTextStateSet::SetFontScaling(float scaling)
{
    for (VTextState& state : states)
    {
        state.fontScaling = scaling;
        state.layoutValid = false;
    }
}
