/*
 * Keeps the state of the touch slots: Press, Move and Release write a slot and the getters read it
 * back. Each slot number is checked before it indexes the array. Move and Release act only after a
 * Press has put the slot down.
 */
#include "engine/input/IVMultiTouchInput.h"

#include "engine/input/VInputManager.h"

namespace {

bool InRange(int slot) { return slot >= 0 && slot < IVMultiTouchInput::kMaxTouchPoints; }

}  // namespace

int IVMultiTouchInput::GetDeviceCode() const { return INPUT_DEVICE_TOUCHSCREEN; }

bool IVMultiTouchInput::IsTouchActive(int slot) const { return InRange(slot) && slots[slot].down; }

float IVMultiTouchInput::GetTouchValue(int slot, int control) const
{
    if (!InRange(slot))
        return 0.0f;
    if (control == CT_TOUCH_ABS_X)
        return slots[slot].position.x;
    if (control == CT_TOUCH_ABS_Y)
        return slots[slot].position.y;
    return 0.0f;
}

unsigned IVMultiTouchInput::GetPressCount(int slot) const { return InRange(slot) ? slots[slot].presses : 0; }

hkvVec2 IVMultiTouchInput::GetPressPosition(int slot) const
{
    return InRange(slot) ? slots[slot].pressPosition : hkvVec2();
}

double IVMultiTouchInput::GetTouchTime(int slot) const { return InRange(slot) ? slots[slot].time : kNoTime; }

double IVMultiTouchInput::GetPressTime(int slot) const { return InRange(slot) ? slots[slot].pressTime : kNoTime; }

void IVMultiTouchInput::Press(int slot, float x, float y, double time)
{
    if (!InRange(slot))
        return;
    Slot& s = slots[slot];
    s.position = {x, y};
    s.time = time;
    // A repeated press ends here with position and time updated, so a count of 3 stays 3 and the
    // press position and time remain those of the first.
    if (s.down)
        return;
    s.down = true;
    s.pressPosition = s.position;
    s.pressTime = time;
    ++s.presses;
}

void IVMultiTouchInput::Move(int slot, float x, float y, double time)
{
    if (!IsTouchActive(slot))
        return;
    slots[slot].position = {x, y};
    slots[slot].time = time;
}

void IVMultiTouchInput::Release(int slot, double time)
{
    if (!IsTouchActive(slot))
        return;
    // No position is taken here, so a final Move must come before Release; afterwards it would be
    // ignored.
    slots[slot].down = false;
    slots[slot].time = time;
}

void IVMultiTouchInput::ReleaseAll()
{
    // Only the down flag changes; GetTouchTime still gives the last press, move or single release.
    for (Slot& s : slots)
        s.down = false;
}
