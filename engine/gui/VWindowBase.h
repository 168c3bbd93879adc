// Base of the GUI's controls and dialogs: an ID, a position relative to the
// parent and a size (pixels), a text, status bits, and the pointer events the
// context routes to it. Each control reads its own attributes from its
// element of a dialog file (FORMAT.md next to the GUI files).
#pragma once

#include "engine/gui/IVRenderableItem.h"
#include "engine/gui/VRectanglef.h"
#include "engine/gui/VTextStateSet.h"

#include <string>

namespace pugi
{
class xml_node;
}

class VDialog;
class VGUIBuildContext;
class VImageStates;

// Status bits of VWindowBase::SetStatus.
enum VItemStatus
{
    ITEMSTATUS_VISIBLE = 1,    // drawn and touchable
    ITEMSTATUS_ENABLED = 2,    // takes clicks; drawn in its disabled state without
    ITEMSTATUS_HASFOCUS = 8,   // a touch rests on it (mouse-over state)
    ITEMSTATUS_SELECTED = 32,  // drawn in its selected state
};

// One touch as the context routes it to a control (absolute pixels). Its
// times are seconds on the pointer's own clock (the device's timestamps, or
// the context's frame clock for input that carries none): only differences
// between them mean something.
struct VGUIPointer
{
    int slot = 0;       // the multi-touch slot
    hkvVec2 start;      // where it went down
    hkvVec2 previous;   // at the previous event
    hkvVec2 position;   // now
    bool dragging = false;  // moved past the context's drag threshold: no click
    double time = 0.0;          // s: of the event delivered now (the press, a move or the release)
    double previousTime = 0.0;  // s: of the event delivered before it
};

class VWindowBase : public IVRenderableItem
{
    V_DECLARE_DYNAMIC(VWindowBase)

public:
    int GetID() const { return id; }
    void SetID(int value) { id = value; }

    // Position relative to the parent (the dialog's top-left corner), px.
    hkvVec2 GetPosition() const { return position; }
    void SetPosition(float x, float y) { position = {x, y}; }
    hkvVec2 GetSize() const { return size; }
    void SetSize(float width, float height) { size = {width, height}; }
    // As the file gave them, before any layout.
    hkvVec2 GetFilePosition() const { return filePosition; }
    hkvVec2 GetFileSize() const { return fileSize; }
    // Position on the screen: the parents' positions added.
    hkvVec2 GetAbsPosition() const;
    VRectanglef GetBoundingBox() const;

    // The control's text (for controls with text states, that of the normal
    // state); SetText sets what the control shows in every state.
    virtual const char* GetText() const { return text.c_str(); }
    virtual void SetText(const char* value) { text = value ? value : ""; }

    // The four image states of the control (an image's picture, a button's
    // face), or null for a control without them (labels, lists, dialogs).
    virtual VImageStates* FindImageStates() { return nullptr; }
    // The four text states of the control (a label's text, a button's
    // caption), or null for a control without them. A list has none: its
    // item template belongs to the items it makes.
    virtual VTextStateSet* FindTextStates() { return nullptr; }

    int GetStatus() const { return status; }
    // Sets (on) or clears the bits of mask.
    void SetStatus(int mask, bool on = true) { status = on ? status | mask : status & ~mask; }
    bool IsStatusSet(int mask) const { return (status & mask) == mask; }
    bool IsVisible() const { return IsStatusSet(ITEMSTATUS_VISIBLE); }
    bool IsEnabled() const { return IsStatusSet(ITEMSTATUS_ENABLED); }
    // The state drawn now: disabled, else selected, else mouse-over, else normal.
    VWindowState GetCurrentState() const;

    VWindowBase* GetParent() const { return parent; }
    void SetParent(VWindowBase* value) { parent = value; }
    // The dialog this control belongs to (itself for a dialog).
    virtual VDialog* GetParentDialog() const;

    // Reads the attributes of the control's element. False, with a line on
    // standard error, when the element cannot make a usable control.
    virtual bool Build(const pugi::xml_node& node, VGUIBuildContext& build);

    // The control under an absolute point, or null; hidden controls are never hit.
    virtual VWindowBase* TestHit(const hkvVec2& point);
    // Pointer events: a touch went down on the control, moves, goes up.
    virtual void OnPointerDown(const VGUIPointer& pointer);
    virtual void OnPointerMove(const VGUIPointer& pointer);
    virtual void OnPointerUp(const VGUIPointer& pointer);
    // A click (not a drag, released on this control): the control's own
    // reaction before the dialog's OnItemClicked (a list selects the item).
    virtual void OnClick(const VGUIPointer& pointer);

protected:
    int id = 0;                 // VGUIManager ID of the "ID" attribute, 0 = none
    hkvVec2 position;           // px, relative to the parent
    hkvVec2 size;               // px
    hkvVec2 filePosition;       // as authored
    hkvVec2 fileSize;           // as authored
    std::string text;           // for controls without text states
    int status = ITEMSTATUS_VISIBLE | ITEMSTATUS_ENABLED;
    VWindowBase* parent = nullptr;  // not owned
};
