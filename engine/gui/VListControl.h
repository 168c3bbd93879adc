// The engine GUI's list control: an ordered list of text items, at most one
// selected, drawn one below the other within the control's rectangle (clipped
// to it) over an optional background. New items copy the list's item
// template, so they start with the list's text scale in every state. A click
// selects the item under it; a drag within the list scrolls it when the
// context allows drag scrolling.
#pragma once

#include "engine/gui/VImageStates.h"
#include "engine/gui/VTextStateSet.h"
#include "engine/gui/VWindowBase.h"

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

class VListControl : public VWindowBase
{
    V_DECLARE_DYNCREATE(VListControl)

public:
    // Adds an item at position (-1 = the end) and returns it; it takes the
    // item template's states, then the given text.
    VListControlItem* AddItem(const char* text, int position = -1, int data = 0, void* pointer = nullptr);
    // Removes every item; nothing is selected afterwards, and the list
    // scrolls back to its top.
    void Reset();
    // Selects item i; an index out of range selects nothing.
    void SelectItem(int i);
    VListControlItem* GetSelectedItem() const;
    int GetItemCount() const { return static_cast<int>(items.size()); }
    // Item i, or null out of range.
    VListControlItem* GetItem(int i) const;
    // The states every new item starts from (its text scale, colours, wrap).
    VTextStateSet& GetItemTemplate() { return itemTemplate; }
    VImageStates& GetBackground() { return background; }

    // Height of one item row in pixels: the file's item height times the
    // template's normal font scaling (so rows grow with the text).
    float GetItemHeight() const;
    // Pixels the items are scrolled up, 0 (top) to GetMaxScroll.
    float GetScrollPosition() const { return scroll; }
    void SetScrollPosition(float pixels);
    float GetMaxScroll() const;
    // The item whose row lies under an absolute point, or null.
    VListControlItem* GetItemAt(const hkvVec2& point) const;

    bool Build(const pugi::xml_node& node, VGUIBuildContext& build) override;
    void OnPaint(VGUIDrawList& list) override;
    void OnTick(float dt) override;
    void OnPointerDown(const VGUIPointer& pointer) override;
    void OnPointerMove(const VGUIPointer& pointer) override;
    void OnPointerUp(const VGUIPointer& pointer) override;
    void OnClick(const VGUIPointer& pointer) override;

private:
    void Renumber();
    bool DragScrolls() const;

    std::vector<std::unique_ptr<VListControlItem>> items;
    VTextStateSet itemTemplate;
    VImageStates background;    // behind the items; undefined states draw nothing
    int selected = -1;          // index of the selected item, -1 for none
    float itemHeight = 40.0f;   // px at font scaling 1
    float scroll = 0.0f;        // px
    float scrollAtPress = 0.0f; // scroll when the current drag began
    float velocity = 0.0f;      // px per second the list keeps scrolling after a drag
    bool pressed = false;       // a touch went down on the list and is not up yet
};
