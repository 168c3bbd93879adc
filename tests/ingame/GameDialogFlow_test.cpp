// The in-game dialog's panels and flow: how it starts, the end of a run, the
// groups' hidden places and the panels' buttons.
#include "GameDialogFixture.h"

namespace
{
// Compares a control's colour with a colour of the game's table, which is a different type, so
// each channel is checked in turn. Alpha counts too, because a transparent hint differs from a lit
// one by it.
bool Same(VColorRef a, const SGameColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

// A message in the log makes the dialog open on the error panel and holds the run back until the
// player goes on.
TEST_F(GameDialogTest, LoadMessagesShowTheErrorPanelAndTheGameStands)
{
    // Logged before Open(), because the dialog picks its first panel while it opens. With an empty
    // log it goes straight to GAME, as the next test shows.
    LogManager::Instance().Add(3, "Scenario.txt", "Unknown statement.");
    ASSERT_NE(Open(), nullptr);
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "ERROR");
    EXPECT_FALSE(GameController::Instance().IsRunning());
    VListControl* list = FindList(*dialog, "ERROR_LIST");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);  // the file, then its message
    EXPECT_STREQ(list->GetItem(0)->GetText(), "Scenario.txt");
    EXPECT_STREQ(list->GetItem(1)->GetText(), " - Line 3 : Unknown statement.");

    // The clock is not shown and the trains do not move.
    const std::string clock = TextOf("GAME_STATE_CURRENTTIME");
    const double position = train->GetPosition();
    // Half a second of frames, each with a game update. The position is then compared exactly,
    // since a held game may not move the train at all.
    Frames(30);
    EXPECT_EQ(TextOf("GAME_STATE_CURRENTTIME"), clock);
    EXPECT_EQ(train->GetPosition(), position);
    EXPECT_EQ(GameController::Instance().GetScore()->points, 0);

    // Going on starts the run at the first stop.
    Click("ERROR_BUTTON_NEXT");
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "GAME");
    EXPECT_TRUE(GameController::Instance().IsRunning());
    // 3600 s is the arrival time the fixture gives Alder, the first station.
    EXPECT_FLOAT_EQ(GameController::Instance().GetPlayTime(), 3600.0f);
}

// Without log messages the run starts inside Open(): the clock stands at Alder's arrival and the
// train at Alder's position, 100, before any frame has run.
TEST_F(GameDialogTest, ACleanLoadStartsAtTheFirstStopAndTheFirstTickShowsIt)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "GAME");
    EXPECT_TRUE(GameController::Instance().IsRunning());
    EXPECT_FLOAT_EQ(GameController::Instance().GetPlayTime(), 3600.0f);
    EXPECT_EQ(train->GetPosition(), 100.0);
    EXPECT_TRUE(dialog->GetManualHints());

    // The first tick comes before any game update and already reads the stop.
    VGUIManager::GlobalManager().Tick(kStep);
    // Only the GUI has ticked here, so these texts must come from the state the start left behind.
    // The target time is Alder's departure: 3630 s is 1 h 0 min 30 s, shown as 01:00:30.
    EXPECT_EQ(TextOf("GAME_STATE_STATION"), "Alder  departure");
    EXPECT_EQ(TextOf("GAME_STATE_TARGETTIME"), "01:00:30");
    EXPECT_EQ(TextOf("GAME_STATE_CURRENTTIME"), "01:00:00");
    EXPECT_EQ(TextOf("GAME_STATE_DISTANCE"), "0 cm");
}

TEST_F(GameDialogTest, AStopOfNoStationLeavesTheStationTexts)
{
    ASSERT_NE(Open(), nullptr);
    Frame();
    const std::string station = TextOf("GAME_STATE_STATION");
    // Frame() ticks the dialog before it updates the game, so the dialog is certain to meet the
    // null stop. It has to keep the old text and must not read through the pointer.
    train->GetRunState()->stop = nullptr;  // as in the frame after a reset
    Frame();
    EXPECT_EQ(TextOf("GAME_STATE_STATION"), station);
}

TEST_F(GameDialogTest, AFinishedRunShowsItsScoreOnce)
{
    ASSERT_NE(Open(), nullptr);
    Frame();
    // A negative total, planted by hand, also checks that the sign reaches both score texts.
    GameController::Instance().GetScore()->points = -150;
    // Setting the state directly saves driving the whole timetable. Ticking the GUI alone
    // afterwards keeps the game's update from changing the state before the dialog reads it.
    train->GetRunState()->state = CTrain::Finished;
    VGUIManager::GlobalManager().Tick(kStep);
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "COMPLETE");
    EXPECT_EQ(TextOf("COMPLETE_SCORE"), "-150");
    EXPECT_FALSE(GameController::Instance().IsRunning());
    EXPECT_EQ(TextOf("GAME_STATE_SCORE"), "-150");

    // No updater runs any more.
    GameController::Instance().GetScore()->points = 12;
    // Had either score text still been refreshed, it would now read 12.
    Frames(5);
    EXPECT_EQ(TextOf("GAME_STATE_SCORE"), "-150");
    EXPECT_EQ(TextOf("COMPLETE_SCORE"), "-150");

    Click("COMPLETE_BUTTON_REPLAY");
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "GAME");
    EXPECT_TRUE(GameController::Instance().IsRunning());
    // Replay resets the score as well as the panel: the 12 planted above is gone.
    EXPECT_EQ(GameController::Instance().GetScore()->points, 0);
}

TEST_F(GameDialogTest, GroupsStartHiddenByTheScreenHeight)
{
    // Set before Open(), because the scale and the hidden places are worked out from the screen
    // height at opening. TearDown puts 1920 x 1080 back for the next test.
    VGUIManager::GlobalManager().SetScreenSize(2048, 1536);
    ASSERT_NE(Open(), nullptr);
    // Authored positions are for a screen 1080 px high, so here they grow by 1.422.
    const float g = 1536.0f / 1080.0f;
    struct Row
    {
        const char* id;
        float authoredY;
        // Offset from the scaled place, positive for down and negative for up.
        // GAME_STATE_BACKGROUND: 866 * 1.422 = 1231.6, plus 307.2 (a fifth of 1536) is 1538.8,
        // just below the screen's bottom edge.
        float hiddenBy;  // px
    };
    const Row rows[] = {
        {"GAME_STATE_BACKGROUND", 866.0f, 307.2f},
        {"GAME_MESSAGE_DIALOG", 766.0f, 460.8f},
        {"GAME_BUTTON_PAUSE_CIRCLE", 14.0f, -307.2f},
        {"GAME_CAMERA-BUTTON_LEFT", 206.0f, -460.8f},
        {"REPLAY_LIST", 246.0f, 1536.0f},
        {"ERROR_TITLE", 140.0f, -1536.0f},
        {"GAME_NOTCH-POWER", 930.0f, 0.0f},  // in no group
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        ASSERT_NE(Control(row.id), nullptr);
        // No frame has run yet, so even the groups that the start shows are still at their hidden
        // places.
        EXPECT_NEAR(Control(row.id)->GetPosition().y, g * row.authoredY + row.hiddenBy, 0.01f);
    }
    ASSERT_EQ(dialog->GetGroupCount(), 8);
    // A group's target is its offset from the authored place: 0 is shown, anything else hidden.
    // The start changes only the target, and later ticks move the controls.
    EXPECT_NEAR(Group("GAME_STATE")->targetY, 0.0f, 1e-6f);  // shown by the start
    EXPECT_NEAR(Group("GAME_MESSAGE")->targetY, 460.8f, 0.01f);
}

TEST_F(GameDialogTest, WithoutAPlayersTrainTheRunningPanelDoesNothing)
{
    // The train stays on the track and is only no longer the player's, so the panel has nothing to
    // read its values from.
    TrainManager::Instance().SetPlayerTrain(nullptr);
    ASSERT_NE(Open(), nullptr);
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "GAME");
    const std::string speed = TextOf("GAME_STATE_CURRENTSPEED");
    Frames(3);
    EXPECT_EQ(TextOf("GAME_STATE_CURRENTSPEED"), speed);
    Click("GAME_BUTTON_PAUSE");
    // Pausing also needs a player's train: the click is ignored and the game runs on.
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "GAME");
    EXPECT_TRUE(GameController::Instance().IsRunning());
}

TEST_F(GameDialogTest, ReplayListsTheStationsAndStartsAtTheChosenOne)
{
    ASSERT_NE(Open(), nullptr);
    Frame();
    Click("GAME_BUTTON_PAUSE");
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "PAUSE");
    EXPECT_FALSE(GameController::Instance().IsRunning());
    Click("PAUSE_BUTTON_REPLAY");
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "REPLAY");
    EXPECT_FALSE(GameController::Instance().IsRunning());
    VListControl* list = FindList(*dialog, "REPLAY_LIST");
    ASSERT_NE(list, nullptr);
    // One row for each of the fixture's stations. The text counts from 1, the item index from 0.
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_STREQ(list->GetItem(0)->GetText(), "#1  Alder");
    EXPECT_STREQ(list->GetItem(2)->GetText(), "#3  Cedar");

    Click("REPLAY_BUTTON_NEXT");  // nothing chosen: the panel stays
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "REPLAY");

    Click("REPLAY_BUTTON_PREV");  // back and in again: the list is rebuilt, not appended
    Click("PAUSE_BUTTON_REPLAY");
    ASSERT_EQ(list->GetItemCount(), 3);
    // Index 2 is "#3  Cedar", so the run must start at 3800 s, at position 1500 and with stop
    // index 2.
    list->SelectItem(2);
    Click("REPLAY_BUTTON_NEXT");
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "GAME");
    EXPECT_TRUE(GameController::Instance().IsRunning());
    EXPECT_FLOAT_EQ(GameController::Instance().GetPlayTime(), 3800.0f);
    EXPECT_EQ(train->GetRunState()->stopIndex, 2);
    EXPECT_EQ(train->GetPosition(), 1500.0);
}

// The car buttons show only in some camera modes, so resuming has to look at the mode and not just
// bring back the panel's usual groups.
TEST_F(GameDialogTest, ResumingInOrbitBringsTheCarButtonsBack)
{
    ASSERT_NE(Open(), nullptr);
    Frame();
    // The first click leads from the cab view to the orbit view, which shows the car buttons.
    Click("GAME_BUTTON_CAMERA");
    EXPECT_EQ(GameController::Instance().GetCameraMode(), GameController::Orbit);
    EXPECT_EQ(Group("GAME_CAMERA-BUTTON")->targetY, 0.0f);
    Click("GAME_BUTTON_PAUSE");
    // Groups may hide upwards or downwards, so only the size of the offset is tested.
    EXPECT_GT(std::fabs(Group("GAME_CAMERA-BUTTON")->targetY), 1.0f);
    EXPECT_GT(std::fabs(Group("GAME_MESSAGE")->targetY), 1.0f);
    Click("PAUSE_BUTTON_RESUME");
    EXPECT_STREQ(dialog->GetState().GetBuffer(), "GAME");
    EXPECT_TRUE(GameController::Instance().IsRunning());
    EXPECT_EQ(Group("GAME_CAMERA-BUTTON")->targetY, 0.0f);
    EXPECT_EQ(Group("GAME_BUTTON")->targetY, 0.0f);
    // No message time is left over from before the pause.
    EXPECT_EQ(dialog->GetMessageTimer(), 0.0f);
}

TEST_F(GameDialogTest, TheMenuFromTheErrorPanelResetsTheGameUnstarted)
{
    LogManager::Instance().Add(0, "Train.dat", "File does not exist.");
    ASSERT_NE(Open(), nullptr);
    Click("ERROR_BUTTON_PREV");  // the dialog is closed now: only the game is looked at
    // The fixture's helpers read through this pointer, and the dialog it named has been closed.
    dialog = nullptr;
    EXPECT_FALSE(GameController::Instance().IsRunning());
    EXPECT_EQ(TrainManager::Instance().GetTrainCount(), 0);
    EXPECT_EQ(TrainManager::Instance().GetPlayerTrain(), nullptr);
    EXPECT_EQ(LogManager::Instance().GetFileCount(), 0);
    IVGUIContext* context = GUIManager::Instance().GetContext();
    ASSERT_EQ(context->GetOpenDialogCount(), 1);  // the menu in place of the game's dialog
    EXPECT_STREQ(context->GetOpenDialog(0)->GetClassType()->className, "MenuDialog");
    // The reset emptied the train manager, so the fixture's pointer no longer names a train of the
    // game.
    train = nullptr;
}

TEST_F(GameDialogTest, AnimatorsStartAtTheFilesColours)
{
    ASSERT_NE(Open(), nullptr);
    // One frame lets the colour animators run once. An animator that began from another colour
    // than the file's would already show it here.
    Frame();
    // Rings that keep their file colour, and the hints, transparent until lit.
    EXPECT_TRUE(Same(ImageColorOf("GAME_BUTTON_HORN_CIRCLE"), kGameColors[ColorRingOff]));
    EXPECT_TRUE(Same(ImageColorOf("GAME_BUTTON_PAUSE_CIRCLE"), kGameColors[ColorRingOff]));
    EXPECT_EQ(TextColorOf("GAME_STATE_STATION"), VColorRef(255, 255, 255, 255));
    // Of the two reverser buttons just one is visible at a time, here the one for the reverser's
    // position at the start.
    EXPECT_FALSE(Control("GAME_BUTTON_REVERSERR")->IsVisible());
    EXPECT_TRUE(Control("GAME_BUTTON_REVERSERF")->IsVisible());
}
