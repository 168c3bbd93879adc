// The game's own executable started headless, as CI and tools/run-game.sh
// start it: a scripted run through the launch dialog writes its frames, and
// the installed game starts from its prefix without --data.
#include "ChildEnd.h"
#include "engine/scene/VTextureObject.h"
#include "engine/scene/VisWorld.h"
#include "engine/scene/VisionTextureManager.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Starts the built game as a child process through the shell and judges it from outside, by its
// exit code, its captured output and the files it leaves. The fixture gives a test one temporary
// folder for settings, cache, output and screenshots. Run writes output.txt there, Output reads it
// back, and ShareOfOtherColours decodes a screenshot in the test's own process. A second Run in
// the same test overwrites output.txt, so Output has to be read before it.
const std::filesystem::path kBuild = std::filesystem::path(RAILUX_BUNDLE_DIR).parent_path();
const std::filesystem::path kGame = kBuild / "railux2";
const std::filesystem::path kBundle = RAILUX_BUNDLE_DIR;
const std::filesystem::path kLaunchDialog = kBundle / "Data/Vision/Samples/Engine/Railux1.2/GUI/Launch.xml";

class HeadlessRun : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(kGame) || !std::filesystem::exists(kBundle / "Data"))
            GTEST_SKIP() << "the game or its bundle is not built";
        // The process id keeps test programs that run side by side apart. Tests within one process
        // get the same name, so TearDown has to remove the folder for the next one to start empty.
        folder = std::filesystem::temp_directory_path() / ("railux_headless_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        Vision::DeInitWorld();
        std::filesystem::remove_all(folder);
    }

    // Runs a program with a fresh writable folder (and the environment
    // changes of env's words, as env(1) takes them); its exit code, or -1.
    int Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
            const std::string& env = "")
    {
        std::string command = "env " + env + " XDG_DATA_HOME='" + (folder / "appdata").string() +
                              "' XDG_CACHE_HOME='" + (folder / "cache").string() + "' '" + program.string() + "'";
        for (const std::string& argument : arguments)
            command += " '" + argument + "'";
        command += " > '" + (folder / "output.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Output() const
    {
        std::ifstream file(folder / "output.txt");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // Share of the frame's pixels that differ from its top-left one, 0 to 1.
    static double ShareOfOtherColours(const std::filesystem::path& png)
    {
        std::ifstream file(png, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
        VTextureObject* texture = VisionTextureManager::Load2DTextureFromMemory("", bytes.data(), bytes.size(), 0);
        // A share is at least 0, so -1 fails the callers' EXPECT_GT just as a blank frame does.
        if (texture == nullptr || texture->GetPixels().size() < 4)
            return -1.0;
        const std::vector<std::uint8_t>& pixels = texture->GetPixels();
        std::size_t other = 0;
        // Four bytes make a pixel and the fourth is not compared. Against a corner of 10, 10, 10
        // the colour 18, 18, 18 differs by 24 and does not count, while 19, 18, 18 differs by 25
        // and does.
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
            if (std::abs(pixels[i] - pixels[0]) + std::abs(pixels[i + 1] - pixels[1]) + std::abs(pixels[i + 2] - pixels[2]) > 24)
                ++other;
        return static_cast<double>(other) / static_cast<double>(pixels.size() / 4);
    }

    // A copy of the bundle whose GUI file name holds content instead (no
    // file for null).
    std::filesystem::path DamagedBundle(const char* name, const char* content) const
    {
        const std::filesystem::path copy = folder / "bundle";
        std::filesystem::copy(kBundle, copy, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = copy / "Data/Vision/Samples/Engine/Railux1.2/GUI" / name;
        std::filesystem::remove(file);
        if (content != nullptr)
            std::ofstream(file, std::ios::binary) << content;
        return copy;
    }

    std::filesystem::path folder;
};

// The demo's first start: the logos, then English tapped on the language
// panel, which saves the choice and opens the menu.
TEST_F(HeadlessRun, ScriptedRunClicksThroughTheLaunchDialog)
{
    if (!std::filesystem::exists(kLaunchDialog))
        GTEST_SKIP() << "the bundle has no GUI\\Launch.xml";
    const std::filesystem::path logo = folder / "logo.png";
    const std::filesystem::path menu = folder / "menu.png";
    ASSERT_EQ(Run(kGame, {"--headless", "--data", kBundle.string(), "--window", "960x540", "--fixed-step",
                          "0.0166667", "--frames", "541", "--input",
                          std::string(RAILUX_SOURCE_DIR) + "/tools/demo/first-start.touch", "--screenshot-at",
                          "60=" + logo.string(), "--screenshot-at", "540=" + menu.string()}),
              0)
        << Output();
    // The run never left the menu: no game, so no score.
    EXPECT_EQ(Output().find("Final score"), std::string::npos) << Output();
    EXPECT_GT(ShareOfOtherColours(logo), 0.005) << "the logo's frame is blank";
    EXPECT_GT(ShareOfOtherColours(menu), 0.005) << "the menu's frame is blank";
    // The tap reached the language panel: the choice was saved (12 bytes, English).
    const std::filesystem::path settings = folder / "appdata/railux2/Settings.dat";
    ASSERT_TRUE(std::filesystem::exists(settings)) << Output();
    std::ifstream file(settings, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(bytes[0], 0);
}

// The start-up reads "GUI\System.xml" and opens "GUI\Launch.xml": either one
// broken, the game does not start and says which file is wrong and how.
TEST_F(HeadlessRun, ABrokenStartUpFileEndsTheStartWithItsName)
{
    struct SRow
    {
        const char* file;
        const char* content;   // null: the file is missing
        const char* expected;  // the report on standard error
    };
    const SRow rows[] = {
        {"Launch.xml", "<dialog class=\"LaunchDialog\"><control class=", "GUI file 'GUI\\Launch.xml': not well-formed XML"},
        {"Launch.xml", nullptr, "GUI file 'GUI\\Launch.xml': the file does not exist"},
        {"Launch.xml", "<dialog class=\"NoDialog\"/>", "GUI file 'GUI\\Launch.xml': the dialog class 'NoDialog' is unknown"},
        {"System.xml", "<resources><font", "GUI file 'GUI\\System.xml': not well-formed XML"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.expected);
        std::filesystem::remove_all(folder / "bundle");
        const std::filesystem::path bundle = DamagedBundle(row.file, row.content);
        EXPECT_EQ(Run(kGame, {"--headless", "--data", bundle.string(), "--window", "320x180", "--frames", "30"}), 1);
        const std::string output = Output();
        EXPECT_NE(output.find(row.expected), std::string::npos) << output;
        EXPECT_NE(output.find("railux2: the game does not start"), std::string::npos) << output;
        EXPECT_EQ(output.find("Final score"), std::string::npos) << output;
    }
}

// A broken "GUI\Menu.xml" shows only when the launch dialog opens it, after
// the logos: the launch dialog stays, and a scripted run that ends there
// has failed.
TEST_F(HeadlessRun, AScriptedRunThatNeverLeavesTheLaunchDialogFails)
{
    const std::filesystem::path bundle = DamagedBundle("Menu.xml", "<dialog class=\"MenuDialog\"><control");
    EXPECT_EQ(Run(kGame, {"--headless", "--data", bundle.string(), "--window", "320x180", "--fixed-step", "0.0166667",
                          "--frames", "541", "--input",
                          std::string(RAILUX_SOURCE_DIR) + "/tools/demo/first-start.touch"}),
              1);
    const std::string output = Output();
    EXPECT_NE(output.find("GUI file 'GUI\\Menu.xml': not well-formed XML"), std::string::npos) << output;
    EXPECT_NE(output.find("GUI: 'GUI\\Menu.xml' cannot be shown; 'GUI\\Launch.xml' stays open"), std::string::npos)
        << output;
    EXPECT_NE(output.find("railux2: the run ended before 'GUI\\Menu.xml' could be shown"), std::string::npos) << output;
    EXPECT_EQ(output.find("Final score"), std::string::npos) << output;
    // The tap on English was taken: the choice was saved before the menu failed.
    EXPECT_TRUE(std::filesystem::exists(folder / "appdata/railux2/Settings.dat")) << output;
}

TEST_F(HeadlessRun, RefusesABadCommandLine)
{
    std::filesystem::create_directories(folder / "empty/Data");
    struct Row
    {
        std::vector<std::string> arguments;
        int code;             // the exit code
        const char* message;  // part of what the game prints
    };
    const Row rows[] = {
        {{"--frames", "none"}, 2, "--frames"},
        {{"--headless", "--data", (folder / "nothing").string(), "--frames", "1"}, 1, "nothing"},
        // A folder without the game's files is no better than none.
        {{"--headless", "--data", (folder / "empty").string(), "--frames", "1"}, 1, "empty"},
        {{"--headless", "--frames", "10", "--screenshot-at", "11=late.png"}, 2, "past the last frame"},
        {{"--headless", "--frames", "1", "--input", folder.string()}, 2, "not a regular file"},
        {{"--headless", "--frames", "1", "--input", "/dev/zero"}, 2, "not a regular file"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.arguments[0] + " " + row.arguments[1] + " " + row.arguments.back());
        EXPECT_EQ(Run(kGame, row.arguments), row.code) << Output();
        EXPECT_NE(Output().find(row.message), std::string::npos) << Output();
    }
}

// Without a display SDL draws into memory; a game started for a window then
// says that --headless is what runs it without one, and ends.
TEST_F(HeadlessRun, WithoutADisplayAWindowedStartAsksForHeadless)
{
    for (const char* driver : {"offscreen", "dummy"})
    {
        SCOPED_TRACE(driver);
        EXPECT_EQ(Run(kGame, {"--data", kBundle.string(), "--frames", "5"},
                      std::string("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=") + driver),
                  1)
            << Output();
        EXPECT_NE(Output().find("--headless"), std::string::npos) << Output();
    }
}

// A stop signal ends a running game by that signal (the shell then knows
// the run was stopped); the game is seen running by its first screenshot.
TEST_F(HeadlessRun, AStopSignalEndsTheRunByTheSignal)
{
    const std::filesystem::path shot = folder / "running.png";
    const std::string appData = "XDG_DATA_HOME=" + (folder / "appdata").string();
    const std::string cache = "XDG_CACHE_HOME=" + (folder / "cache").string();
    const std::string screenshot = "2=" + shot.string();
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.push_back(*variable);
    environment.push_back(const_cast<char*>(appData.c_str()));
    environment.push_back(const_cast<char*>(cache.c_str()));
    environment.push_back(nullptr);
    const pid_t game = fork();
    if (game == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        signal(SIGTERM, SIG_DFL);
        execle(kGame.c_str(), kGame.c_str(), "--headless", "--data", kBundle.c_str(), "--window", "320x180",
               "--screenshot-at", screenshot.c_str(), static_cast<char*>(nullptr), environment.data());
        _exit(127);
    }
    int status = 0;
    bool ended = false;
    for (int waited = 0; !ended && !std::filesystem::exists(shot) && waited < kChildHangGuardMs; waited += 10)
    {
        ended = waitpid(game, &status, WNOHANG) == game;
        usleep(10 * 1000);
    }
    ASSERT_FALSE(ended) << "the game ended by itself";
    kill(game, SIGTERM);
    ASSERT_TRUE(WaitForChildEnd(game, status)) << "the game went on after the signal";
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST_F(HeadlessRun, HelpListsTheOptionsAndEnds)
{
    EXPECT_EQ(Run(kGame, {"--help"}), 0);
    for (const char* option : {"--headless", "--frames N", "--input FILE", "--data DIR", "--screenshot-at N=FILE"})
        EXPECT_NE(Output().find(option), std::string::npos) << option << "\n" << Output();
}

TEST_F(HeadlessRun, InstalledGameStartsFromItsPrefix)
{
    const std::filesystem::path prefix = folder / "prefix";
    // The install log has its own file, so output.txt holds only what the game prints.
    const std::string install = "cmake --install '" + kBuild.string() + "' --prefix '" + prefix.string() + "' > '" +
                                (folder / "install.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(prefix / "share/applications/railux2.desktop"));
    EXPECT_TRUE(std::filesystem::exists(prefix / "share/icons/hicolor/scalable/apps/railux2.svg"));
    const std::filesystem::path shot = folder / "installed.png";
    // No --data: the bundle is found beside the executable.
    ASSERT_EQ(Run(prefix / "bin/railux2", {"--headless", "--window", "320x180", "--frames", "1", "--screenshot-at",
                                           "1=" + shot.string()}),
              0)
        << Output();
    EXPECT_TRUE(std::filesystem::exists(shot));
}
}  // namespace
