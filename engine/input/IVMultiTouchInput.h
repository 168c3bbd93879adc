// The multi-touch device: a fixed number of touch slots, each up or down at
// a position in window pixels. The left mouse button is slot 0; touch-screen
// fingers take the free slots from 1 on. Tests and scripted runs press, move
// and release slots directly. A press and its release between two frames are
// not lost: the press count and position of each slot tell a frame's reader
// that a short tap happened. The mouse wheel's turn during the frame is kept
// beside the slots, in notches.
#pragma once

#include "engine/input/IVInputDevice.h"
#include "engine/math/hkvVec2.h"

// Controls of GetTouchValue.
enum VInputControl
{
    CT_TOUCH_ABS_X = 92,  // x of a slot, px from the left
    CT_TOUCH_ABS_Y = 93,  // y of a slot, px from the top
};

class IVMultiTouchInput : public IVInputDevice
{
public:
    static constexpr int kMaxTouchPoints = 10;  // the mouse and nine fingers

    int GetDeviceCode() const override;

    int GetMaxTouchPoints() const { return kMaxTouchPoints; }
    // False for a slot out of range.
    bool IsTouchActive(int slot) const;
    // The slot's x (control 92) or y (93) in pixels, its last position also
    // after release; 0 for another control or a slot out of range.
    float GetTouchValue(int slot, int control) const;
    // Presses of a slot since start, and where the last one went down; a
    // slot out of range gives 0 and (0, 0).
    unsigned GetPressCount(int slot) const;
    hkvVec2 GetPressPosition(int slot) const;

    // Seconds on the caller's clock of the slot's last press, move or
    // release, and of its last press; kNoTime when the caller gave none or
    // for a slot out of range.
    double GetTouchTime(int slot) const;
    double GetPressTime(int slot) const;

    // Scripted and platform input; slots out of range are ignored. Press on
    // a slot that is down moves it; Move and Release of a slot that is up do
    // nothing. time is when it happened, in seconds on the caller's clock
    // (only differences count), or kNoTime (any time below 0 is none).
    static constexpr double kNoTime = -1.0;
    void Press(int slot, float x, float y, double time = kNoTime);
    void Move(int slot, float x, float y, double time = kNoTime);
    void Release(int slot, double time = kNoTime);
    void ReleaseAll();

    // The wheel turned since the frame began, in notches (fractions from
    // smooth wheels and touchpads); positive away from the user.
    float GetWheelNotches() const { return wheelNotches; }
    void AddWheel(float notches) { wheelNotches += notches; }
    void ClearWheel() { wheelNotches = 0.0f; }

private:
    struct Slot
    {
        bool down = false;
        hkvVec2 position;       // px
        hkvVec2 pressPosition;  // px, of the last press
        unsigned presses = 0;
        double time = kNoTime;       // s, of the last press, move or release
        double pressTime = kNoTime;  // s, of the last press
    };
    Slot slots[kMaxTouchPoints];
    float wheelNotches = 0.0f;  // notches away from the user this frame
};
