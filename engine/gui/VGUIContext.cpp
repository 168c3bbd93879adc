#include "engine/gui/VGUIContext.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIManager.h"
#include "engine/input/VInputManager.h"

#include <algorithm>

IVGUIContext::IVGUIContext(VGUIManager* owner) : manager(owner ? owner : &VGUIManager::GlobalManager())
{
    // Until SetClientRect is called, the client rectangle is the whole screen.
    clientRect = VRectanglef(0, 0, static_cast<float>(manager->GetScreenWidth()),
                             static_cast<float>(manager->GetScreenHeight()));
    manager->AddContext(this);
    touchInput = &VInputManager::GetMultiTouch();
    ResetPresses();
}

// Null is allowed and turns input off. Presses under way are dropped without an OnPointerUp.
void IVGUIContext::SetTouchInput(IVMultiTouchInput* device)
{
    touchInput = device;
    ResetPresses();
}

void IVGUIContext::ResetPresses()
{
    presses.clear();
    if (!touchInput)
        return;
    presses.resize(static_cast<std::size_t>(touchInput->GetMaxTouchPoints()));
    for (int s = 0; s < touchInput->GetMaxTouchPoints(); ++s)
    {
        Press& press = presses[static_cast<std::size_t>(s)];
        // Taking over the current count keeps presses made before this moment from looking new in
        // HandleInput.
        press.pressCount = touchInput->GetPressCount(s);
        press.pointer.slot = s;
    }
}

IVGUIContext::~IVGUIContext()
{
    // Unregisters first, so the manager no longer lists this context while its dialogs are being
    // destroyed.
    manager->RemoveContext(this);
    // Dialogs go before the context they point at.
    open.clear();
    closed.clear();
}

void IVGUIContext::SetActivate(bool on) { active = on; }

VDialog* IVGUIContext::ShowDialog(const char* fileName, VDialog* replaced)
{
    return OpenDialog(manager->CreateDialogFromFile(fileName), replaced);
}

VDialog* IVGUIContext::OpenDialog(std::unique_ptr<VDialog> dialog, VDialog* replaced)
{
    // A dialog that does not build leaves the screen as it was.
    if (!dialog)
        return nullptr;
    if (replaced)
        CloseDialog(replaced);
    dialog->SetContext(this);
    VDialog* shown = dialog.get();
    open.push_back(std::move(dialog));
    for (const auto& item : shown->Items())
        item->OnDialogReady();
    shown->OnDialogReady();
    shown->OnInitDialog();
    return shown;
}

void IVGUIContext::CloseDialog(VDialog* dialog)
{
    auto found = std::find_if(open.begin(), open.end(), [dialog](const auto& d) { return d.get() == dialog; });
    if (found == open.end())
        return;
    // Without this a slot still held down would keep a pointer into a dialog that is about to be
    // destroyed.
    ForgetPressesOn(dialog);
    closed.push_back(std::move(*found));
    open.erase(found);
}

void IVGUIContext::CloseAllDialogs()
{
    while (!open.empty())
        CloseDialog(open.back().get());
    // Within a frame a handler of a closed dialog may still be running, so the end of Tick
    // destroys them instead.
    if (!inFrame)
        DestroyClosed();
}

VDialog* IVGUIContext::GetOpenDialog(int i) const
{
    return i >= 0 && i < GetOpenDialogCount() ? open[static_cast<std::size_t>(i)].get() : nullptr;
}

void IVGUIContext::SetClientRect(const VRectanglef& rect)
{
    // The old rectangle is kept for the dialogs to compare with; setting an equal one notifies
    // nobody.
    const VRectanglef old = clientRect;
    clientRect = rect;
    if (old.left == rect.left && old.top == rect.top && old.right == rect.right && old.bottom == rect.bottom)
        return;
    for (const auto& dialog : open)
        dialog->OnScreenSizeChanged(old);
}

// Compares addresses without reading through the pointer, so it may be asked about a dialog that
// has already gone.
bool IVGUIContext::IsOpen(const VDialog* dialog) const
{
    return std::any_of(open.begin(), open.end(), [dialog](const auto& d) { return d.get() == dialog; });
}

void IVGUIContext::ForgetPressesOn(const VDialog* dialog)
{
    for (Press& press : presses)
        if (press.dialog == dialog)
        {
            press.target = nullptr;
            press.dialog = nullptr;
        }
}

void IVGUIContext::DestroyClosed()
{
    // A destructor may close or open dialogs; take the list first.
    std::vector<std::unique_ptr<VDialog>> dying;
    dying.swap(closed);
    dying.clear();
}

void IVGUIContext::Tick(float dt)
{
    inFrame = true;
    clock += dt;
    HandleInput();
    // Only the dialogs open now are ticked: one opened by a tick waits for
    // the next frame, one closed by a tick is skipped.
    std::vector<VDialog*> ticking;
    ticking.reserve(open.size());
    for (const auto& dialog : open)
        ticking.push_back(dialog.get());
    for (VDialog* dialog : ticking)
        if (IsOpen(dialog))
            dialog->OnTick(dt);
    inFrame = false;
    DestroyClosed();
}

void IVGUIContext::Paint(VGUIDrawList& list)
{
    for (const auto& dialog : open)
        if (dialog->IsVisible())
            dialog->OnPaint(list);
}

void IVGUIContext::HandleInput()
{
    if (!touchInput)
        return;
    const int slots = std::min(touchInput->GetMaxTouchPoints(), static_cast<int>(presses.size()));
    for (int s = 0; s < slots; ++s)
    {
        Press& press = presses[static_cast<std::size_t>(s)];
        const bool down = touchInput->IsTouchActive(s);
        const hkvVec2 at(touchInput->GetTouchValue(s, CT_TOUCH_ABS_X), touchInput->GetTouchValue(s, CT_TOUCH_ABS_Y));
        const unsigned count = touchInput->GetPressCount(s);
        const double time = EventTime(touchInput->GetTouchTime(s));
        if (count != press.pressCount)
        {
            // A new press since the last frame; the one before it has ended.
            const double pressTime = EventTime(touchInput->GetPressTime(s));
            if (press.down)
                PointerUp(press, press.pointer.position, pressTime);
            press.pressCount = count;
            PointerDown(press, touchInput->GetPressPosition(s), pressTime);
        }
        else if (!press.down)
            continue;
        // The press, new or held, follows the slot to where it is now and ends when it lifted.
        if (!(at == press.pointer.position))
            PointerMove(press, at, time);
        if (!down)
            PointerUp(press, at, time);
    }
}

double IVGUIContext::EventTime(double deviceTime) const
{
    return deviceTime < 0.0 ? clock : deviceTime;
}

void IVGUIContext::PointerDown(Press& press, const hkvVec2& at, double time)
{
    press.down = true;
    press.pointer.start = press.pointer.previous = press.pointer.position = at;
    press.pointer.previousTime = press.pointer.time = time;
    press.pointer.dragging = false;
    press.target = nullptr;
    press.dialog = nullptr;
    for (auto d = open.rbegin(); d != open.rend(); ++d)
    {
        VWindowBase* hit = (*d)->TestHit(at);
        if (!hit)
            continue;
        if (hit->IsEnabled())
        {
            press.target = hit;
            press.dialog = d->get();
            hit->OnPointerDown(press.pointer);
        }
        break;
    }
}

void IVGUIContext::PointerMove(Press& press, const hkvVec2& to, double time)
{
    press.pointer.previous = press.pointer.position;
    press.pointer.position = to;
    press.pointer.previousTime = press.pointer.time;
    press.pointer.time = time;
    if (!press.pointer.dragging && (to - press.pointer.start).getLengthSquared() > dragThreshold * dragThreshold)
        press.pointer.dragging = true;
    if (!press.target)
        return;
    press.target->SetStatus(ITEMSTATUS_HASFOCUS, !press.pointer.dragging && press.target->TestHit(to) != nullptr);
    press.target->OnPointerMove(press.pointer);
}

void IVGUIContext::PointerUp(Press& press, const hkvVec2& at, double time)
{
    if (!(at == press.pointer.position))
        PointerMove(press, at, time);
    press.pointer.previousTime = press.pointer.time;
    press.pointer.time = time;
    press.down = false;
    VWindowBase* target = press.target;
    VDialog* dialog = press.dialog;
    press.target = nullptr;
    press.dialog = nullptr;
    if (!target)
        return;
    target->OnPointerUp(press.pointer);
    // A drag clicks nothing, neither where it began nor where it ends.
    if (press.pointer.dragging || !IsOpen(dialog) || dialog->TestHit(at) != target || !target->IsEnabled())
        return;
    target->OnClick(press.pointer);
    VMenuEventDataObject event;
    event.dialog = dialog;
    event.item = target;
    event.slot = press.pointer.slot;
    event.position = at;
    dialog->OnItemClicked(&event);
}
