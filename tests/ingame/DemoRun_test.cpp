// The headless demo of tools/run-game.sh as CI runs it: for each game of
// tools/demo/games.txt the game's own executable plays the scripted first
// start, picks the game's map package and plays the in-game part through
// every screen; each game must reach its completion panel, which the run
// tells with one "Final score: N" line, and write the panel's screenshot.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::filesystem::path kBundle = RAILUX_BUNDLE_DIR;
const std::filesystem::path kGame = kBundle.parent_path() / "railux2";
const std::filesystem::path kDemo = std::filesystem::path(RAILUX_SOURCE_DIR) / "tools/demo";
const std::filesystem::path kMaps = kBundle / "Data/Vision/Samples/Engine/Railux1.2/Maps";
// first-start.touch's tap on the map list; a game's line puts its own item's y in.
const char kMapTap[] = "15.1 press 0 600 368";

struct SDemoGame
{
    std::string package;  // map package, without ".zip"
    int itemY;            // y of its item in the menu's map list, script coordinates
    int frames;           // the run's length
};

void PrintTo(const SDemoGame& game, std::ostream* out)
{
    *out << game.package;
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The lines of games.txt; a missing file gives none, which the test reports.
std::vector<SDemoGame> ReadDemoGames()
{
    std::vector<SDemoGame> games;
    std::istringstream lines(ReadText(kDemo / "games.txt"));
    for (std::string line; std::getline(lines, line);)
    {
        SDemoGame game;
        std::istringstream words(line);
        if (line.empty() || line[0] == '#' || !(words >> game.package >> game.itemY >> game.frames))
            continue;
        games.push_back(game);
    }
    return games;
}

// first-start.touch with the game's map tap, then in-game.touch.
std::string PlayScript(const SDemoGame& game)
{
    std::string script = ReadText(kDemo / "first-start.touch");
    const std::size_t tap = script.find(kMapTap);
    if (tap != std::string::npos)
        script.replace(tap, sizeof(kMapTap) - 1, "15.1 press 0 600 " + std::to_string(game.itemY));
    return script + ReadText(kDemo / "in-game.touch");
}

int CountLinesStartingWith(const std::string& text, const std::string& start)
{
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}

class DemoRun : public testing::TestWithParam<SDemoGame>
{
};

TEST(DemoGames, TheDemoHasItsGames)
{
    const std::vector<SDemoGame> games = ReadDemoGames();
    ASSERT_EQ(games.size(), 2u);
    ASSERT_NE(ReadText(kDemo / "first-start.touch").find(kMapTap), std::string::npos);
}

TEST_P(DemoRun, PlaysTheGameToItsCompletionPanel)
{
    const SDemoGame& game = GetParam();
    if (!std::filesystem::exists(kGame) || !std::filesystem::exists(kMaps / (game.package + ".zip")))
        GTEST_SKIP() << "the game or its map packages are not built";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("railux_demo_" + game.package + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "play.touch") << PlayScript(game);
    const std::filesystem::path complete = folder / "complete.png";
    const std::string command = "XDG_DATA_HOME='" + (folder / "appdata").string() + "' XDG_CACHE_HOME='" +
                                (folder / "cache").string() + "' '" + kGame.string() + "' --headless --data '" +
                                kBundle.string() + "' --window 960x540 --fixed-step 0.0166667 --frames " +
                                std::to_string(game.frames) + " --input '" + (folder / "play.touch").string() +
                                "' --screenshot-at " + std::to_string(game.frames - 10) + "='" + complete.string() +
                                "' > '" + (folder / "output.txt").string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    const std::string output = ReadText(folder / "output.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // One game played, one completion panel reached.
    EXPECT_EQ(CountLinesStartingWith(output, "Final score: "), 1) << output;
    EXPECT_TRUE(std::filesystem::exists(complete));
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoRun, testing::ValuesIn(ReadDemoGames()),
                         [](const testing::TestParamInfo<SDemoGame>& info) { return info.param.package; });
} // namespace
