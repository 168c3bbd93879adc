#include "engine/gui/VListControl.h"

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
}

void VListControl::SelectItem(int i)
{
    selected = i >= 0 && i < GetItemCount() ? i : -1;
}

VListControlItem* VListControl::GetSelectedItem() const
{
    return GetItem(selected);
}

VListControlItem* VListControl::GetItem(int i) const
{
    return i >= 0 && i < GetItemCount() ? items[i].get() : nullptr;
}

void VListControl::Renumber()
{
    for (int i = 0; i < GetItemCount(); ++i)
        items[i]->index = i;
}
