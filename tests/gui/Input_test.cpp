// SDL events into the input devices: the left mouse button as touch slot 0,
// fingers in the further slots, the wheel's notches of a frame, the
// accelerometer reading in g toward the earth along the window's axes.
#include "GuiTestSupport.h"
#include "app/TouchScript.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VGUIManager.h"
#include "engine/input/VInputManager.h"
#include "support/WorldReset.h"
#include "ui/CustomDialog.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A game dialog that notes the ID names of the controls clicked.
class ClickedDialog : public CustomDialog
{
    V_DECLARE_DYNCREATE(ClickedDialog)

public:
    void OnItemClicked(VMenuEventDataObject* event) override
    {
        CustomDialog::OnItemClicked(event);
        clicks.push_back(VGUIManager::GetIDName(event->item->GetID()));
    }
    static std::vector<std::string> clicks;
};
V_IMPLEMENT_DYNCREATE(ClickedDialog, CustomDialog)
std::vector<std::string> ClickedDialog::clicks;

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
    static bool Wheel(float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0)
    {
        SDL_Event event = {};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = static_cast<Sint32>(preciseY);
        event.wheel.preciseY = preciseY;
        event.wheel.direction = direction;
        event.wheel.which = which;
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
    // The release's own position is stored and stays readable after the slot has gone inactive.
    EXPECT_EQ(Touch().GetTouchValue(0, CT_TOUCH_ABS_Y), 260.0f);
    // Moving without the button moves nothing.
    EXPECT_FALSE(Mouse(SDL_MOUSEMOTION, 1, 1));
    // Still the 160 of the release.
    EXPECT_EQ(Touch().GetTouchValue(0, CT_TOUCH_ABS_X), 160.0f);
}

TEST_F(InputTest, OtherButtonsAndTheMouseCopiesOfTouchesAreIgnored)
{
    EXPECT_FALSE(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    // SDL also sends touches as mouse events under this mouse id. Taken here, one finger would
    // press slot 0 on top of its own slot.
    EXPECT_FALSE(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Touch().IsTouchActive(0));
}

TEST_F(InputTest, FingersTakeTheFreeSlotsFromOne)
{
    // The ids 7 and 9 are SDL's and say nothing about slots; the order of arrival does. Finger 7
    // gets slot 1 and finger 9 slot 2.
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
    // Finger 9 still holds slot 2, so the new finger must land in the gap at 1, not behind it.
    Finger(SDL_FINGERDOWN, 11, 0.0f, 0.0f);
    EXPECT_TRUE(Touch().IsTouchActive(1));  // the lifted finger's slot again
    // A finger SDL never reported down moves nothing.
    EXPECT_TRUE(Finger(SDL_FINGERMOTION, 12345, 0.9f, 0.9f));
    // The 0 that finger 11 brought; the stray motion would have made it 1728. The event still
    // counts as handled, as the true above shows.
    EXPECT_EQ(Touch().GetTouchValue(1, CT_TOUCH_ABS_X), 0.0f);
}

TEST_F(InputTest, FingersBeyondTheSlotsAreIgnored)
{
    // Slot 0 is kept from the fingers, so one fewer than the maximum fit and the last four find no
    // slot.
    const int fingers = Touch().GetMaxTouchPoints() + 3;
    for (int id = 0; id < fingers; ++id)
        Finger(SDL_FINGERDOWN, 100 + id, 0.5f, 0.5f);
    EXPECT_FALSE(Touch().IsTouchActive(0));  // the mouse's slot stays free
    for (int slot = 1; slot < Touch().GetMaxTouchPoints(); ++slot)
        EXPECT_TRUE(Touch().IsTouchActive(slot));
    // The lifts include the four fingers that never had a slot; they must neither fail nor disturb
    // the others.
    for (int id = 0; id < fingers; ++id)
        Finger(SDL_FINGERUP, 100 + id, 0.5f, 0.5f);
    for (int slot = 0; slot < Touch().GetMaxTouchPoints(); ++slot)
        EXPECT_FALSE(Touch().IsTouchActive(slot));
}

TEST_F(InputTest, ThePressCountTellsOfATapBetweenTwoReads)
{
    // Compared with the value from before, so the test does not rest on where the count starts.
    const unsigned before = Touch().GetPressCount(0);
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    Mouse(SDL_MOUSEBUTTONUP, 35, 45);
    EXPECT_EQ(Touch().GetPressCount(0), before + 1);
    // The place of the press, not the (35, 45) of the release. With the count it lets a reader
    // that polls once a frame notice a tap that IsTouchActive no longer shows.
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
    // Nothing is set again after enabling: the value given while disabled was stored, and the
    // switch gates only the reading.
    motion.SetEnabled(true);
    EXPECT_EQ(motion.GetAcceleration(), hkvVec3(0, 0, -1));
    motion.SetAcceleration(hkvVec3());
}

TEST_F(InputTest, TheWheelCountsNotchesAwayFromTheUserForOneFrame)
{
    VInputManager::BeginFrame();
    EXPECT_EQ(Touch().GetWheelNotches(), 0.0f);
    EXPECT_TRUE(Wheel(1.0f));
    EXPECT_TRUE(Wheel(2.0f));
    EXPECT_EQ(Touch().GetWheelNotches(), 3.0f);
    // A flipped wheel reports the opposite way; a touchpad gives fractions.
    EXPECT_TRUE(Wheel(-0.25f, SDL_MOUSEWHEEL_FLIPPED));
    EXPECT_EQ(Touch().GetWheelNotches(), 3.25f);
    EXPECT_TRUE(Wheel(-1.5f));
    EXPECT_EQ(Touch().GetWheelNotches(), 1.75f);
    // The next frame starts from nothing.
    VInputManager::BeginFrame();
    EXPECT_EQ(Touch().GetWheelNotches(), 0.0f);
    // SDL's wheel copies of touches are not the mouse's.
    EXPECT_FALSE(Wheel(1.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(Touch().GetWheelNotches(), 0.0f);
}

// SDL's reading points away from the earth in m/s² along the device's axes;
// the motion device reads g toward the earth along the window's, turned with
// the display: (x, y) upright, (-x, -y) upside down, (-y, x) with the right
// side up and (y, -x) with the left side up; z stays.
TEST_F(InputTest, TheAccelerometerReachesTheMotionDeviceInTheGamesConvention)
{
    constexpr float g = SDL_STANDARD_GRAVITY;
    struct Row
    {
        const char* name;
        float reading[3];         // m/s², as SDL gives it
        int orientation;          // SDL_DisplayOrientation
        hkvVec3 expected;         // g
    };
    const Row rows[] = {
        // Lying face up: the earth is behind the screen, whatever the turn.
        {"face up", {0, 0, g}, SDL_ORIENTATION_LANDSCAPE, {0, 0, -1}},
        // Held upright in each turn: the earth is at the window's bottom.
        {"upright", {0, g, 0}, SDL_ORIENTATION_PORTRAIT, {0, -1, 0}},
        {"upside down", {0, -g, 0}, SDL_ORIENTATION_PORTRAIT_FLIPPED, {0, -1, 0}},
        {"right side up", {g, 0, 0}, SDL_ORIENTATION_LANDSCAPE, {0, -1, 0}},
        {"left side up", {-g, 0, 0}, SDL_ORIENTATION_LANDSCAPE_FLIPPED, {0, -1, 0}},
        // A reading with every axis different: device (-0.25, -0.5, -0.75) g toward the earth.
        {"tilted, upright", {0.25f * g, 0.5f * g, 0.75f * g}, SDL_ORIENTATION_PORTRAIT, {-0.25f, -0.5f, -0.75f}},
        {"tilted, upside down", {0.25f * g, 0.5f * g, 0.75f * g}, SDL_ORIENTATION_PORTRAIT_FLIPPED,
         {0.25f, 0.5f, -0.75f}},
        {"tilted, right side up", {0.25f * g, 0.5f * g, 0.75f * g}, SDL_ORIENTATION_LANDSCAPE,
         {0.5f, -0.25f, -0.75f}},
        {"tilted, left side up", {0.25f * g, 0.5f * g, 0.75f * g}, SDL_ORIENTATION_LANDSCAPE_FLIPPED,
         {-0.5f, 0.25f, -0.75f}},
        // A display of unknown turn stands as the device does.
        {"tilted, unknown", {0.25f * g, 0.5f * g, 0.75f * g}, SDL_ORIENTATION_UNKNOWN, {-0.25f, -0.5f, -0.75f}},
    };
    VMotionInput& motion = VInputManager::GetMotion();
    motion.SetEnabled(true);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        VInputManager::HandleAccelerometer(row.reading, row.orientation);
        const hkvVec3 a = motion.GetAcceleration();
        EXPECT_NEAR(a.x, row.expected.x, 1e-6f);
        EXPECT_NEAR(a.y, row.expected.y, 1e-6f);
        EXPECT_NEAR(a.z, row.expected.z, 1e-6f);
    }
    motion.SetAcceleration(hkvVec3());
}

// A script's taps at the centres of three buttons of a 1920 x 1080 dialog
// hit them on screens of other shapes, where the dialog scales by the height
// and keeps each button to its edge band or the middle. (Scaling x by the
// width instead misses all three on both screens.)
TEST_F(InputTest, ScriptedTapsLandOnTheButtonsWhereTheDialogPutsThem)
{
    V_RUNTIME_CLASS(ClickedDialog).RegisterWithModule(VisionEnginePlugin::GetModule());
    struct Button
    {
        const char* id;
        float x, y, w, h;  // authored px
    };
    const Button buttons[] = {
        {"TAP_LEFT", 200, 200, 100, 100},     // centre 250: the left band (up to 345.6)
        {"TAP_MIDDLE", 1300, 500, 200, 100},  // centre 1400: the middle
        {"TAP_RIGHT", 1600, 800, 100, 100},   // centre 1650: the right band (from 1574.4)
    };
    std::string controls;
    for (const Button& b : buttons)
        controls += "<control class=\"VPushButton\" ID=\"" + std::string(b.id) + "\" x=\"" + std::to_string(b.x) +
                    "\" y=\"" + std::to_string(b.y) + "\" width=\"" + std::to_string(b.w) + "\" height=\"" +
                    std::to_string(b.h) + "\"/>\n";
    guitest::GuiFiles files;
    files.Write("GUI\\Taps.xml", guitest::DialogXml("ClickedDialog", controls));
    const int screens[][2] = {{1024, 768}, {2560, 1080}, {1920, 1080}};
    for (const auto& screen : screens)
    {
        const int w = screen[0], h = screen[1];
        VGUIManager::GlobalManager().SetScreenSize(w, h);
        // The context reads the engine's own touch device, which scripts feed.
        auto context = std::make_unique<VGUIMainContext>(nullptr);
        context->SetActivate(true);
        ASSERT_NE(context->ShowDialog("GUI\\Taps.xml"), nullptr);
        for (const Button& b : buttons)
        {
            SCOPED_TRACE(testing::Message() << b.id << " on " << w << "x" << h);
            ClickedDialog::clicks.clear();
            CTouchScript script;
            std::string error;
            const std::string text = "0 press 0 " + std::to_string(b.x + b.w / 2) + " " +
                                     std::to_string(b.y + b.h / 2) + "\n1 release 0\n";
            ASSERT_TRUE(script.Parse(text, error)) << error;
            script.ApplyDue(0.0f, w, h);
            context->Tick(1.0f / 60.0f);
            script.ApplyDue(1.0f, w, h);
            context->Tick(1.0f / 60.0f);
            EXPECT_EQ(ClickedDialog::clicks, std::vector<std::string>{b.id});
        }
    }
    VGUIManager::GlobalManager().SetScreenSize(1920, 1080);
}

}  // namespace
