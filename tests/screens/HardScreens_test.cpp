// The screens a player sees, played headless on a package of hard content
// (tests/support/HardPackage.h) in each language at 1280 x 720 and 1920 x
// 1080: the map list, the route and train lists, the load messages, the
// running display with a message up, a three-digit limit, a distance of
// five digits and a negative score, the pause panel, the replay list of
// many long station names and the completion panel. On each screen every
// shown text lies inside its control (a list item inside its row) and on
// the screen and meets no other text; the in-game panels show nothing of
// the others; and the frame, reduced, matches its reference picture.
#include "ScreenGame.h"
#include "ScreenReference.h"

#include "engine/app/VTimer.h"
#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VListControl.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"
#include "support/HardPackage.h"
#include "support/ScreenLayout.h"
#include "ui/DialogControls.h"
#include "ui/GameDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 1.0f / 30.0f;  // s of engine time per frame: fixed, so every run draws the same frames
constexpr float kSlide = 1.1f;         // s: a panel's 1-second slide and a frame more
constexpr int kShownScore = -12345;    // points: a negative score of five digits
constexpr int kLoadingFrames = 300;    // frames the loading dialog may take at most (10 s)
constexpr int kAfterTheTimetable = 60; // s after the last departure: the run is over

// The map packages: the hard content under names as long as real ones,
// one in the bundle and three in the Documents folder.
const char kBundlePackage[] = "Hard_Content_Example_Line_South_Day_321_Spring_2005_1128_Rain_Overcast_NO_3D_RAIN";
const char* const kDocumentsPackages[] = {
    "Example_Line_North_Dawn_101_Summer_2007_0630_Clear_Sunny_WITH_3D_TREES",
    "Downloaded Packages 2016 - Harbour Line and Riverside Loop with Extras",
    "\xEC\x88\x98\xEB\x8F\x84\xEA\xB6\x8C \xEC\xA0\x84\xEC\xB2\xA0 1\xED\x98\xB8\xEC\x84\xA0 "
    "\xED\x95\x98\xED\x96\x89 \xEA\xB8\x89\xED\x96\x89 2016",  // a Korean name
};

struct SScreenRun
{
    int language;      // 0 English, 1 Korean, 2 German
    const char* name;  // of the language, in reference names
    int width, height; // px
};

// Names the run in test failures.
void PrintTo(const SScreenRun& run, std::ostream* out)
{
    *out << run.name << " at " << run.width << " x " << run.height;
}

class HardScreensTest : public testing::TestWithParam<SScreenRun>, protected ScreenGame
{
protected:
    void SetUp() override
    {
        const std::string skip = PrepareGame("railux-screens", GetParam().width, GetParam().height);
        if (!skip.empty())
            GTEST_SKIP() << skip;
        ASSERT_TRUE(hardpackage::Write(BundleMaps() / (std::string(kBundlePackage) + ".zip")));
        for (const char* name : kDocumentsPackages)
            ASSERT_TRUE(hardpackage::Write(Documents() / (std::string(name) + ".zip")));
        ASSERT_TRUE(OpenMenu(GetParam().width, GetParam().height, GetParam().language));
    }
    void TearDown() override { CloseGame(); }

    void WalkTheMenu();
    void DriveThePanels();

    static std::string TopClass()
    {
        VDialog* top = TopDialog();
        return top != nullptr ? top->GetClassType()->className : "";
    }
    static std::string GameState()
    {
        return TopClass() == "GameDialog" ? static_cast<GameDialog*>(TopDialog())->GetState().GetBuffer() : "";
    }

    // One frame as the shell runs it: the clock, the GUI's clicks and ticks,
    // then the game's update.
    static void Frame()
    {
        IVTimer* timer = Vision::GetTimer();
        timer->AdvanceManualClock(kStep);
        timer->Update();
        VGUIManager::GlobalManager().Tick(timer->GetTimeDiff());
        GameController::Instance().Update(timer->GetTimeDiff());
    }
    static void FramesFor(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += kStep)
            Frame();
    }

    // The dialog's click handler for that control, as a tap calls it.
    static void Click(const char* idName)
    {
        VDialog* top = TopDialog();
        VWindowBase* control = top != nullptr ? FindControl(*top, idName) : nullptr;
        ASSERT_NE(control, nullptr) << idName;
        VMenuEventDataObject event;
        event.dialog = top;
        event.item = control;
        event.position = control->GetAbsPosition();
        top->OnItemClicked(&event);
    }
    static VListControl* List(const char* idName)
    {
        VDialog* top = TopDialog();
        return top != nullptr ? FindList(*top, idName) : nullptr;
    }

    // The checks of one screen. panel: for the in-game dialog, the ID prefix
    // of the panel shown, beside which nothing may show; null for the menu.
    void CheckScreen(const char* screenName, const char* panel = nullptr)
    {
        SCOPED_TRACE(screenName);
        VDialog* top = TopDialog();
        ASSERT_NE(top, nullptr);
        const VRectanglef screen(0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
        const std::vector<std::string> faults = FindTextLayoutFaults(*top, screen);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        if (panel != nullptr)
        {
            const std::vector<std::string> strays = FindControlsBesidePanel(*top, screen, panel);
            EXPECT_TRUE(strays.empty()) << Lines(strays);
        }
        std::vector<std::uint8_t> frame;
        int w = 0, h = 0;
        ASSERT_TRUE(DrawFrame(frame, w, h));
        const std::string name = std::string(screenName) + "_" + GetParam().name + "_" + std::to_string(h);
        EXPECT_TRUE(MatchesReference(frame, w, h, name));
        // The whole frame too, for a look, when screenshots are asked for.
        if (const char* dir = std::getenv("RAILUX_SCREENSHOT_DIR"))
        {
            EXPECT_TRUE(renderer.SaveScreenshotPNG((std::string(dir) + "/full_" + name + ".png").c_str()));
        }
    }
    static std::string Lines(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += "\n    " + line;
        return text;
    }
};

// The menu's lists, then the load of the hard route and its messages.
void HardScreensTest::WalkTheMenu()
{
    Frame();
    Click("MAIN_BUTTON_START");
    FramesFor(kSlide);
    VListControl* maps = List("START-MAP_LIST");
    ASSERT_NE(maps, nullptr);
    ASSERT_EQ(maps->GetItemCount(), 4);
    ASSERT_STREQ(maps->GetItem(0)->GetText(), kBundlePackage);
    maps->SelectItem(0);
    CheckScreen("maps");

    Click("START-MAP_BUTTON_NEXT");
    FramesFor(kSlide);
    ASSERT_EQ(List("START-TRACK_SCENARIO_LIST")->GetItemCount(), hardpackage::kRouteCount);
    ASSERT_EQ(List("START-TRACK_SCENARIO_LIST")->GetSelectedItem()->GetIndex(), hardpackage::kHardRoute);
    CheckScreen("routes");

    Click("START-TRACK_BUTTON_NEXT");
    ASSERT_EQ(TopClass(), "LoadingDialog");
    for (int frame = 0; frame < kLoadingFrames && TopClass() == "LoadingDialog"; ++frame)
        Frame();
    ASSERT_EQ(GameState(), "ERROR");
    FramesFor(kSlide);
    ASSERT_GT(List("ERROR_LIST")->GetItemCount(), 30);
    CheckScreen("messages", "ERROR");
}

// The in-game panels from the error panel on.
void HardScreensTest::DriveThePanels()
{
    Click("ERROR_BUTTON_NEXT");
    Frame();
    ASSERT_EQ(GameState(), "GAME");
    CTrain* train = TrainManager::Instance().GetPlayerTrain();
    ASSERT_NE(train, nullptr);
    ASSERT_EQ(train->GetStopCount(), hardpackage::kHardRouteStations);
    // Between the first two stations at 300 km/h, 144 km/h announced ahead,
    // the handles free: the notice of the lower limit comes up.
    train->InitAtTime(train->GetStop(0)->departure + hardpackage::kSecondsToShowcase);
    train->ChangeBrakeNotch(-train->GetBrakeNotch());
    GameController::Instance().GetScore()->points = kShownScore;
    FramesFor(kSlide);
    ASSERT_GT(train->GetSpeed(), 100.0f);
    ASSERT_GE(train->GetRunState()->stopDistance, 10000.0);
    ASSERT_GT(static_cast<GameDialog*>(TopDialog())->GetMessageTimer(), 0.0f);
    CheckScreen("running", "GAME_");

    Click("GAME_BUTTON_PAUSE");
    FramesFor(kSlide);
    ASSERT_EQ(GameState(), "PAUSE");
    CheckScreen("pause", "PAUSE");

    Click("PAUSE_BUTTON_REPLAY");
    FramesFor(kSlide);
    ASSERT_EQ(GameState(), "REPLAY");
    ASSERT_EQ(List("REPLAY_LIST")->GetItemCount(), hardpackage::kHardRouteStations);
    CheckScreen("replay", "REPLAY");

    Click("REPLAY_BUTTON_PREV");
    FramesFor(kSlide);
    Click("PAUSE_BUTTON_RESUME");
    ASSERT_EQ(GameState(), "GAME");
    // The timetable done: the next tick completes the run with this score.
    train->InitAtTime(train->GetStop(hardpackage::kHardRouteStations - 1)->departure + kAfterTheTimetable);
    GameController::Instance().GetScore()->points = kShownScore;
    Frame();
    ASSERT_EQ(GameState(), "COMPLETE");
    FramesFor(kSlide);
    CheckScreen("complete", "COMPLETE");
}

TEST_P(HardScreensTest, EveryScreenShowsItsTextsInTheirPlaces)
{
    WalkTheMenu();
    if (!HasFatalFailure())
        DriveThePanels();
}

const SScreenRun kRuns[] = {
    {0, "english", 1280, 720}, {1, "korean", 1280, 720}, {2, "german", 1280, 720},
    {0, "english", 1920, 1080}, {1, "korean", 1920, 1080}, {2, "german", 1920, 1080},
};

INSTANTIATE_TEST_SUITE_P(Languages, HardScreensTest, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<SScreenRun>& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.param.height);
                         });

}  // namespace
