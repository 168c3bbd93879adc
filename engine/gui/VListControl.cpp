/*
 * Keeps an ordered set of text rows and turns touches into scrolling and selection. A drag moves
 * the scroll position relative to where it stood at the press and leaves a velocity, which the
 * tick then uses up once the touch is released. Painting and hit testing both derive rows from the
 * same scroll position and uniform row height, so what is drawn under a point is also what a click
 * there selects. The selection is an index, so inserting and clearing must keep it in step with
 * the items.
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

// At a tick of 0.1 s the velocity is multiplied by 1 - 4 * 0.1 = 0.6; from 0.25 s upwards the
// factor is held at 0.
constexpr float kMomentumDecay = 4.0f;     // per second: how fast a flung list slows down
constexpr float kMomentumStop = 0.5f;      // px per frame below which it stops
constexpr float kFramesPerSecond = 60.0f;  // the rate a drag's step per frame is measured at

}  // namespace

VListControlItem* VListControl::AddItem(const char* text, int position, int data, void* pointer)
{
    auto item = std::make_unique<VListControlItem>();
    // The template is copied before the text is set, because the copy brings the template's own
    // text along.
    item->text = itemTemplate;
    item->text.SetText(text);
    item->data = data;
    item->pointer = pointer;
    VListControlItem* added = item.get();
    const int count = GetItemCount();
    // A negative position or one past the end appends, so the insert iterator stays within the
    // vector.
    const int at = position < 0 || position > count ? count : position;
    items.insert(items.begin() + at, std::move(item));
    // An item inserted at or before the selected one pushes it down a row; the index follows so
    // that the same item stays selected. With nothing selected, -1 is below any insert position
    // and stays as it is.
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
    // Rewrites the stored indexes after an insertion, since OnClick selects through them.
    for (int i = 0; i < GetItemCount(); ++i)
        items[i]->index = i;
}

float VListControl::GetItemHeight() const
{
    // The floor of one pixel keeps the divisions by row height in painting and hit testing valid
    // when the font scaling is tiny or zero.
    return std::max(1.0f, itemHeight * itemTemplate.GetState(VWS_NORMAL).fontScaling);
}

float VListControl::GetMaxScroll() const
{
    // Ten rows of 40 px in a control 300 px high give 100; a list that fits gives 0 and cannot
    // scroll.
    return std::max(0.0f, GetItemHeight() * static_cast<float>(GetItemCount()) - size.y);
}

void VListControl::SetScrollPosition(float pixels) { scroll = std::clamp(pixels, 0.0f, GetMaxScroll()); }

VListControlItem* VListControl::GetItemAt(const hkvVec2& point) const
{
    const VRectanglef box = GetBoundingBox();
    if (!box.IsInside(point))
        return nullptr;
    // With 40 px rows and a scroll of 50, a point 30 px below the top gives floor(80 / 40), which
    // is row 2.
    const float row = std::floor((point.y - box.top + scroll) / GetItemHeight());
    return row >= 0.0f && row < static_cast<float>(GetItemCount()) ? items[static_cast<int>(row)].get() : nullptr;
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
    // Written as a negated comparison so that NaN is refused as well as zero and negative values.
    if (!(itemHeight > 0.0f) || !std::isfinite(itemHeight))
    {
        build.Report("list '" + std::string(node.attribute("ID").as_string()) + "': itemheight must be above 0");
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
    const VWindowState listState = IsEnabled() ? VWS_NORMAL : VWS_DISABLED;
    background.Paint(list, box, listState);
    list.PushClip(box);
    const float rowHeight = GetItemHeight();
    // Rows wholly above the box are skipped: a scroll of 90 with 40 px rows starts at row 2, whose
    // top lies 10 px above the box and is cut by the clip.
    const int first = std::max(0, static_cast<int>(scroll / rowHeight));
    for (int i = first; i < GetItemCount(); ++i)
    {
        const float top = box.top + static_cast<float>(i) * rowHeight - scroll;
        if (top >= box.bottom)
            break;
        const VWindowState state = listState == VWS_DISABLED ? VWS_DISABLED : i == selected ? VWS_SELECTED : VWS_NORMAL;
        items[i]->text.Paint(list, VRectanglef(box.left, top, box.right, top + rowHeight), state);
    }
    list.PopClip();
}

void VListControl::OnTick(float dt)
{
    VWindowBase::OnTick(dt);
    if (pressed || velocity == 0.0f)
        return;
    // Velocity is in pixels per sixtieth of a second, so 6 moves the list 6 px in a 1/60 s tick
    // and 12 px in a 1/30 s tick.
    SetScrollPosition(scroll + velocity * dt * kFramesPerSecond);
    velocity *= std::max(0.0f, 1.0f - kMomentumDecay * dt);
    if (std::fabs(velocity) < kMomentumStop || scroll <= 0.0f || scroll >= GetMaxScroll())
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
    // Measured from the start of the touch, not step by step, so a drag beyond an end is clamped
    // without accumulating error.
    SetScrollPosition(scrollAtPress - (pointer.position.y - pointer.start.y));
    velocity = -(pointer.position.y - pointer.previous.y);
}

void VListControl::OnPointerUp(const VGUIPointer& pointer)
{
    VWindowBase::OnPointerUp(pointer);
    pressed = false;
    const VDialog* dialog = GetParentDialog();
    if (!pointer.dragging || !dialog || !dialog->GetContext() || !dialog->GetContext()->GetDragMomentum())
        velocity = 0.0f;
}

void VListControl::OnClick(const VGUIPointer& pointer)
{
    // A click below the last row finds no item and leaves the selection unchanged.
    if (const VListControlItem* item = GetItemAt(pointer.position))
        SelectItem(item->GetIndex());
}
