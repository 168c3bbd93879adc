// From process start to the first drawn frame of the launch dialog: the
// game's executable started headless, drawing frame 1 into a PNG and ending
// right after it (the PNG's encoding is counted too). The launch logos' own
// fixed timing lies after that frame, so it is not counted. Aim: under
// 300 ms. For comparison, the same start with the first frame not drawn
// (a headless frame without a screenshot skips the drawing).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace
{
void StartGame(benchmark::State& state, bool draw)
{
    const std::filesystem::path bundle = RAILUX_BUNDLE_DIR;
    const std::filesystem::path game = bundle.parent_path() / "railux2";
    if (!std::filesystem::exists(game))
    {
        state.SkipWithError("the game is not built");
        return;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("railux_startup_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setenv("XDG_DATA_HOME", (folder / "appdata").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::string shot = "1=" + (folder / "first.png").string();
    std::vector<std::string> arguments = {game.string(), "--headless", "--data", bundle.string(), "--frames", "1"};
    if (draw)
    {
        arguments.push_back("--screenshot-at");
        arguments.push_back(shot);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("the game did not run to its first frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::filesystem::remove_all(folder);
}
void StartToFirstDrawnFrame(benchmark::State& state) { StartGame(state, true); }
void StartToFirstFrameUndrawn(benchmark::State& state) { StartGame(state, false); }
BENCHMARK(StartToFirstDrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartToFirstFrameUndrawn)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
