// Text appearance of a control in its four visual states (normal,
// mouse-over, selected, disabled): colour, text, font, font scaling,
// wrapping or fitting to the control's width, alignment and an optional
// outline, the text laid out in lines
// and its raster, each made again only when what it shows changes
// (layoutValid false means: check them when the text is next laid out or
// drawn).
#pragma once

#include "engine/gui/VColorRef.h"
#include "engine/gui/VGUITextImage.h"
#include "engine/gui/VGUITextLayout.h"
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

// What an unwrapped text wider than its control does.
enum VTextFit
{
    VTF_NONE = 0,    // runs out of the control
    VTF_SHRINK = 1,  // is drawn smaller to fit, down to a least size, and cut with an ellipsis below it
};

struct VTextState
{
    VColorRef color;                 // tints the text
    std::string text;                // UTF-8
    const VGUIFont* font = nullptr;  // null: the GUI's default font
    float fontScaling = 1.0f;        // multiplies the font's pixel size
    bool textWrap = false;           // break lines at the control's width
    VTextFit fit = VTF_NONE;         // of an unwrapped text too wide for the control
    bool layoutValid = false;        // cleared whenever the text, font or scaling changes
    VTextAlign alignX = VTA_LEFT;    // within the control's rectangle
    VTextAlign alignY = VTA_LEFT;    // VTA_LEFT = top, VTA_RIGHT = bottom
    hkvVec2 offset;                  // px added to the aligned position (authored, not scaled)
    VColorRef outline{0, 0, 0, 0};   // drawn around the glyphs, under them; alpha 0: none
    VGUITextLayout layout;           // text in lines, for the width it was last laid out at
    bool rasterStale = false;        // layout changed since image was made
    VGUITextImage image;             // the raster of layout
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
    // Multiplies each state's own scaling by factor; invalidates their layout.
    void MultiplyFontScaling(float factor);
    void SetFont(const VGUIFont* font);
    void SetTextWrap(bool wrap);
    void SetAlignment(VTextAlign x, VTextAlign y);

    VTextState& GetState(VWindowState state) { return states[state]; }
    const VTextState& GetState(VWindowState state) const { return states[state]; }

    // The state's text laid out for a rectangle width px wide (its lines
    // break there when the state wraps; an unwrapped text that shrinks to
    // fit is fitted to it), laid out again only when the text, font, pixel
    // size, wrap or fit width or alignment changed. Without lines and of
    // size 0 for an empty text or without a font.
    const VGUITextLayout& GetLayout(VWindowState state, float width);
    // Where Paint puts the state's laid-out text within rect (absolute px):
    // aligned, moved by the offset and on whole pixels. Of size 0 for a text
    // without lines. A text that fits rect stays inside it; so does one
    // that shrinks to fit, unless rect is narrower than an ellipsis.
    VRectanglef GetTextRect(const VRectanglef& rect, VWindowState state);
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
