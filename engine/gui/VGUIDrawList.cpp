/*
 * Collects a frame's quads, each tagged with the index of the clip current when it was added.
 * Begin must run first, because it puts the screen's clip at index 0.
 */
#include "engine/gui/VGUIDrawList.h"

void VGUIDrawList::Begin(int screenWidth, int screenHeight)
{
    width = screenWidth;
    height = screenHeight;
    quads.clear();
    clipRects.clear();
    clipStack.clear();
    clipRects.push_back(VRectanglef(0, 0, static_cast<float>(width), static_cast<float>(height)));
    clipStack.push_back(0);
}

void VGUIDrawList::AddQuad(const VGUIQuad& quad)
{
    if (quad.color.a == 0 || clipStack.empty())
        return;
    const int clip = clipStack.back();
    if (quad.rect.Intersect(clipRects[clip]).IsEmpty())
        return;
    quads.push_back(quad);
    quads.back().clip = clip;
}

void VGUIDrawList::PushClip(const VRectanglef& rect)
{
    const VRectanglef current = clipStack.empty() ? rect : clipRects[clipStack.back()];
    // The rectangle outlives its PopClip, since quads already added refer to it by index.
    clipRects.push_back(rect.Intersect(current));
    // The index of the rectangle just appended.
    clipStack.push_back(static_cast<int>(clipRects.size()) - 1);
}

void VGUIDrawList::PopClip()
{
    // The screen's clip stays: an unmatched pop must not leave quads without one.
    if (clipStack.size() > 1)
        clipStack.pop_back();
}
