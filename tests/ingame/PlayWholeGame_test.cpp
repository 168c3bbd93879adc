// The whole game played headless as a player would, with taps on the
// controls' places: the logos and the language choice of a first start, the
// menu with a bundled sample package, its scenario and train, the loading
// screen, the in-game display with the automatic driver switched on by its
// button, and the completion panel with the score. Every screen and the cab,
// orbit and fixed views are drawn offscreen and written as PNGs (into
// $RAILUX_SCREENSHOT_DIR when set, else the test's temporary folder).
#include "GameRunApp.h"

#include "engine/app/VAppBase.h"
#include "engine/app/VTimer.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VListControl.h"
#include "engine/input/IVMultiTouchInput.h"
#include "engine/input/VInputManager.h"
#include "engine/render/VRenderer.h"
#include "engine/scene/VisWorld.h"
#include "gui/GUIManager.h"
#include "gui/GameFolder.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"
#include "support/DriverLeaksIgnored.h"
#include "support/WorldReset.h"
#include "ui/DialogControls.h"
#include "ui/GameDialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace
{
struct SPlay
{
    const char* package;   // a map package of the bundle, without ".zip"
    float step;            // s of engine time per frame
    const char* language;  // the button of the language panel
};

class PlayWholeGame : public testing::TestWithParam<SPlay>
{
protected:
    void SetUp() override
    {
        ResetWorld();
        const std::filesystem::path bundle = RAILUX_BUNDLE_DIR;
        if (!std::filesystem::exists(bundle / GameFolder::kPath / GameFolder::kMaps /
                                     (std::string(GetParam().package) + ".zip")))
            GTEST_SKIP() << "the bundle's map packages are not built";
        std::string pattern = (std::filesystem::temp_directory_path() / "railux-play-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::filesystem::create_directories(root / "Documents");
        driverLeaks.emplace();
        if (!renderer.Init(1920, 1080, true))
            GTEST_SKIP() << "no GL context: " << renderer.GetLastError();
        VGUIManager::GlobalManager().SetScreenSize(1920, 1080);
        // The engine started without a window of its own (the test draws
        // with its renderer), on the bundle: its start sets up the file roots.
        VAppStartupSettings settings;
        settings.bundleDir = bundle.string();
        settings.appDataDir = (root / "appdata").string();
        settings.documentsDir = (root / "Documents").string();
        settings.openWindow = false;
        ASSERT_TRUE(VAppBase::Instance().StartApplication(&GameRunApp::Create, settings))
            << VAppBase::Instance().GetLastError();
        ASSERT_TRUE(Vision::File.AddSearchPath((std::string(":havok_sdk/") + GameFolder::kPath).c_str()));
        // Without a fixed step the start chose the real clock; the frames move the manual one.
        Vision::GetTimer()->SetManualClock(true);
        Vision::GetTimer()->Reset();
        GameController::Instance().Reset();
    }

    void TearDown() override
    {
        VInputManager::ResetTouches();
        if (GUIManager::Instance().GetContext())
            GUIManager::Instance().GetContext()->CloseAllDialogs();
        VAppBase::Instance().DeInitApplication();
        ResetWorld();
        Vision::DeInitWorld();
        renderer.Shutdown();
        driverLeaks.reset();
        std::error_code error;
        if (!root.empty())
            std::filesystem::remove_all(root, error);
    }

    // One frame as the shell runs it (VAppBase::RunFrame): the engine clock,
    // the GUI's clicks and ticks, then the game's update by the game's Run;
    // the test draws the frames it keeps itself. The clock moves by the
    // play's step, as a fixed step would move it.
    void Frame()
    {
        Vision::GetTimer()->AdvanceManualClock(GetParam().step);
        VAppBase::Instance().RunFrame(false);
    }
    void FramesFor(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += GetParam().step)
            Frame();
    }

    static VDialog* Top()
    {
        IVGUIContext* context = GUIManager::Instance().GetContext();
        if (context == nullptr || context->GetOpenDialogCount() == 0)
            return nullptr;
        return context->GetOpenDialog(context->GetOpenDialogCount() - 1);
    }
    static std::string TopClass()
    {
        VDialog* top = Top();
        return top != nullptr ? top->GetClassType()->className : "";
    }

    // A finger on a point for two frames, then up.
    void Tap(float x, float y)
    {
        IVMultiTouchInput& touch = VInputManager::GetMultiTouch();
        touch.Press(1, x, y);
        Frame();
        Frame();
        touch.Release(1);
        Frame();
    }
    // A tap on the middle of a control of the top dialog.
    void Tap(const char* idName)
    {
        VWindowBase* control = Top() != nullptr ? FindControl(*Top(), idName) : nullptr;
        ASSERT_NE(control, nullptr) << idName;
        const hkvVec2 at = control->GetAbsPosition();
        Tap(at.x + control->GetSize().x / 2, at.y + control->GetSize().y / 2);
    }
    // A tap on item i of a list of the top dialog.
    void TapItem(const char* listName, int i)
    {
        VListControl* list = Top() != nullptr ? FindList(*Top(), listName) : nullptr;
        ASSERT_NE(list, nullptr) << listName;
        const hkvVec2 at = list->GetAbsPosition();
        Tap(at.x + 40, at.y + list->GetItemHeight() * (i + 0.5f));
    }
    int FindItem(const char* listName, const char* text)
    {
        VListControl* list = Top() != nullptr ? FindList(*Top(), listName) : nullptr;
        for (int i = 0; list != nullptr && i < list->GetItemCount(); ++i)
        {
            if (std::string(list->GetItem(i)->GetText()) == text)
                return i;
        }
        return -1;
    }

    void Screenshot(const char* step)
    {
        renderer.RenderFrame();
        const char* dir = std::getenv("RAILUX_SCREENSHOT_DIR");
        const std::string name = std::string("play_") + GetParam().package + "_" + (GetParam().language + 16) + "_" +
                                 step + ".png";
        EXPECT_TRUE(renderer.SaveScreenshotPNG(((dir ? std::string(dir) + "/" : testing::TempDir()) + name).c_str()));
    }

    std::optional<DriverLeaksIgnored> driverLeaks;  // from the GL context's creation; outlives the renderer
    VRenderer renderer;
    std::filesystem::path root;
};

TEST_P(PlayWholeGame, FromTheLaunchDialogToTheScore)
{
    ASSERT_EQ(TopClass(), "LaunchDialog");
    FramesFor(1.0f);
    Screenshot("01_logo");
    FramesFor(6.5f);  // both logos, then the language panel slides in
    Screenshot("02_language");
    Tap(GetParam().language);
    ASSERT_EQ(TopClass(), "MenuDialog");
    FramesFor(1.1f);
    Screenshot("03_menu");

    Tap("MAIN_BUTTON_START");
    FramesFor(1.1f);
    const int package = FindItem("START-MAP_LIST", GetParam().package);
    ASSERT_GE(package, 0) << "the package is not listed";
    TapItem("START-MAP_LIST", package);
    Screenshot("04_maps");
    Tap("START-MAP_BUTTON_NEXT");
    FramesFor(1.1f);
    TapItem("START-TRACK_SCENARIO_LIST", 0);
    TapItem("START-TRACK_TRAIN_LIST", 0);
    Screenshot("05_scenario_and_train");
    Tap("START-TRACK_BUTTON_NEXT");
    ASSERT_EQ(TopClass(), "LoadingDialog");
    Screenshot("06_loading");
    for (int frame = 0; frame < 600 && TopClass() == "LoadingDialog"; ++frame)
        Frame();
    ASSERT_EQ(TopClass(), "GameDialog");
    GameDialog* game = static_cast<GameDialog*>(Top());
    FramesFor(1.5f);  // the panels slide in
    if (std::string(game->GetState().GetBuffer()) == "ERROR")
    {
        Screenshot("07_load_messages");
        Tap("ERROR_BUTTON_NEXT");
        FramesFor(1.5f);
    }
    ASSERT_STREQ(game->GetState().GetBuffer(), "GAME");
    CTrain* train = TrainManager::Instance().GetPlayerTrain();
    ASSERT_NE(train, nullptr);
    Screenshot("07_cab");

    Tap("GAME_BUTTON_AI");
    EXPECT_TRUE(train->IsAI());
    FramesFor(40.0f);  // the doors close and the train leaves the first stop
    EXPECT_GT(train->GetSpeed(), 0.0f);
    Screenshot("08_cab_driving");
    Tap("GAME_BUTTON_CAMERA");
    FramesFor(2.0f);
    Screenshot("09_orbit");
    Tap("GAME_BUTTON_CAMERA");
    FramesFor(2.0f);
    Screenshot("10_fixed");
    Tap("GAME_BUTTON_CAMERA");
    EXPECT_EQ(GameController::Instance().GetCameraMode(), GameController::Cab);

    Tap("GAME_BUTTON_PAUSE");
    FramesFor(1.1f);
    ASSERT_STREQ(game->GetState().GetBuffer(), "PAUSE");
    Screenshot("11_pause");
    Tap("PAUSE_BUTTON_REPLAY");
    FramesFor(1.1f);
    ASSERT_STREQ(game->GetState().GetBuffer(), "REPLAY");
    Screenshot("12_replay");
    Tap("REPLAY_BUTTON_PREV");
    FramesFor(1.1f);
    Tap("PAUSE_BUTTON_RESUME");
    ASSERT_STREQ(game->GetState().GetBuffer(), "GAME");

    // The driver runs the timetable to its end: at most an hour of play.
    bool stopShown = false;
    for (int frame = 0; frame < static_cast<int>(3600.0f / GetParam().step); ++frame)
    {
        Frame();
        if (std::string(game->GetState().GetBuffer()) != "GAME")
            break;
        if (!stopShown && (GameController::Instance().GetScore()->flags & GameController::StationStop) != 0)
        {
            FramesFor(1.0f);  // the message slides in
            Screenshot("13_station_stop");
            stopShown = true;
        }
    }
    ASSERT_STREQ(game->GetState().GetBuffer(), "COMPLETE");
    EXPECT_FALSE(GameController::Instance().IsRunning());
    FramesFor(1.1f);
    Screenshot("14_complete");
    const int score = GameController::Instance().GetScore()->points;
    EXPECT_STREQ(FindControl(*game, "COMPLETE_SCORE")->GetText(), std::to_string(score).c_str());
    std::printf("Final score: %d\n", score);

    Tap("COMPLETE_BUTTON_MENU");
    FramesFor(0.1f);
    EXPECT_EQ(TopClass(), "MenuDialog");
}

const SPlay kPlays[] = {
    {"valley_line", 1.0f / 60.0f, "LANGUAGE_BUTTON_ENG"},
    {"sample_bve", 1.0f / 30.0f, "LANGUAGE_BUTTON_GER"},
    {"valley_line", 1.0f / 30.0f, "LANGUAGE_BUTTON_KOR"},
};

INSTANTIATE_TEST_SUITE_P(Samples, PlayWholeGame, testing::ValuesIn(kPlays),
                         [](const testing::TestParamInfo<SPlay>& info) {
                             return std::string(info.param.package) + "_" + (info.param.language + 16);
                         });

} // namespace
