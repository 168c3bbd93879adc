/*
 * Keeps the state of the touch slots: Press, Move and Release change it and the getters read it,
 * with InRange keeping a bad slot number away from the array. The press count only goes up, so a
 * reader finds short taps by comparing it with the count it saw a frame earlier.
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

void IVMultiTouchInput::Press(int slot, float x, float y)
{
    if (!InRange(slot))
        return;
    Slot& s = slots[slot];
    s.position = {x, y};
    // A slot already down is only moved; counting again would report a second tap and shift the
    // place where the first began.
    if (s.down)
        return;
    s.down = true;
    s.pressPosition = s.position;
    ++s.presses;
}

void IVMultiTouchInput::Move(int slot, float x, float y)
{
    if (IsTouchActive(slot))
        slots[slot].position = {x, y};
}

void IVMultiTouchInput::Release(int slot)
{
    if (InRange(slot))
        slots[slot].down = false;
}

void IVMultiTouchInput::ReleaseAll()
{
    for (Slot& s : slots)
        s.down = false;
}
