// Drags in the outer fifths move the handles; other drags and two fingers
// move the view. Touches go through the multi-touch device and the GUI
// manager's tracking, as in the game.
#include "GameDialogFixture.h"

#include "world/Camera.h"
#include "world/SceneManager.h"

namespace
{
constexpr int kFinger = 1;  // slot 0 is the mouse
constexpr int kSecondFinger = 2;
} // namespace

class GameDialogTouchTest : public RunningGameDialogTest
{
protected:

    // The finger goes down, and the dialog sees the touch from the next frame on.
    void Down(int slot, float x, float y)
    {
        Touches().Press(slot, x, y);
        Frame();
    }
    void MoveTo(int slot, float x, float y)
    {
        Touches().Move(slot, x, y);
        Frames(2);  // tracked at the first update, acted on at the next tick
    }
    void Up(int slot)
    {
        Touches().Release(slot);
        Frames(2);
    }
};

TEST_F(GameDialogTouchTest, PowerStepsOnA1080PixelScreen)
{
    // Five notches: 151.2 px a step.
    Down(kFinger, 100.0f, 900.0f);
    const struct
    {
        float up;
        int notch;
    } rows[] = {{160.0f, 1}, {300.0f, 1}, {303.0f, 2}, {100.0f, 0}, {0.0f, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.up);
        MoveTo(kFinger, 100.0f, 900.0f - row.up);
        EXPECT_EQ(train->GetPowerNotch(), row.notch);
    }
}

TEST_F(GameDialogTouchTest, APowerDragBeyondTheTopWaitsToComeBack)
{
    train->ChangePowerNotch(3);
    Down(kFinger, 100.0f, 900.0f);
    MoveTo(kFinger, 100.0f, 900.0f - 4 * 151.2f - 5.0f);
    EXPECT_EQ(train->GetPowerNotch(), 5);
    MoveTo(kFinger, 100.0f, 900.0f - 3 * 151.2f - 5.0f);  // asks 6
    EXPECT_EQ(train->GetPowerNotch(), 5);
    MoveTo(kFinger, 100.0f, 900.0f - 1 * 151.2f - 5.0f);  // asks 4
    EXPECT_EQ(train->GetPowerNotch(), 4);
}

TEST_F(GameDialogTouchTest, BrakeStepsWithEightPositions)
{
    train->SetBrakeNotchCount(7);  // 7 service notches and the emergency brake: 101.25 px a step
    Down(kFinger, 1800.0f, 900.0f);
    MoveTo(kFinger, 1800.0f, 900.0f - 102.0f);
    EXPECT_EQ(train->GetBrakeNotch(), 1);
    MoveTo(kFinger, 1800.0f, 900.0f - 203.0f);
    EXPECT_EQ(train->GetBrakeNotch(), 2);
    MoveTo(kFinger, 1800.0f, 900.0f - 810.0f);
    EXPECT_EQ(train->GetBrakeNotch(), 8);
    Frames(40);
    EXPECT_EQ(TextOf("GAME_NOTCH-BRAKE_TEXT"), "EB");
}

TEST_F(GameDialogTouchTest, TheStripIsWhereTheTouchWentDown)
{
    Down(kFinger, 0.19f * 1920.0f, 900.0f);
    MoveTo(kFinger, 960.0f, 900.0f - 160.0f);
    EXPECT_EQ(train->GetPowerNotch(), 1);
    EXPECT_EQ(train->GetBrakeNotch(), 0);
}

TEST_F(GameDialogTouchTest, ATapInTheRightFifthLightsTheBrakeHandleOnly)
{
    const int brake = train->GetBrakeNotch();
    EXPECT_EQ(ImageColorOf("GAME_NOTCH-BRAKE").a, 0);
    Down(kFinger, 1850.0f, 500.0f);
    Frames(40);  // the fade of 0.5 s
    EXPECT_EQ(train->GetBrakeNotch(), brake);
    EXPECT_EQ(ImageColorOf("GAME_NOTCH-BRAKE").a, 255);
    EXPECT_EQ(ImageColorOf("GAME_NOTCH-POWER").a, 0);
    Up(kFinger);
    Frames(60 + 40);  // one second lit, then the fade
    EXPECT_EQ(ImageColorOf("GAME_NOTCH-BRAKE").a, 0);
}

TEST_F(GameDialogTouchTest, APinchNarrowsTheViewDownToItsFloor)
{
    CCamera* camera = SceneManager::Instance().GetCamera();
    camera->SetFOV(60.0f);
    Down(kFinger, 900.0f, 500.0f);
    Down(kSecondFinger, 1000.0f, 500.0f);
    const float before = camera->GetFOV();
    Touches().Move(kSecondFinger, 1022.0f, 500.0f);  // 22 px apart in one update
    Frames(2);
    EXPECT_NEAR(camera->GetFOV(), before - 1.498f, 0.01f);
    for (int i = 0; i < 30; ++i)
    {
        Touches().Move(kSecondFinger, 1022.0f + 50.0f * (i + 1), 500.0f);
        Frames(1);
    }
    EXPECT_EQ(camera->GetFOV(), 30.0f);
}

// A notch of the wheel turns the field of view by 3 degrees, away from the
// player narrowing it as a spreading pinch does, within 30..75 degrees.
TEST_F(GameDialogTouchTest, TheMouseWheelZoomsWithinThePinchRange)
{
    struct Row
    {
        float fov;      // degrees before the frame
        float notches;  // turned away from the player during the frame
        float expected; // degrees after it
    };
    const Row rows[] = {
        {60.0f, 2.0f, 54.0f},   // two notches away: 60 - 2 x 3
        {60.0f, -1.0f, 63.0f},  // one toward the player widens the view
        {60.0f, 0.5f, 58.5f},   // half a notch of a touchpad
        {32.0f, 1.0f, 30.0f},   // never below the floor
        {74.0f, -1.0f, 75.0f},  // nor above the ceiling
        {60.0f, 0.0f, 60.0f},   // no turn, no change
    };
    CCamera* camera = SceneManager::Instance().GetCamera();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.fov << " degrees, " << row.notches << " notches");
        camera->SetFOV(row.fov);
        Touches().AddWheel(row.notches);
        Frame();
        Touches().ClearWheel();  // the event pump starts the next frame so
        EXPECT_NEAR(camera->GetFOV(), row.expected, 1e-4f);
        Frame();  // a frame without a turn keeps the view
        EXPECT_NEAR(camera->GetFOV(), row.expected, 1e-4f);
    }
}

TEST_F(GameDialogTouchTest, TwoFingersInOneOuterFifthPinchInsteadOfMovingALever)
{
    Down(kFinger, 100.0f, 900.0f);
    Down(kSecondFinger, 200.0f, 900.0f);
    MoveTo(kFinger, 100.0f, 500.0f);
    MoveTo(kSecondFinger, 200.0f, 500.0f);
    EXPECT_EQ(train->GetPowerNotch(), 0);
}

TEST_F(GameDialogTouchTest, OneFingerOnEachLeverMovesBoth)
{
    Down(kFinger, 1800.0f, 900.0f);  // the brake finger first
    Down(kSecondFinger, 100.0f, 900.0f);
    Touches().Move(kFinger, 1800.0f, 900.0f - 102.0f);
    Touches().Move(kSecondFinger, 100.0f, 900.0f - 160.0f);
    Frames(2);
    EXPECT_EQ(train->GetBrakeNotch(), 1);
    EXPECT_EQ(train->GetPowerNotch(), 1);
}

TEST_F(GameDialogTouchTest, ATrainWithoutNotchesHasNoLevers)
{
    train->SetPowerNotchCount(0);
    train->SetBrakeNotchCount(-1);  // no brake positions at all
    const int brake = train->GetBrakeNotch();
    Down(kFinger, 100.0f, 900.0f);
    MoveTo(kFinger, 100.0f, 300.0f);
    Up(kFinger);
    Down(kFinger, 1800.0f, 900.0f);
    MoveTo(kFinger, 1800.0f, 300.0f);
    EXPECT_EQ(train->GetPowerNotch(), 0);
    EXPECT_EQ(train->GetBrakeNotch(), brake);
    // Empty gauges: their tops at the bottom of the screen.
    EXPECT_FLOAT_EQ(Control("GAME_NOTCH-POWER_GAUGE")->GetPosition().y, 1080.0f);
    EXPECT_FLOAT_EQ(Control("GAME_NOTCH-BRAKE_GAUGE")->GetPosition().y, 1080.0f);
}
