// The driving buttons of the running panel and their gates.
#include "GameDialogFixture.h"

#include "world/SoundInstance.h"

// Clicks the running panel's buttons by their IDs and checks what each does to the train, the
// camera, the game's state and the panel shown. Tests on this fixture start with a game already
// running and a train in it; they bring the train to the speed, door state or reverser position
// they need, then click. The last two tests use the plain dialog fixture instead, open a dialog
// themselves and compare what loading it writes to stderr.
class GameDialogButtonsTest : public RunningGameDialogTest
{
protected:
    void SetUp() override
    {
        // A skip in the base SetUp returns only from that function, so this one would carry on;
        // the check below ends it before the train is used.
        RunningGameDialogTest::SetUp();
        if (IsSkipped())
            return;
        // Playing() takes the same indices: 0 is the klaxon, 1 the horn.
        for (int i = 0; i < 2; ++i)
            train->SetSound(CTrain::Klaxon, i, Sound(i == 0 ? "klaxon.wav" : "horn.wav"));
    }

    // Closes the doors and lets the train roll until it moves at all.
    void StartRolling()
    {
        // Gives a train that barely moves, above 0 and below 1, so the standstill gates are tested
        // just past their limit.
        train->CloseLeftDoors();
        train->CloseRightDoors();
        Frames(400);  // the doors close and the stop's dwell ends
        train->ChangeBrakeNotch(-train->GetBrakeNotch());
        // ChangeReverser takes a step, not a position: from -1 the step is 2, from 0 it is 1, and
        // both end at 1.
        if (train->GetReverser() < 1)
            train->ChangeReverser(1 - train->GetReverser());
        train->ChangePowerNotch(1);
        // Stops at the first frame with any speed, after at most 600 frames or 2.5 s; the short
        // step keeps that first speed small.
        for (int i = 0; i < 600 && train->GetSpeed() == 0.0f; ++i)
            Frame(1.0f / 240.0f);
        train->ChangePowerNotch(-1);
        ASSERT_GT(train->GetSpeed(), 0.0f);
        ASSERT_LT(train->GetSpeed(), 1.0f);
    }

    bool Playing(int index) const
    {
        // A slot without a sound counts as not playing.
        CSoundInstance* sound = train->GetSound(CTrain::Klaxon, index);
        return sound != nullptr && sound->IsPlaying();
    }
};

TEST_F(GameDialogButtonsTest, DoorsHornAndReverserWorkOnlyAtAStandstill)
{
    StartRolling();
    // Read once the train rolls, so that any later difference comes from the clicks. The klaxon at
    // the end has no such gate and must still sound.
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
    // Both sides start fully closed, so the first click opens. The second comes while the doors
    // are still opening and must turn them back to closing.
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
    // Sets the reverser to 1 wherever it stood. The clicks then take it to -1, 1 and -1; REVERSERR
    // is clicked at both signs and flips either. A step of 1 from -1 gives 0, which neither button
    // changes.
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
    // Target of the camera button group after each press, paired with the mode above: 0 in Orbit,
    // -324 in Fixed and Cab.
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
    // Finger 1 stays down, so the second click shows that a single held finger does not block the
    // buttons.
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
    // The ring's colour is read 40 frames after the click, not at once.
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

TEST_F(GameDialogTest, TheShippedFileHasEveryButton)
{
    // Capturing starts before Open() because missing controls are reported while the dialog loads.
    testing::internal::CaptureStderr();
    ASSERT_NE(Open(), nullptr);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reported.find("no control"), std::string::npos) << reported;
}

TEST_F(GameDialogTest, AMissingButtonIsReportedOnceAndTheOthersWork)
{
    // A dialog file with two of the buttons only; every other button is
    // reported by its ID, panel by panel.
    const std::string xml =
        "<dialog class=\"GameDialog\">\n"
        "  <control class=\"VPushButton\" ID=\"GAME_BUTTON_PAUSE\" x=\"0\" y=\"0\" width=\"80\" height=\"80\"/>\n"
        "  <control class=\"VPushButton\" ID=\"PAUSE_BUTTON_RESUME\" x=\"0\" y=\"100\" width=\"80\" height=\"80\"/>\n"
        "</dialog>\n";
    IVFileOutStream* out = Vision::File.Create("GUI\\Partial.xml");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->Write(xml.data(), static_cast<int>(xml.size())), static_cast<int>(xml.size()));
    // The file has to be written and closed before ShowDialog reads it.
    ASSERT_TRUE(out->Close());

    // The order matters: the reports are compared as one string, so a swapped, repeated or
    // additional line fails the test. The two buttons the file does have are left out.
    const char* const missing[] = {
        "GAME_BUTTON_DOORL", "GAME_BUTTON_DOORR", "GAME_BUTTON_HORN", "GAME_BUTTON_REVERSERF",
        "GAME_BUTTON_REVERSERR", "GAME_BUTTON_KLAXON", "GAME_BUTTON_CAMERA", "GAME_BUTTON_AI",
        "GAME_BUTTON_MANUAL", "GAME_CAMERA-BUTTON_LEFT", "GAME_CAMERA-BUTTON_RIGHT", "ERROR_BUTTON_PREV",
        "ERROR_BUTTON_NEXT", "PAUSE_BUTTON_REPLAY", "PAUSE_BUTTON_MENU", "REPLAY_BUTTON_PREV",
        "REPLAY_BUTTON_NEXT", "COMPLETE_BUTTON_REPLAY", "COMPLETE_BUTTON_MENU",
    };
    std::string expected;
    for (const char* id : missing)
        expected += std::string("GUI file 'GUI\\Partial.xml': no control '") + id + "'\n";

    testing::internal::CaptureStderr();
    VDialog* opened = GUIManager::Instance().ShowDialog("GUI\\Partial.xml", nullptr);
    const std::string reported = testing::internal::GetCapturedStderr();
    ASSERT_NE(opened, nullptr);
    // The cast below checks nothing itself, so the type is tested first.
    ASSERT_TRUE(opened->IsOfType(&V_RUNTIME_CLASS(GameDialog)));
    dialog = static_cast<GameDialog*>(opened);
    EXPECT_EQ(reported, expected);

    ASSERT_EQ(dialog->GetPanel(), GameDialog::PanelGame);
    // A fresh capture, so that only output from the two clicks is compared with the empty string
    // at the end.
    testing::internal::CaptureStderr();
    Click("GAME_BUTTON_PAUSE");
    EXPECT_EQ(dialog->GetPanel(), GameDialog::PanelPause);
    EXPECT_FALSE(GameController::Instance().IsRunning());
    Click("PAUSE_BUTTON_RESUME");
    EXPECT_EQ(dialog->GetPanel(), GameDialog::PanelGame);
    EXPECT_TRUE(GameController::Instance().IsRunning());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // clicks report nothing again
}
