// The driving buttons of the running panel and their gates.
#include "GameDialogFixture.h"

#include "world/SoundInstance.h"

class GameDialogButtonsTest : public RunningGameDialogTest
{
protected:
    void SetUp() override
    {
        RunningGameDialogTest::SetUp();
        if (IsSkipped())
            return;
        for (int i = 0; i < 2; ++i)
            train->SetSound(CTrain::Klaxon, i, Sound(i == 0 ? "klaxon.wav" : "horn.wav"));
    }

    // Closes the doors and lets the train roll until it moves at all.
    void StartRolling()
    {
        train->CloseLeftDoors();
        train->CloseRightDoors();
        Frames(400);  // the doors close and the stop's dwell ends
        train->ChangeBrakeNotch(-train->GetBrakeNotch());
        if (train->GetReverser() < 1)
            train->ChangeReverser(1 - train->GetReverser());
        train->ChangePowerNotch(1);
        for (int i = 0; i < 600 && train->GetSpeed() == 0.0f; ++i)
            Frame(1.0f / 240.0f);
        train->ChangePowerNotch(-1);
        ASSERT_GT(train->GetSpeed(), 0.0f);
        ASSERT_LT(train->GetSpeed(), 1.0f);
    }

    bool Playing(int index) const
    {
        CSoundInstance* sound = train->GetSound(CTrain::Klaxon, index);
        return sound != nullptr && sound->IsPlaying();
    }
};

TEST_F(GameDialogButtonsTest, DoorsHornAndReverserWorkOnlyAtAStandstill)
{
    StartRolling();
    const int left = train->GetLeftDoorState();
    const int right = train->GetRightDoorState();
    const int reverser = train->GetReverser();
    Click("GAME_BUTTON_DOORL");
    Click("GAME_BUTTON_DOORR");
    Click("GAME_BUTTON_HORN");
    Click("GAME_BUTTON_REVERSERF");
    EXPECT_EQ(train->GetLeftDoorState(), left);
    EXPECT_EQ(train->GetRightDoorState(), right);
    EXPECT_EQ(train->GetReverser(), reverser);
    EXPECT_FALSE(Playing(1));
    Click("GAME_BUTTON_KLAXON");  // at any speed
    EXPECT_TRUE(Playing(0));
}

TEST_F(GameDialogButtonsTest, AtAStandstillTheDoorsToggleAndTheHornSounds)
{
    ASSERT_EQ(train->GetSpeed(), 0.0f);
    train->CloseLeftDoors();
    train->CloseRightDoors();
    Frames(400);
    ASSERT_EQ(train->GetLeftDoorState(), CTrain::Closed);
    Click("GAME_BUTTON_DOORL");
    EXPECT_EQ(train->GetLeftDoorState(), CTrain::Opening);
    Click("GAME_BUTTON_DOORL");
    EXPECT_EQ(train->GetLeftDoorState(), CTrain::Closing);
    Click("GAME_BUTTON_DOORR");
    EXPECT_EQ(train->GetRightDoorState(), CTrain::Opening);
    Click("GAME_BUTTON_HORN");
    EXPECT_TRUE(Playing(1));
}

TEST_F(GameDialogButtonsTest, BothReverserButtonsFlipItAndZeroStays)
{
    train->ChangeReverser(1 - train->GetReverser());
    Click("GAME_BUTTON_REVERSERF");
    EXPECT_EQ(train->GetReverser(), -1);
    Frame();
    EXPECT_TRUE(Control("GAME_BUTTON_REVERSERR")->IsVisible());
    EXPECT_FALSE(Control("GAME_BUTTON_REVERSERF")->IsVisible());
    Click("GAME_BUTTON_REVERSERR");
    EXPECT_EQ(train->GetReverser(), 1);
    Click("GAME_BUTTON_REVERSERR");
    EXPECT_EQ(train->GetReverser(), -1);
    train->ChangeReverser(1);
    ASSERT_EQ(train->GetReverser(), 0);
    Click("GAME_BUTTON_REVERSERF");
    Click("GAME_BUTTON_REVERSERR");
    EXPECT_EQ(train->GetReverser(), 0);
}

TEST_F(GameDialogButtonsTest, ThreeCameraPressesComeBackToTheCab)
{
    const GameController::ECameraMode expected[] = {GameController::Orbit, GameController::Fixed,
                                                    GameController::Cab};
    const float carButtons[] = {0.0f, -0.3f * 1080.0f, -0.3f * 1080.0f};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        Click("GAME_BUTTON_CAMERA");
        EXPECT_EQ(GameController::Instance().GetCameraMode(), expected[i]);
        EXPECT_FLOAT_EQ(Group("GAME_CAMERA-BUTTON")->targetY, carButtons[i]);
    }
}

TEST_F(GameDialogButtonsTest, TwoFingersDownBlockTheButtons)
{
    Touches().Press(1, 900.0f, 500.0f);
    Touches().Press(2, 1000.0f, 500.0f);
    Frames(2);
    ASSERT_EQ(GUIManager::Instance().GetTouchCount(), 2);
    Click("GAME_BUTTON_PAUSE");
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "GAME");
    EXPECT_TRUE(GameController::Instance().IsRunning());
    Touches().Release(2);
    Frames(2);
    Click("GAME_BUTTON_PAUSE");
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "PAUSE");
}

TEST_F(GameDialogButtonsTest, TheDriverButtonTogglesTheAutomaticDriver)
{
    EXPECT_FALSE(train->IsAI());
    Click("GAME_BUTTON_AI");
    EXPECT_TRUE(train->IsAI());
    Frames(40);
    VImageStates* ring = ImageStatesOf(Control("GAME_BUTTON_AI_CIRCLE"));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetState(VWS_NORMAL).color, VColorRef(110, 210, 20, 180));
    Click("GAME_BUTTON_AI");
    EXPECT_FALSE(train->IsAI());
}

TEST_F(GameDialogButtonsTest, AButtonOfAnotherPanelDoesNothing)
{
    Click("PAUSE_BUTTON_MENU");
    Click("COMPLETE_BUTTON_REPLAY");
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "GAME");
    EXPECT_TRUE(GameController::Instance().IsRunning());
    EXPECT_GT(TrainManager::Instance().GetTrainCount(), 0);
}
