/*
 * Holds the text look of each visual state and turns the requested one into a textured quad.
 * Setters that affect the glyph image clear the layout flag, and the next paint of that state
 * rasterises it again; the other states keep waiting until they are drawn. Code that changes such
 * a field through GetState has to clear the flag itself.
 */
#include "engine/gui/VTextStateSet.h"

#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"

#include <cmath>

namespace {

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

}  // namespace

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
    // Without wrapping the width is 0, so resizing the control does not rasterise again. With it,
    // at least 1 is used, since 0 would mean no wrapping.
    key.wrapWidth = state.textWrap ? std::max(1, static_cast<int>(rect.GetSizeX())) : 0;
    key.align = state.alignX;
    // The common case compares nothing: the layout is known to be valid.
    if (!state.layoutValid || !state.image.made || state.image.key.wrapWidth != key.wrapWidth)
    {
        // The string is copied into the key only here, which spares unchanged texts a copy at each
        // draw.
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
    // The quad points at this state's image instead of holding a copy, so the state must stay in
    // place while the quad is in use.
    quad.text = &state.image;
    list.AddQuad(quad);
}
