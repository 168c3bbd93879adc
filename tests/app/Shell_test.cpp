// The desktop shell's own rules: the command line, the touch script, the
// window's size, the device name, and the frame source with the lifecycle.
#include "app/RailuxApp.h"
#include "app/ShellFolders.h"
#include "app/ShellOptions.h"
#include "app/TouchScript.h"
#include "app/VisAppDelegate.h"
#include "engine/app/VAppBase.h"
#include "engine/app/VTimer.h"
#include "engine/app/VisionApp_cl.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VWindowBase.h"
#include "gui/GUIManager.h"
#include "engine/scene/VisWorld.h"
#include "sim/GameController.h"
#include "support/DriverLeaksIgnored.h"
#include "support/WorldReset.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Takes the list by value because it puts the program's name in front before handing it on, so the
// callers write down just the options. No null follows the last argument, unlike in a real argv,
// so the parser has to stop at the count it is given.
bool Parse(std::vector<const char*> arguments, ShellOptions& options, std::string& error)
{
    // The parser expects the program's name at index 0, as main gets it: {"--frames", "0"} goes in
    // as three arguments.
    arguments.insert(arguments.begin(), "railux2");
    return ParseShellOptions(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(ShellOptions, TakesEveryOption)
{
    ShellOptions options;
    std::string error;
    // The run is 120 frames long, so both screenshots, at 3 and at 90, fall inside it; a later one
    // would make the whole line fail. "90=b=c.png" is split at its first equals sign, which leaves
    // the second one in the file's name.
    ASSERT_TRUE(Parse({"--headless", "--frames", "120", "--fixed-step", "0.02", "--input", "demo.txt",
                       "--screenshot-at", "3=a.png", "--screenshot-at", "90=b=c.png", "--data", "/d",
                       "--documents", "/docs", "--window", "1280x720", "--fullscreen"},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    EXPECT_FLOAT_EQ(options.fixedStep, 0.02f);
    EXPECT_EQ(options.inputFile, "demo.txt");
    EXPECT_STREQ(options.ScreenshotAt(3), "a.png");
    EXPECT_STREQ(options.ScreenshotAt(90), "b=c.png");
    // A frame nobody asked a picture of gives null, not an empty name.
    EXPECT_EQ(options.ScreenshotAt(4), nullptr);
    EXPECT_EQ(options.dataDir, "/d");
    EXPECT_EQ(options.documentsDir, "/docs");
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_TRUE(options.fullscreen);
}

TEST(ShellOptions, RefusesBadCommandLines)
{
    // Each row has to fail by itself. "3x" starts with a good number, so the whole word must be
    // read as one; "nan" and "inf" are numbers to the C library's float parsing and need a check
    // of their own. The rows for frame 6 of 5 and 61 of 60 show that screenshots are held against
    // the run's length once every option is read, since either option may come first.
    const std::vector<std::vector<const char*>> rows = {
        {"--frame", "3"},                               // unknown option
        {"--frames"},                                   // missing value
        {"--frames", "0"}, {"--frames", "-2"}, {"--frames", "3x"},
        {"--fixed-step", "0"}, {"--fixed-step", "nan"}, {"--fixed-step", "inf"},
        {"--screenshot-at", "0=a.png"}, {"--screenshot-at", "3"}, {"--screenshot-at", "3="},
        {"--window", "1280"}, {"--window", "0x720"}, {"--window", "1280x-1"}, {"--window", "99999x720"},
        {"--input", ""}, {"--data", ""},
        // A frame the run never reaches, in either order.
        {"--frames", "5", "--screenshot-at", "6=a.png"}, {"--screenshot-at", "61=a.png", "--frames", "60"},
    };
    for (const auto& row : rows)
    {
        // The row with the bare "--frames" has no second word, hence the size check before row[1].
        SCOPED_TRACE(row[0] + std::string(row.size() > 1 ? std::string(" ") + row[1] : ""));
        // Fresh for every row, so that nothing an earlier row set can make a later one pass or
        // fail.
        ShellOptions options;
        std::string error;
        EXPECT_FALSE(Parse(row, options, error));
        EXPECT_FALSE(error.empty());
    }
}

// The counterpart of the refused rows: with --frames 5, a picture at 5 is taken and one at 6 is
// refused. As 0 is refused too, frames count from 1 up to and including N.
TEST(ShellOptions, TakesTheLastFrameAsScreenshotAndAnyWithoutAnEnd)
{
    const std::vector<std::vector<const char*>> rows = {
        {"--frames", "5", "--screenshot-at", "5=a.png"},
        {"--screenshot-at", "90000=a.png"},  // no --frames: the run goes on until the game ends
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row[0]);
        ShellOptions options;
        std::string error;
        EXPECT_TRUE(Parse(row, options, error)) << error;
    }
}

TEST(ShellOptions, HelpEndsTheReadingAndNamesEveryOption)
{
    ShellOptions options;
    std::string error;
    // "--no-such-option" would be refused if it were read, so success here proves that the parser
    // stops at --help.
    ASSERT_TRUE(Parse({"--frames", "3", "--help", "--no-such-option"}, options, error)) << error;
    EXPECT_TRUE(options.help);
    // The search below wants two spaces before each option and one after it, so a change to the
    // help text's layout fails this test just as a forgotten option does.
    const std::string help = ShellOptionsHelp();
    for (const char* option : {"--help", "--window WxH", "--fullscreen", "--data DIR", "--documents DIR",
                               "--headless", "--frames N", "--fixed-step S", "--input FILE",
                               "--screenshot-at N=FILE"})
        EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos) << option << "\n" << help;
    EXPECT_NE(help.find("Final score: N"), std::string::npos) << help;
}

TEST(TouchScript, ReadsTimedPressesMovesAndReleases)
{
    CTouchScript script;
    std::string error;
    // Six lines give four events: the comment line and the blank line yield none, and the text
    // after "# centre" begins is dropped from its line. Two events may share a time, as both at
    // 0.5 do; only going back is refused.
    ASSERT_TRUE(script.Parse("# a tap\n"
                             "\n"
                             "0.5 press 0 960 540   # centre\n"
                             "0.5 move 0 970.5 545\n"
                             "1 release 0\n"
                             "2 press 9 0 1080\n",
                             error))
        << error;
    const std::vector<STouchEvent>& events = script.GetEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, STouchEvent::Press);
    EXPECT_FLOAT_EQ(events[0].time, 0.5f);
    EXPECT_FLOAT_EQ(events[1].x, 970.5f);
    EXPECT_EQ(events[2].kind, STouchEvent::Release);
    // 9 is the highest slot: the table of bad lines has 10 refused.
    EXPECT_EQ(events[3].slot, 9);
    EXPECT_FLOAT_EQ(events[3].y, 1080.0f);

    // Events are handed out once, as their time comes.
    script.ApplyDue(0.4f, 1920, 1080);
    // The first event is due at 0.5 s, so the call for 0.4 s must leave it waiting.
    EXPECT_FALSE(script.IsFinished());
    // One late call catches up on everything due: the last event is at 2 s, so at 5 s none is
    // left.
    script.ApplyDue(5.0f, 1920, 1080);
    EXPECT_TRUE(script.IsFinished());
}

TEST(TouchScript, RefusesBadLinesWithTheirNumber)
{
    struct Row
    {
        const char* text;
        const char* where;  // expected start of the error
    };
    const Row rows[] = {
        {"press 0 1 2\n", "line 1:"},                // no time
        {"1 press 0 1 2\n0.5 release 0\n", "line 2:"},  // time goes back
        {"1 tap 0 1 2\n", "line 1:"},
        {"1 press 0 1\n", "line 1:"},
        {"1 press 10 1 2\n", "line 1:"},             // slot out of range
        {"1 press -1 1 2\n", "line 1:"},
        {"1 release 0 4\n", "line 1:"},              // extra word
        {"1 move 0 nan 2\n", "line 1:"},
        {"1x press 0 1 2\n", "line 1:"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        CTouchScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(row.text, error));
        // rfind from position 0 can match only at the start, so this asks whether the error begins
        // with the line's number.
        EXPECT_EQ(error.rfind(row.where, 0), 0u) << error;
        // A failed parse keeps nothing, not even the good lines before the bad one: the second
        // row's press at 1 s is valid, yet the list stays empty.
        EXPECT_TRUE(script.GetEvents().empty());
    }
}

// Scripts come from regular files of at most kMaxBytes: a device such as
// /dev/zero never ends and a folder is no script.
TEST(TouchScript, LoadsOnlyRegularFilesOfBoundedSize)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("railux_script_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string comment = "# " + std::string(98, '-') + "\n";  // 100 bytes
    // Writes a file of exactly the given size that is a valid script without events: whole comment
    // lines as long as they fit, then newlines for the rest. With nothing in it to refuse, the
    // size alone decides whether it loads.
    auto writeScript = [&](const char* name, std::size_t bytes) {
        std::string text;
        while (text.size() + comment.size() <= bytes)
            text += comment;
        text += std::string(bytes - text.size(), '\n');
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is given out for loading.
        std::ofstream((folder / name).string(), std::ios::binary) << text;
        return (folder / name).string();
    };
    // The limit is inclusive: kMaxBytes still loads and one byte more does not.
    const std::string atBound = writeScript("at-bound.touch", CTouchScript::kMaxBytes);
    const std::string pastBound = writeScript("past-bound.touch", CTouchScript::kMaxBytes + 1);
    struct Row
    {
        std::string path;
        const char* reason;  // part of the error; null: loads
    };
    const Row rows[] = {
        {folder.string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {(folder / "missing.touch").string(), "cannot read"},
        {pastBound, "longer than 4194304 bytes"},
        {atBound, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.path);
        CTouchScript script;
        std::string error;
        // Checks both outcomes at once: Load has to return true exactly for the row without a
        // reason.
        EXPECT_EQ(script.Load(row.path.c_str(), error), row.reason == nullptr);
        if (row.reason != nullptr)
        {
            EXPECT_NE(error.find(row.reason), std::string::npos) << error;
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(ShellWindow, FitsTheDisplayAtSixteenToNine)
{
    struct Row
    {
        int displayWidth, displayHeight;  // usable area
        int width, height;                // expected window
    };
    // The width is found first and the height is then worked out from it, each rounded down. For
    // 1920x1040 the width is 1848, and 1848 * 9 / 16 = 1039.5 gives 1039, one less than the
    // display has. The last row shows that the minimum wins even over a display smaller than it.
    const Row rows[] = {
        {3840, 2160, 1920, 1080},  // room to spare: the default size
        {1920, 1040, 1848, 1039},  // a panel takes height: 1040 * 16 / 9 = 1848
        {1366, 768, 1365, 767},    // 768 * 16 / 9 = 1365
        {1024, 1280, 1024, 576},   // portrait: width decides
        {4, 4, 16, 9},             // never below 16 x 9
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.displayWidth << "x" << row.displayHeight);
        // FitSize reads the wanted size from these two and writes the result back into them, so
        // they have to start from the default again for each row.
        int width = 1920, height = 1080;
        VPlatformWindow::FitSize(row.displayWidth, row.displayHeight, width, height);
        EXPECT_EQ(width, row.width);
        EXPECT_EQ(height, row.height);
    }
}

TEST(ShellDevice, NameReachesTheEngineAsAtMost255Bytes)
{
    const std::string long300(300, 'n');
    const std::string exact255(255, 'e');
    // The first two rows point into long300 and exact255, which must therefore live as long as the
    // table.
    const std::pair<const char*, std::string> rows[] = {
        {long300.c_str(), std::string(255, 'n')},
        {exact255.c_str(), exact255},
        {"railyard", "railyard"},
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& [name, expected] : rows)
    {
        char out[256];
        // Filled with a visible letter so that a missing end mark shows: the string read back
        // would run on into the x's. Of the 256 bytes, 255 are left for the name, which is why 300
        // letters are cut to 255.
        std::memset(out, 'x', sizeof(out));
        SetDeviceName(out, name);
        EXPECT_EQ(std::string(out), expected);
    }
}

TEST(ShellFolders, FindsTheBundleGivenInstalledOrInTheBuildTree)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("railux_folders_" + std::to_string(getpid()));
    // The marker file is what makes a folder a bundle here; its parents are created because the
    // marker may lie in a subfolder.
    auto makeBundle = [](const std::filesystem::path& folder) {
        std::filesystem::create_directories((folder / kBundleMarker).parent_path());
        std::ofstream((folder / kBundleMarker).string()) << "<resources/>\n";
    };
    // The bin folder has to exist although it stays empty: the path searched goes through it as
    // "bin/../share/railux2", which the system cannot follow otherwise.
    std::filesystem::create_directories(root / "prefix/bin");
    makeBundle(root / "prefix/share/railux2");
    makeBundle(root / "build/bundle");
    // A "Data" folder alone is no bundle: the build tree's is taken instead.
    std::filesystem::create_directories(root / "mixed/share/railux2/Data");
    makeBundle(root / "mixed/bin/bundle");
    const std::string installedBin = (root / "prefix/bin").string();
    // A folder given by the user is returned as it stands; the test never creates "/given".
    EXPECT_EQ(FindBundleFolder("/given", installedBin), "/given");
    // The path comes back with its "/.." in place, so the comparison is with the joined text and
    // not with a tidied path.
    EXPECT_EQ(FindBundleFolder("", installedBin), installedBin + "/../share/railux2");
    EXPECT_EQ(FindBundleFolder("", (root / "build").string()), (root / "build/bundle").string());
    EXPECT_EQ(FindBundleFolder("", (root / "mixed/bin").string()), (root / "mixed/bin/bundle").string());
    std::filesystem::remove_all(root);
}

// The frame source and the lifecycle on a started engine without a window.
class ShellLifecycle : public testing::Test
{
protected:
    // A skip returns before the delegate is launched, but the test framework still calls TearDown.
    // WillTerminate must therefore cope with a delegate that never started, and appData is then
    // still empty.
    void SetUp() override
    {
        const std::filesystem::path bundle = RAILUX_BUNDLE_DIR;
        if (!std::filesystem::exists(bundle / "Data"))
            GTEST_SKIP() << "the bundle is not built";
        appData = std::filesystem::temp_directory_path() / ("railux_life_" + std::to_string(getpid()));
        VAppStartupSettings settings;
        settings.bundleDir = bundle.string();
        settings.appDataDir = appData.string();
        settings.openWindow = false;
        // Each frame counts as 0.1 s whatever the machine's speed, which the time checks below
        // rely on.
        settings.fixedStep = 0.1f;
        ASSERT_TRUE(delegate.DidFinishLaunching(settings));
    }
    void TearDown() override
    {
        // The engine is shut down before its data folder is removed, so it never runs without the
        // folder it was given.
        delegate.WillTerminate();
        std::filesystem::remove_all(appData);
    }

    // The de-initialisation is the last step before the process ends: the
    // GUI's clean-up and the GUI manager forget what they held instead of
    // freeing it, which leak checking would report.
    DriverLeaksIgnored endOfProcess;
    // Members are destroyed in reverse order: the delegate first, then this, and the leak guard
    // declared above last, so that it covers both.
    FreshWorld world;
    VisAppDelegate delegate;
    std::filesystem::path appData;
};

TEST_F(ShellLifecycle, SecondStartMakesNoSecondFrameSource)
{
    VisViewController& view = delegate.GetViewController();
    // The count is shared by all view controllers, so the test compares with the value found here
    // instead of assuming zero.
    const int before = VisViewController::GetLiveFrameSources();
    view.StartAnimation();
    view.StartAnimation();
    EXPECT_TRUE(view.IsAnimating());
    EXPECT_EQ(VisViewController::GetLiveFrameSources(), before + 1);
    // An interval below one frame makes no sense, so 0 is raised to 1.
    view.SetAnimationFrameInterval(0);
    EXPECT_EQ(view.GetAnimationFrameInterval(), 1);
    view.SetAnimationFrameInterval(2);
    EXPECT_EQ(view.GetAnimationFrameInterval(), 2);
    // Changing the interval while frames are running must not leave the old source alive beside a
    // new one.
    EXPECT_EQ(VisViewController::GetLiveFrameSources(), before + 1);
    view.StopAnimation();
    // The second stop must change nothing; if it counted down again, the total would end below its
    // starting value.
    view.StopAnimation();
    EXPECT_FALSE(view.IsAnimating());
    EXPECT_EQ(VisViewController::GetLiveFrameSources(), before);
}

TEST_F(ShellLifecycle, MinimisedStopsFramesAndTimeRestoredGoesOn)
{
    VisViewController& view = delegate.GetViewController();
    IVTimer* timer = Vision::GetTimer();
    view.StartAnimation();
    // One frame runs first, so that the time noted next is that of a running game.
    ASSERT_TRUE(view.RunApp(false, nullptr));
    const float before = timer->GetTime();

    delegate.OnHidden();
    EXPECT_FALSE(view.IsAnimating());
    EXPECT_TRUE(VAppBase::Instance().IsInBackground());
    timer->AdvanceManualClock(30.0);  // half a minute in the background
    // True means "carry on", not "a frame was run": the unchanged time on the next line shows that
    // none was.
    EXPECT_TRUE(view.RunApp(false, nullptr));  // no frame runs there
    EXPECT_FLOAT_EQ(timer->GetTime(), before);

    delegate.OnShown();
    EXPECT_TRUE(view.IsAnimating());
    ASSERT_TRUE(view.RunApp(false, nullptr));
    // The time spent minimised is not handed over: one frame of 0.1 s.
    EXPECT_FLOAT_EQ(timer->GetTimeDiff(), 0.1f);
    // The clock goes on from where it stopped, to before + 0.1 and not to before + 30.1.
    EXPECT_NEAR(timer->GetTime(), before + 0.1f, 1e-5f);
}

// A resize lays the open dialog out for the new size, as a rotation does on
// a phone: the launch dialog's buttons scale with the height.
TEST_F(ShellLifecycle, ResizeLaysTheOpenDialogOutAgain)
{
    VGUIMainContext* context = GUIManager::Instance().GetContext();
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(context->GetOpenDialogCount(), 1);
    const int button = VGUIManager::GetID("LANGUAGE_BUTTON_ENG");
    // Looks the button up again on each call, so no pointer is held across a resize. A missing
    // button gives -1, which fails the comparison instead of crashing the test.
    auto buttonSize = [&] {
        const VWindowBase* item = context->GetOpenDialog(0)->Items().FindItemById(button);
        return item != nullptr ? item->GetSize() : hkvVec2(-1.0f, -1.0f);
    };
    delegate.OnResized(1920, 1080);
    EXPECT_FLOAT_EQ(buttonSize().x, 600.0f);
    delegate.OnResized(960, 540);
    EXPECT_EQ(VGUIManager::GlobalManager().GetScreenWidth(), 960);
    // Half the height gives half the size: 600 at 1080 becomes 300 at 540.
    EXPECT_FLOAT_EQ(buttonSize().x, 300.0f);
    EXPECT_FLOAT_EQ(buttonSize().y, 50.0f);
}

TEST_F(ShellLifecycle, QuitRequestStopsTheFrameSource)
{
    VisViewController& view = delegate.GetViewController();
    view.StartAnimation();
    Vision::GetApplication()->Quit();
    // The frame call itself notices the request: it returns false and stops the source, without
    // StopAnimation being called here.
    EXPECT_FALSE(view.RunApp(false, nullptr));
    EXPECT_FALSE(view.IsAnimating());
}

TEST_F(ShellLifecycle, CloseRequestAsksToTerminate)
{
    EXPECT_FALSE(delegate.IsTerminateRequested());
    // Closing the window is checked here as a request that can be read back; the shutdown itself
    // is left to TearDown.
    delegate.OnCloseRequested();
    EXPECT_TRUE(delegate.IsTerminateRequested());
}
}  // namespace
