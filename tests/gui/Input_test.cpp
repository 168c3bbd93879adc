// SDL events into the input devices: the left mouse button as touch slot 0,
// fingers in the further slots, the accelerometer reading in g.
#include "engine/input/VInputManager.h"
#include "support/WorldReset.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

class InputTest : public testing::Test
{
protected:
    void SetUp() override { VInputManager::ResetTouches(); }
    void TearDown() override { VInputManager::ResetTouches(); }

    static bool Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event event = {};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        }
        else
        {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
            event.button.which = which;
        }
        return VInputManager::HandleEvent(event);
    }
    // A finger of a window SDL does not know: its position is taken on the
    // engine's 1920 x 1080 screen.
    static bool Finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event event = {};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return VInputManager::HandleEvent(event);
    }
    static IVMultiTouchInput& Touch() { return VInputManager::GetMultiTouch(); }

    FreshWorld world;
};

TEST_F(InputTest, TheLeftMouseButtonIsSlotZero)
{
    EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    EXPECT_TRUE(Touch().IsTouchActive(0));
    EXPECT_EQ(Touch().GetTouchValue(0, CT_TOUCH_ABS_X), 100.0f);
    EXPECT_EQ(Touch().GetTouchValue(0, CT_TOUCH_ABS_Y), 200.0f);
    EXPECT_TRUE(Mouse(SDL_MOUSEMOTION, 150, 250));
    EXPECT_EQ(Touch().GetTouchValue(0, CT_TOUCH_ABS_X), 150.0f);
    EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONUP, 160, 260));
    EXPECT_FALSE(Touch().IsTouchActive(0));
    EXPECT_EQ(Touch().GetTouchValue(0, CT_TOUCH_ABS_Y), 260.0f);
    // Moving without the button moves nothing.
    EXPECT_FALSE(Mouse(SDL_MOUSEMOTION, 1, 1));
    EXPECT_EQ(Touch().GetTouchValue(0, CT_TOUCH_ABS_X), 160.0f);
}

TEST_F(InputTest, OtherButtonsAndTheMouseCopiesOfTouchesAreIgnored)
{
    EXPECT_FALSE(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Touch().IsTouchActive(0));
}

TEST_F(InputTest, FingersTakeTheFreeSlotsFromOne)
{
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
    EXPECT_TRUE(Touch().IsTouchActive(1));
    EXPECT_TRUE(Touch().IsTouchActive(2));
    EXPECT_EQ(Touch().GetTouchValue(1, CT_TOUCH_ABS_X), 960.0f);
    EXPECT_EQ(Touch().GetTouchValue(1, CT_TOUCH_ABS_Y), 270.0f);
    Finger(SDL_FINGERMOTION, 9, 0.2f, 0.5f);
    EXPECT_EQ(Touch().GetTouchValue(2, CT_TOUCH_ABS_X), 384.0f);
    EXPECT_EQ(Touch().GetTouchValue(2, CT_TOUCH_ABS_Y), 540.0f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    EXPECT_FALSE(Touch().IsTouchActive(1));
    Finger(SDL_FINGERDOWN, 11, 0.0f, 0.0f);
    EXPECT_TRUE(Touch().IsTouchActive(1));  // the lifted finger's slot again
    // A finger SDL never reported down moves nothing.
    EXPECT_TRUE(Finger(SDL_FINGERMOTION, 12345, 0.9f, 0.9f));
    EXPECT_EQ(Touch().GetTouchValue(1, CT_TOUCH_ABS_X), 0.0f);
}

TEST_F(InputTest, FingersBeyondTheSlotsAreIgnored)
{
    const int fingers = Touch().GetMaxTouchPoints() + 3;
    for (int id = 0; id < fingers; ++id)
        Finger(SDL_FINGERDOWN, 100 + id, 0.5f, 0.5f);
    EXPECT_FALSE(Touch().IsTouchActive(0));  // the mouse's slot stays free
    for (int slot = 1; slot < Touch().GetMaxTouchPoints(); ++slot)
        EXPECT_TRUE(Touch().IsTouchActive(slot));
    for (int id = 0; id < fingers; ++id)
        Finger(SDL_FINGERUP, 100 + id, 0.5f, 0.5f);
    for (int slot = 0; slot < Touch().GetMaxTouchPoints(); ++slot)
        EXPECT_FALSE(Touch().IsTouchActive(slot));
}

TEST_F(InputTest, ThePressCountTellsOfATapBetweenTwoReads)
{
    const unsigned before = Touch().GetPressCount(0);
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    Mouse(SDL_MOUSEBUTTONUP, 35, 45);
    EXPECT_EQ(Touch().GetPressCount(0), before + 1);
    EXPECT_EQ(Touch().GetPressPosition(0), hkvVec2(30, 40));
    EXPECT_FALSE(Touch().IsTouchActive(0));
}

// A touch keeps the time SDL stamped on its events (ms since SDL started),
// in seconds; presses keep theirs apart from the later moves.
TEST_F(InputTest, TouchesKeepTheTimesOfTheirEvents)
{
    const auto stamped = [](Uint32 type, Uint32 ms, float x, float y) {
        SDL_Event event = {};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.x = static_cast<Sint32>(x);
            event.motion.y = static_cast<Sint32>(y);
        }
        else if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP)
        {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<Sint32>(x);
            event.button.y = static_cast<Sint32>(y);
        }
        else
        {
            event.tfinger.fingerId = 4;
            event.tfinger.x = x;
            event.tfinger.y = y;
        }
        event.common.timestamp = ms;  // every event's second field
        VInputManager::HandleEvent(event);
    };
    struct Step
    {
        Uint32 type;
        Uint32 ms;
        int slot;
        double touchTime, pressTime;  // s
    } steps[] = {
        {SDL_MOUSEBUTTONDOWN, 1500, 0, 1.5, 1.5},
        {SDL_MOUSEMOTION, 1516, 0, 1.516, 1.5},
        {SDL_MOUSEBUTTONUP, 1600, 0, 1.6, 1.5},
        {SDL_FINGERDOWN, 2000, 1, 2.0, 2.0},
        {SDL_FINGERMOTION, 2008, 1, 2.008, 2.0},
        {SDL_FINGERUP, 2050, 1, 2.05, 2.0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.ms);
        stamped(step.type, step.ms, step.slot == 0 ? 100.0f : 0.5f, step.slot == 0 ? 100.0f : 0.5f);
        EXPECT_DOUBLE_EQ(Touch().GetTouchTime(step.slot), step.touchTime);
        EXPECT_DOUBLE_EQ(Touch().GetPressTime(step.slot), step.pressTime);
    }
    // Input that brings no time has none.
    Touch().Press(3, 1, 1);
    EXPECT_EQ(Touch().GetTouchTime(3), IVMultiTouchInput::kNoTime);
    EXPECT_EQ(Touch().GetTouchTime(IVMultiTouchInput::kMaxTouchPoints), IVMultiTouchInput::kNoTime);
}

TEST_F(InputTest, TheMotionDeviceReadsNothingWithoutASensor)
{
    VMotionInput& motion = VInputManager::GetMotion();
    EXPECT_EQ(VInputManager::GetInputDevice(INPUT_DEVICE_MOTION_SENSOR), &motion);
    EXPECT_EQ(VInputManager::GetInputDevice(INPUT_DEVICE_TOUCHSCREEN), &Touch());
    EXPECT_EQ(VInputManager::GetInputDevice(67), nullptr);
    motion.SetEnabled(false);
    motion.SetAcceleration(hkvVec3(0, 0, -1));
    EXPECT_EQ(motion.GetAcceleration(), hkvVec3());  // disabled
    motion.SetEnabled(true);
    EXPECT_EQ(motion.GetAcceleration(), hkvVec3(0, 0, -1));
    motion.SetAcceleration(hkvVec3());
}

}  // namespace
