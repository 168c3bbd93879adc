// The engine GUI's list control: an ordered list of text items, at most one
// selected. New items copy the list's item template, so they start with the
// list's text scale in every state.
#pragma once

#include "engine/gui/VTextStateSet.h"

#include <memory>
#include <vector>

class VListControl;

class VListControlItem
{
public:
    const char* GetText() const { return text.GetState(VWS_NORMAL).text.c_str(); }
    void SetText(const char* value) { text.SetText(value); }
    int GetIndex() const { return index; }
    int GetData() const { return data; }
    void* GetDataPointer() const { return pointer; }
    VTextStateSet& GetTextStates() { return text; }
    const VTextStateSet& GetTextStates() const { return text; }

private:
    friend class VListControl;
    VTextStateSet text;       // the item's text in its four states
    int index = 0;            // position in the list
    int data = 0;             // the caller's integer value
    void* pointer = nullptr;  // the caller's pointer, not owned
};

class VListControl
{
public:
    // Adds an item at position (-1 = the end) and returns it; it takes the
    // item template's states, then the given text.
    VListControlItem* AddItem(const char* text, int position = -1, int data = 0, void* pointer = nullptr);
    // Removes every item; nothing is selected afterwards.
    void Reset();
    // Selects item i; an index out of range selects nothing.
    void SelectItem(int i);
    VListControlItem* GetSelectedItem() const;
    int GetItemCount() const { return static_cast<int>(items.size()); }
    // Item i, or null out of range.
    VListControlItem* GetItem(int i) const;
    // The states every new item starts from (its text scale, colours, wrap).
    VTextStateSet& GetItemTemplate() { return itemTemplate; }

private:
    void Renumber();

    std::vector<std::unique_ptr<VListControlItem>> items;
    VTextStateSet itemTemplate;
    int selected = -1;  // index of the selected item, -1 for none
};
