// The headless demo of tools/run-game.sh as CI runs it: the game's own
// executable plays the scripted first start and the in-game part over the
// sample map package Valley Line, through every screen to the completion
// panel, and ends with the run's score as its last line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
const std::filesystem::path kBundle = RAILUX_BUNDLE_DIR;
const std::filesystem::path kGame = kBundle.parent_path() / "railux2";
const std::filesystem::path kDemo = std::filesystem::path(RAILUX_SOURCE_DIR) / "tools/demo";

TEST(DemoRun, PlaysValleyLineToTheFinalScore)
{
    if (!std::filesystem::exists(kGame) ||
        !std::filesystem::exists(kBundle / "Data/Vision/Samples/Engine/Railux1.2/Maps/valley_line.zip"))
        GTEST_SKIP() << "the game or its map packages are not built";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("railux_demo_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        // The walk of first-start.touch picks Valley Line; in-game.touch follows it.
        std::ofstream script(folder / "play.touch");
        for (const char* part : {"first-start.touch", "in-game.touch"})
        {
            std::ifstream in(kDemo / part);
            script << in.rdbuf();
        }
    }
    const std::filesystem::path complete = folder / "complete.png";
    const std::string command = "XDG_DATA_HOME='" + (folder / "appdata").string() + "' XDG_CACHE_HOME='" +
                                (folder / "cache").string() + "' '" + kGame.string() + "' --headless --data '" +
                                kBundle.string() + "' --window 960x540 --fixed-step 0.0166667 --frames 66000" +
                                " --input '" + (folder / "play.touch").string() + "' --screenshot-at 65990='" +
                                complete.string() + "' > '" + (folder / "output.txt").string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream file(folder / "output.txt");
    const std::string output((std::istreambuf_iterator<char>(file)), {});
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    const std::size_t last = output.rfind("Final score: ");
    ASSERT_NE(last, std::string::npos) << output;
    EXPECT_EQ(output.find('\n', last), output.size() - 1) << "the score is not the last line: " << output;
    EXPECT_TRUE(std::filesystem::exists(complete));
    std::filesystem::remove_all(folder);
}
} // namespace
