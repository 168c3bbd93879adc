#include "engine/gui/VTextStateSet.h"

#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a run of length inside a span of length span starts.
float Aligned(float start, float span, float length, VTextAlign align)
{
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

void VTextStateSet::Paint(VGUIDrawList& list, const VRectanglef& rect, VWindowState which)
{
    VTextState& state = states[which];
    if (state.text.empty() || state.color.a == 0)
        return;
    const VGUIFont* font = state.font ? state.font : VGUIManager::GlobalManager().GetFont(nullptr);
    if (!font)
        return;
    VGUITextKey key;
    key.font = font;
    key.pixelSize = font->ScaledPixelSize(state.fontScaling);
    key.wrapWidth = state.textWrap ? std::max(1, static_cast<int>(rect.GetSizeX())) : 0;
    key.align = state.alignX;
    // The common case compares nothing: the layout is known to be valid.
    if (!state.layoutValid || !state.image.made || state.image.key.wrapWidth != key.wrapWidth)
    {
        key.text = state.text;
        font->Rasterize(key, state.image);
        state.layoutValid = true;
    }
    if (!state.image.HasPixels())
        return;
    const float w = static_cast<float>(state.image.width);
    const float h = static_cast<float>(state.image.height);
    // Whole pixels keep the glyphs sharp.
    const float x = std::round(Aligned(rect.left, rect.GetSizeX(), w, state.alignX) + state.offset.x);
    const float y = std::round(Aligned(rect.top, rect.GetSizeY(), h, state.alignY) + state.offset.y);
    VGUIQuad quad;
    quad.rect = VRectanglef(x, y, x + w, y + h);
    quad.color = state.color;
    quad.text = &state.image;
    if (state.outline.a > 0)
        PaintOutline(list, state, quad, key.pixelSize);
    list.AddQuad(quad);
}
