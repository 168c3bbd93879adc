// A GUI context: the dialogs open on one screen area, the touches it turns
// into clicks, and the order of one frame. While active, VGUIManager::Tick
// runs its frame and the renderer draws it. Whoever makes a context owns it
// (a std::unique_ptr, or a member); the manager only lists the contexts that
// exist, and a context leaves that list in its destructor.
//
// One frame (Tick): the multi-touch device's slots are turned into pointer
// events and clicks first (stamped with the device's times, or with the
// context's clock, the frames' dt summed, when the device has none); then every dialog that was open when the tick
// pass began is ticked (a dialog opened during the pass waits for the next
// frame); last, the dialogs closed during the frame are destroyed. A dialog
// that closes itself from its click or tick handler is therefore never used
// after it is freed.
#pragma once

#include "engine/gui/VRectanglef.h"
#include "engine/gui/VWindowBase.h"

#include <memory>
#include <vector>

class VDialog;
class VGUIManager;
class VGUIDrawList;
class IVMultiTouchInput;

class IVGUIContext
{
public:
    // The distance a press may move from where it went down and still
    // click, px; a press that moves further is a drag.
    static constexpr float kDefaultDragThreshold = 100.0f;

    // Registers with the manager (null = the global one), which ticks, draws
    // and sizes the context until its destructor leaves the manager's list.
    explicit IVGUIContext(VGUIManager* manager);
    virtual ~IVGUIContext();
    IVGUIContext(const IVGUIContext&) = delete;
    IVGUIContext& operator=(const IVGUIContext&) = delete;

    // An active context gets its frames and is drawn.
    void SetActivate(bool active);
    bool IsActive() const { return active; }

    // Builds the dialog of a GUI file; once it is built, closes replaced
    // (when not null), opens the new dialog above the others and calls its
    // OnDialogReady (controls first, then the dialog) and OnInitDialog. Null,
    // with a line on standard error, when the file is missing or malformed
    // or names an unknown class; replaced then stays open as it was.
    VDialog* ShowDialog(const char* fileName, VDialog* replaced = nullptr);
    // The same for a dialog built already (VGUIManager::CreateDialogFromFile
    // or CreateDialogFromBuffer); null, replaced open, for null.
    VDialog* OpenDialog(std::unique_ptr<VDialog> dialog, VDialog* replaced = nullptr);
    // Closes the dialog: it is no longer ticked, drawn or touched, and it is
    // destroyed at the end of the current frame (or of the next one when no
    // frame runs). Harmless for null or a dialog not open here.
    void CloseDialog(VDialog* dialog);
    // Closes every open dialog and destroys them and the closed ones now.
    void CloseAllDialogs();
    int GetOpenDialogCount() const { return static_cast<int>(open.size()); }
    // Open dialog i (0 = the lowest), or null.
    VDialog* GetOpenDialog(int i) const;

    // The context's area in pixels (the whole screen).
    const VRectanglef& GetClientRect() const { return clientRect; }
    // Sets the area and lets the open dialogs lay themselves out for it.
    void SetClientRect(const VRectanglef& rect);

    // Behaviours: lists scroll their items when dragged; scrolling goes on
    // for a moment after a drag ends; a press that moves more than this many
    // pixels from where it went down is a drag and no longer a click
    // (kDefaultDragThreshold unless set); the mouse cursor is drawn.
    void SetListDragScrolling(bool on) { listDragScrolling = on; }
    bool GetListDragScrolling() const { return listDragScrolling; }
    void SetDragMomentum(bool on) { dragMomentum = on; }
    bool GetDragMomentum() const { return dragMomentum; }
    void SetDragThreshold(float pixels) { dragThreshold = pixels; }
    float GetDragThreshold() const { return dragThreshold; }
    void SetShowCursor(bool on) { showCursor = on; }
    bool GetShowCursor() const { return showCursor; }

    // The device whose touches it reads: the input manager's multi-touch
    // device unless set (null: no input).
    void SetTouchInput(IVMultiTouchInput* device);

    // One frame, dt in seconds (see the banner).
    void Tick(float dt);
    // Adds the open dialogs, the lowest first.
    void Paint(VGUIDrawList& list);

private:
    struct Press
    {
        bool down = false;              // the slot was down at the last frame
        unsigned pressCount = 0;        // the device's count of presses last seen
        VGUIPointer pointer;            // its route so far
        VWindowBase* target = nullptr;  // the control it went down on, or null
        VDialog* dialog = nullptr;      // that control's dialog
    };

    // Starts following the device's slots; presses made before are not ours.
    void ResetPresses();
    void HandleInput();
    // A device time, or the frame's when the device has none.
    double EventTime(double deviceTime) const;
    void PointerDown(Press& press, const hkvVec2& at, double time);
    void PointerMove(Press& press, const hkvVec2& to, double time);
    void PointerUp(Press& press, const hkvVec2& at, double time);
    bool IsOpen(const VDialog* dialog) const;
    void ForgetPressesOn(const VDialog* dialog);
    void DestroyClosed();

    VGUIManager* manager;                           // not owned
    bool active = false;
    VRectanglef clientRect;                         // px
    std::vector<std::unique_ptr<VDialog>> open;     // lowest first
    std::vector<std::unique_ptr<VDialog>> closed;   // destroyed at the end of the frame
    std::vector<Press> presses;                     // by touch slot
    IVMultiTouchInput* touchInput = nullptr;        // null: no input
    bool listDragScrolling = false;
    bool dragMomentum = false;
    float dragThreshold = kDefaultDragThreshold;    // px
    bool showCursor = true;
    bool inFrame = false;                           // Tick is running
    double clock = 0.0;                             // s: the frames' dt summed
};

// The screen's context.
class VGUIMainContext : public IVGUIContext
{
public:
    explicit VGUIMainContext(VGUIManager* manager) : IVGUIContext(manager) {}
};
