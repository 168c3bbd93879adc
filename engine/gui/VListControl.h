// The engine GUI's list control: an ordered list of text items, at most one
// selected, drawn one below the other within the control's rectangle (clipped
// to it) over an optional background. New items copy the list's item
// template, so they start with the list's text scale in every state. Each
// item has a row as tall as its laid-out text (its wrapped lines and the
// margin a one-line row leaves around its line), at least the item height;
// rows are laid out from the font's measurements, again only for an item
// whose text, font size or width changed. A click selects the item whose row
// lies under it; a drag within the list scrolls it when the context allows
// drag scrolling, and with drag momentum a fling coasts on at the speed the
// pointer had by its own clock, slowing down the same at any frame rate.
#pragma once

#include "engine/gui/VImageStates.h"
#include "engine/gui/VTextStateSet.h"
#include "engine/gui/VWindowBase.h"

#include <memory>
#include <vector>

class VListControl;

// Where an item lies in its list, as laid out (absolute px, after scrolling).
struct VListItemRects
{
    int index = 0;          // the item's position in the list
    VRectanglef row;        // its whole row; may reach out of the list, which clips it
    VRectanglef text;       // its laid-out text in the state drawn now, within the row
    VRectanglef shownText;  // the part of text inside the list's rectangle (empty when none)
};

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
    float top = 0.0f;         // px of its row below the first row's top, as last laid out
    float height = 0.0f;      // px of its row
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

    // Multiplies the font scaling of the template and of every item, in
    // every state, by factor; the rows follow.
    void ScaleItemFonts(float factor);

    // The least height of an item row in pixels: the file's item height
    // times the template's normal font scaling (so rows grow with the text).
    float GetItemHeight() const;
    // Height in pixels of all rows together.
    float GetContentHeight() const;
    // Pixels the items are scrolled up, 0 (top) to GetMaxScroll.
    float GetScrollPosition() const { return scroll; }
    void SetScrollPosition(float pixels);
    float GetMaxScroll() const;
    // Item i's row (absolute px, after scrolling), or an empty rectangle out
    // of range.
    VRectanglef GetRowRect(int i) const;
    // The item whose row lies under an absolute point inside the list, or null.
    VListControlItem* GetItemAt(const hkvVec2& point) const;
    // The items whose rows reach into the list's rectangle, top down, with
    // their rows and texts as they are drawn.
    std::vector<VListItemRects> GetVisibleItemRects() const;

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
    // Lays out the rows whose items changed and places every row.
    void LayOutRows() const;
    // The first item whose row ends below a point of the content (px below
    // the first row's top), or the item count.
    int FirstRowEndingBelow(float contentY) const;
    // Item i's row within the list's rectangle box, as last laid out.
    VRectanglef RowRect(const VRectanglef& box, int i) const;
    // The state item i is drawn in.
    VWindowState GetItemState(int i) const;

    std::vector<std::unique_ptr<VListControlItem>> items;
    VTextStateSet itemTemplate;
    VImageStates background;    // behind the items; undefined states draw nothing
    int selected = -1;          // index of the selected item, -1 for none
    float itemHeight = 40.0f;   // px at font scaling 1
    float scroll = 0.0f;        // px
    float scrollAtPress = 0.0f; // scroll when the current drag began
    float velocity = 0.0f;      // px per second the list keeps scrolling after a drag
    bool pressed = false;       // a touch went down on the list and is not up yet
    mutable float contentHeight = 0.0f;  // px of all rows, as last laid out
};
