/*
 * Keeps an ordered set of text rows, stacks them by their measured heights and draws, scrolls and
 * picks them from that one layout. Row places are cached in the items and must be refreshed by
 * LayOutRows before FirstRowEndingBelow or RowRect reads them; painting, hit testing and the
 * rectangle queries do so first. A press stores the scroll position, moves scroll relative to it
 * and measure a speed, and the release either keeps that speed or clears it. OnTick then spends
 * what is left, frame by frame, while no pointer is down.
 */
#include "engine/gui/VListControl.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIBuildContext.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VGUIDrawList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

V_IMPLEMENT_DYNCREATE(VListControl, VWindowBase)

namespace {

constexpr float kMomentumDecay = 4.0f;     // per second: a flung list's speed falls as e^(-4 t)
constexpr float kCoastLeftToStop = 0.5f;   // px: a fling stops once less than this is left of its coast
constexpr double kRestBeforeLift = 0.1;    // s: a pointer still for longer before it lifts throws nothing
constexpr float kLeastMargin = 1.0f;       // px a row is taller than its text: a whole-pixel place inside it exists

// The states an item is drawn in; its row holds the tallest of them.
constexpr VWindowState kDrawnStates[] = {VWS_NORMAL, VWS_SELECTED, VWS_DISABLED};

}  // namespace

// A position below 0 or past the end appends. The selection stays on the same item: with item 2
// selected, inserting at 1 makes it 3. The returned pointer survives later insertions, since the
// vector moves only the owning pointers, and dies with Reset.
VListControlItem* VListControl::AddItem(const char* text, int position, int data, void* pointer)
{
    auto item = std::make_unique<VListControlItem>();
    item->text = itemTemplate;
    item->text.SetText(text);
    item->data = data;
    item->pointer = pointer;
    VListControlItem* added = item.get();
    const int count = GetItemCount();
    const int at = position < 0 || position > count ? count : position;
    items.insert(items.begin() + at, std::move(item));
    if (selected >= at)
        ++selected;
    Renumber();
    return added;
}

void VListControl::Reset()
{
    items.clear();
    selected = -1;
    scroll = 0.0f;
    velocity = 0.0f;
}

void VListControl::SelectItem(int i) { selected = i >= 0 && i < GetItemCount() ? i : -1; }

VListControlItem* VListControl::GetSelectedItem() const { return GetItem(selected); }

VListControlItem* VListControl::GetItem(int i) const { return i >= 0 && i < GetItemCount() ? items[i].get() : nullptr; }

void VListControl::Renumber()
{
    for (int i = 0; i < GetItemCount(); ++i)
        items[i]->index = i;
}

// The template is scaled too, because GetItemHeight reads its normal state: the least row height
// grows with the text, and items added later match.
void VListControl::ScaleItemFonts(float factor)
{
    itemTemplate.MultiplyFontScaling(factor);
    for (const auto& item : items)
        item->text.MultiplyFontScaling(factor);
}

// The floor of 1 px keeps every row's height positive, which the search in FirstRowEndingBelow
// relies on.
float VListControl::GetItemHeight() const
{
    return std::max(1.0f, itemHeight * itemTemplate.GetState(VWS_NORMAL).fontScaling);
}

// Const, yet it writes each item's top and height and the mutable contentHeight. With a least
// height of 40 and lines of 20 the margin is 20, so one line gives a row of 40 and three lines
// give 80. Taking the tallest state keeps rows from moving when the selection changes.
void VListControl::LayOutRows() const
{
    const float least = GetItemHeight();
    float top = 0.0f;
    for (const auto& item : items)
    {
        int textHeight = 0, lineHeight = 0;
        for (VWindowState state : kDrawnStates)
        {
            const VGUITextLayout& layout = item->text.GetLayout(state, size.x);
            textHeight = std::max(textHeight, layout.height);
            lineHeight = std::max(lineHeight, layout.lineHeight);
        }
        // A row keeps around its text the margin a one-line row leaves around its line.
        const float margin = std::max(kLeastMargin, least - static_cast<float>(lineHeight));
        item->top = top;
        item->height = std::max(least, static_cast<float>(textHeight) + margin);
        top += item->height;
    }
    contentHeight = top;
}

float VListControl::GetContentHeight() const
{
    LayOutRows();
    return contentHeight;
}

float VListControl::GetMaxScroll() const { return std::max(0.0f, GetContentHeight() - size.y); }

void VListControl::SetScrollPosition(float pixels) { scroll = std::clamp(pixels, 0.0f, GetMaxScroll()); }

// Binary search, valid because row ends only increase down the list. An end equal to contentY
// counts as above it: with rows of 40, contentY 40 gives row 1, not row 0.
int VListControl::FirstRowEndingBelow(float contentY) const
{
    const auto found = std::partition_point(items.begin(), items.end(), [contentY](const auto& item) {
        return item->top + item->height <= contentY;
    });
    return static_cast<int>(found - items.begin());
}

// Does not check i or refresh the layout; callers do both.
VRectanglef VListControl::RowRect(const VRectanglef& box, int i) const
{
    const float top = box.top + items[i]->top - scroll;
    return VRectanglef(box.left, top, box.right, top + items[i]->height);
}

VRectanglef VListControl::GetRowRect(int i) const
{
    if (i < 0 || i >= GetItemCount())
        return VRectanglef();
    LayOutRows();
    return RowRect(GetBoundingBox(), i);
}

// The box test comes first, so the clipped part of a row cannot be hit. Below the last row the
// search returns the item count, hence null.
VListControlItem* VListControl::GetItemAt(const hkvVec2& point) const
{
    const VRectanglef box = GetBoundingBox();
    if (!box.IsInside(point))
        return nullptr;
    LayOutRows();
    const float y = point.y - box.top + scroll;
    const int i = FirstRowEndingBelow(y);
    return i < GetItemCount() && items[i]->top <= y ? items[i].get() : nullptr;
}

// Disabled wins over selected, and mouse-over is never returned, so kDrawnStates must list just
// these three.
VWindowState VListControl::GetItemState(int i) const
{
    if (!IsEnabled())
        return VWS_DISABLED;
    return i == selected ? VWS_SELECTED : VWS_NORMAL;
}

std::vector<VListItemRects> VListControl::GetVisibleItemRects() const
{
    std::vector<VListItemRects> visible;
    const VRectanglef box = GetBoundingBox();
    LayOutRows();
    for (int i = FirstRowEndingBelow(scroll); i < GetItemCount(); ++i)
    {
        VListItemRects rects;
        rects.index = i;
        rects.row = RowRect(box, i);
        if (rects.row.top >= box.bottom)
            break;
        rects.text = items[i]->text.GetTextRect(rects.row, GetItemState(i));
        const VRectanglef shown = rects.text.Intersect(box);
        // Intersect may return an inverted rectangle, so a text wholly outside becomes a plain
        // zero one.
        rects.shownText = shown.IsEmpty() ? VRectanglef() : shown;
        visible.push_back(rects);
    }
    return visible;
}

bool VListControl::DragScrolls() const
{
    const VDialog* dialog = GetParentDialog();
    return dialog && dialog->GetContext() && dialog->GetContext()->GetListDragScrolling();
}

bool VListControl::Build(const pugi::xml_node& node, VGUIBuildContext& build)
{
    if (!VWindowBase::Build(node, build))
        return false;
    itemHeight = node.attribute("itemheight").as_float(itemHeight);
    // Written as negated comparisons so that NaN, which fails both, is rejected too.
    if (!(itemHeight > 0.0f) || !(itemHeight <= VGUIBuildContext::kMaxMagnitude))
    {
        build.Report("list '" + std::string(node.attribute("ID").as_string()) +
                     "': itemheight must be above 0 and at most " + VGUIBuildContext::MaxMagnitudeText());
        return false;
    }
    itemTemplate.SetAlignment(VTA_LEFT, VTA_CENTER);
    build.ReadTextStates(node, itemTemplate);
    build.ReadPrefixedImageStates(node, "background", background);
    return true;
}

void VListControl::OnPaint(VGUIDrawList& list)
{
    const VRectanglef box = GetBoundingBox();
    background.Paint(list, box, IsEnabled() ? VWS_NORMAL : VWS_DISABLED);
    LayOutRows();
    list.PushClip(box);
    for (int i = FirstRowEndingBelow(scroll); i < GetItemCount(); ++i)
    {
        const VRectanglef row = RowRect(box, i);
        if (row.top >= box.bottom)
            break;
        items[i]->text.Paint(list, row, GetItemState(i));
    }
    list.PopClip();
}

void VListControl::OnTick(float dt)
{
    VWindowBase::OnTick(dt);
    // Rows that shrank leave no room below the last one.
    SetScrollPosition(scroll);
    if (pressed || velocity == 0.0f || !(dt > 0.0f))
        return;
    // The speed falls as e^(-k t) and a frame moves the list by its integral
    // over the frame, so a fling coasts velocity / k in all at any frame rate.
    const float decay = std::exp(-kMomentumDecay * dt);
    // contentHeight is current here, because SetScrollPosition above has just laid out the rows.
    const float maxScroll = std::max(0.0f, contentHeight - size.y);
    // At 400 px/s a frame of 0.1 s moves about 33 px and leaves about 268 px/s, good for the other
    // 67 of 100 px.
    scroll = std::clamp(scroll + velocity * (1.0f - decay) / kMomentumDecay, 0.0f, maxScroll);
    velocity *= decay;
    if (std::fabs(velocity) / kMomentumDecay < kCoastLeftToStop || scroll <= 0.0f || scroll >= maxScroll)
        velocity = 0.0f;
}

void VListControl::OnPointerDown(const VGUIPointer& pointer)
{
    VWindowBase::OnPointerDown(pointer);
    pressed = true;
    scrollAtPress = scroll;
    velocity = 0.0f;
}

void VListControl::OnPointerMove(const VGUIPointer& pointer)
{
    if (!pressed || !DragScrolls())
        return;
    // Measured from the press rather than added up per move, so clamping at an end loses nothing.
    // Pressed at y 300 with scroll 50, a pointer now at 260 gives 90.
    SetScrollPosition(scrollAtPress - (pointer.position.y - pointer.start.y));
    // Frames come at any rate; the pointer's own clock tells its speed.
    const double seconds = pointer.time - pointer.previousTime;
    // With no time elapsed the previous speed stands, which avoids dividing by zero.
    if (seconds > 0.0)
        velocity = static_cast<float>(-(pointer.position.y - pointer.previous.y) / seconds);
}

void VListControl::OnPointerUp(const VGUIPointer& pointer)
{
    VWindowBase::OnPointerUp(pointer);
    pressed = false;
    const VDialog* dialog = GetParentDialog();
    const bool momentum = dialog && dialog->GetContext() && dialog->GetContext()->GetDragMomentum();
    // A pointer that rested before it lifted has no speed left to throw.
    const bool rested = pointer.time - pointer.previousTime > kRestBeforeLift;
    if (!pointer.dragging || !momentum || rested)
        velocity = 0.0f;
}

void VListControl::OnClick(const VGUIPointer& pointer)
{
    // A click below the last row finds no item and leaves the selection as it was.
    if (const VListControlItem* item = GetItemAt(pointer.position))
        SelectItem(item->GetIndex());
}
