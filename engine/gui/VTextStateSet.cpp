#include "engine/gui/VTextStateSet.h"

#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"

#include <algorithm>
#include <cmath>

namespace {

// A width that a float's rounding left a hair below a whole pixel still
// counts as that pixel (a slid control's right edge minus its left one).
constexpr float kWidthTolerance = 1.0f / 64.0f;  // px

// Where a run of length inside a span of length span starts.
float Aligned(float start, float span, float length, VTextAlign align)
{
    // A 40 px run in a 100 px span starting at 10 begins at 40. A run longer than the span sticks
    // out equally on both sides.
    if (align == VTA_CENTER)
        return start + (span - length) * 0.5f;
    if (align == VTA_RIGHT)
        return start + span - length;
    return start;
}

constexpr int kOutlineFraction = 12;  // of the font's pixel size: the outline's width

// The outline: the text's raster again in the outline colour, shifted by its
// width in the eight directions, faded with the text.
void PaintOutline(VGUIDrawList& list, const VTextState& state, const VGUIQuad& text, int pixelSize)
{
    VGUIQuad copy = text;
    copy.color = state.outline;
    copy.color.a = static_cast<std::uint8_t>(state.outline.a * state.color.a / 255);
    const float width = static_cast<float>(VTextStateSet::OutlineWidth(pixelSize));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            if (dx == 0 && dy == 0)
                continue;
            copy.rect = VRectanglef(text.rect.left + dx * width, text.rect.top + dy * width,
                                    text.rect.right + dx * width, text.rect.bottom + dy * width);
            list.AddQuad(copy);
        }
}

// The whole pixel where that run starts: the aligned place rounded, kept
// within the span when a whole-pixel place inside it exists.
float Snapped(float start, float span, float length, VTextAlign align)
{
    const float rounded = std::round(Aligned(start, span, length, align));
    const float first = std::ceil(start);
    const float last = std::floor(start + span - length);
    return first <= last ? std::clamp(rounded, first, last) : rounded;
}

}  // namespace

int VTextStateSet::OutlineWidth(int pixelSize)
{
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(pixelSize) / kOutlineFraction)));
}

void VTextStateSet::SetText(const char* text)
{
    for (VTextState& state : states)
    {
        state.text = text ? text : "";
        state.layoutValid = false;
    }
}

void VTextStateSet::SetColor(VColorRef color)
{
    // The layout stays valid, because the colour is applied to the quad and is not part of the
    // raster.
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

void VTextStateSet::MultiplyFontScaling(float factor)
{
    for (VTextState& state : states)
    {
        state.fontScaling *= factor;
        state.layoutValid = false;
    }
}

void VTextStateSet::SetFont(const VGUIFont* font)
{
    for (VTextState& state : states)
    {
        state.font = font;
        state.layoutValid = false;
    }
}

void VTextStateSet::SetTextWrap(bool wrap)
{
    for (VTextState& state : states)
    {
        state.textWrap = wrap;
        state.layoutValid = false;
    }
}

void VTextStateSet::SetAlignment(VTextAlign x, VTextAlign y)
{
    for (VTextState& state : states)
    {
        state.alignX = x;
        state.alignY = y;
        state.layoutValid = false;
    }
}

const VGUITextLayout& VTextStateSet::GetLayout(VWindowState which, float width)
{
    VTextState& state = states[which];
    const int wholeWidth = std::max(1, static_cast<int>(width + kWidthTolerance));
    const int wrapWidth = state.textWrap ? wholeWidth : 0;
    const int fitWidth = !state.textWrap && state.fit == VTF_SHRINK ? wholeWidth : 0;
    // The common case compares nothing: the layout is known to be valid.
    if (state.layoutValid && state.layout.made && state.layout.key.wrapWidth == wrapWidth &&
        state.layout.key.fitWidth == fitWidth)
        return state.layout;
    VGUITextKey key;
    key.font = state.font ? state.font : VGUIManager::GlobalManager().GetFont(nullptr);
    key.pixelSize = key.font ? key.font->ScaledPixelSize(state.fontScaling) : 0;
    key.wrapWidth = wrapWidth;
    key.fitWidth = fitWidth;
    key.align = state.alignX;
    key.text = state.text;
    if (!state.layout.IsMadeFrom(key))
    {
        // The states mostly show one text alike: measure it once.
        if (which != VWS_NORMAL && states[VWS_NORMAL].layout.IsMadeFrom(key))
            state.layout = states[VWS_NORMAL].layout;
        else if (key.font)
            key.font->LayOut(key, state.layout);
        else
        {
            state.layout = VGUITextLayout();
            state.layout.key = key;
            state.layout.made = true;
        }
        state.rasterStale = true;
    }
    state.layoutValid = true;
    return state.layout;
}

VRectanglef VTextStateSet::GetTextRect(const VRectanglef& rect, VWindowState which)
{
    const VGUITextLayout& layout = GetLayout(which, rect.GetSizeX());
    const VTextState& state = states[which];
    const float w = static_cast<float>(layout.width);
    const float h = static_cast<float>(layout.height);
    // Whole pixels keep the glyphs sharp.
    const float x = Snapped(rect.left, rect.GetSizeX(), w, state.alignX) + std::round(state.offset.x);
    const float y = Snapped(rect.top, rect.GetSizeY(), h, state.alignY) + std::round(state.offset.y);
    return VRectanglef(x, y, x + w, y + h);
}

void VTextStateSet::Paint(VGUIDrawList& list, const VRectanglef& rect, VWindowState which)
{
    VTextState& state = states[which];
    if (state.text.empty() || state.color.a == 0)
        return;
    const VRectanglef at = GetTextRect(rect, which);
    if ((state.rasterStale || !state.image.made) && state.layout.key.font)
    {
        state.layout.key.font->Rasterize(state.layout, state.image);
        state.rasterStale = false;
    }
    if (!state.image.HasPixels())
        return;
    VGUIQuad quad;
    quad.rect = VRectanglef(at.left, at.top, at.left + static_cast<float>(state.image.width),
                            at.top + static_cast<float>(state.image.height));
    quad.color = state.color;
    quad.text = &state.image;
    if (state.outline.a > 0)
        PaintOutline(list, state, quad, state.layout.pixelSize);
    list.AddQuad(quad);
}
