// Text appearance of a control in its four visual states (normal, mouse-over,
// selected, disabled): colour, text, font scaling and wrapping.
#pragma once

#include <cstdint>
#include <string>

enum VWindowState
{
    VWS_NORMAL = 0,     // not touched
    VWS_MOUSEOVER = 1,  // a touch rests on it
    VWS_SELECTED = 2,   // pressed or chosen
    VWS_DISABLED = 3,   // not enabled
    VWS_STATE_COUNT = 4
};

struct VTextState
{
    uint32_t color = 0xFFFFFFFFu;  // bytes red, green, blue, alpha
    std::string text;
    float fontScaling = 1.0f;      // multiplies the font's pixel size
    bool textWrap = false;
    bool layoutValid = false;      // cleared whenever the text changes
};

class VTextStateSet
{
public:
    // Sets the text of all four states and invalidates their layout.
    void SetText(const char* text);
    void SetColor(uint32_t color);
    void SetFontScaling(float scaling);

    VTextState& GetState(VWindowState state) { return states[state]; }
    const VTextState& GetState(VWindowState state) const { return states[state]; }

private:
    VTextState states[VWS_STATE_COUNT];
};
