// Text appearance of a control in its four visual states (normal,
// mouse-over, selected, disabled): colour, text, font, font scaling,
// wrapping, alignment and an optional outline, and the text's raster, made
// again only when what it shows changes (layoutValid false means: check it
// at the next draw).
#pragma once

#include "engine/gui/VColorRef.h"
#include "engine/gui/VGUITextImage.h"
#include "engine/gui/VRectanglef.h"

#include <string>

class VGUIDrawList;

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
    VColorRef color;                 // tints the text
    std::string text;                // UTF-8
    const VGUIFont* font = nullptr;  // null: the GUI's default font
    float fontScaling = 1.0f;        // multiplies the font's pixel size
    bool textWrap = false;           // break lines at the control's width
    bool layoutValid = false;        // cleared whenever the text, font or scaling changes
    VTextAlign alignX = VTA_LEFT;    // within the control's rectangle
    VTextAlign alignY = VTA_LEFT;    // VTA_LEFT = top, VTA_RIGHT = bottom
    hkvVec2 offset;                  // px added to the aligned position (authored, not scaled)
    VColorRef outline{0, 0, 0, 0};   // drawn around the glyphs, under them; alpha 0: none
    VGUITextImage image;             // the raster of text
};

class VTextStateSet
{
public:
    // Sets the text of all four states and invalidates their layout.
    void SetText(const char* text);
    // Colour of all four states.
    void SetColor(VColorRef color);
    // Scaling of all four states; invalidates their layout.
    void SetFontScaling(float scaling);
    void SetFont(const VGUIFont* font);
    void SetTextWrap(bool wrap);
    void SetAlignment(VTextAlign x, VTextAlign y);

    VTextState& GetState(VWindowState state) { return states[state]; }
    const VTextState& GetState(VWindowState state) const { return states[state]; }

    // Draws the state's text into rect (absolute px), rasterising it first
    // when it changed, its outline first when it has one. Nothing for an
    // empty text or without a font.
    void Paint(VGUIDrawList& list, const VRectanglef& rect, VWindowState state);

    // How far an outline reaches beyond the glyphs at a font pixel size: a
    // twelfth of it, at least 1 px, so it grows with the screen and the text.
    static int OutlineWidth(int pixelSize);

private:
    VTextState states[VWS_STATE_COUNT];
};
