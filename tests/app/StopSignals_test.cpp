// Stop signals in child processes: each child installs the handler (with
// SDL's event loop started after it, as the game starts it), tells the
// parent it is ready, and then either never looks at the signal, as a main
// thread inside a load does, or ends the game itself as the frame loop does.
// Either way the child must end, killed by the signal. The parent only
// guards against a child that never ends; it times nothing.
#include "ChildEnd.h"
#include "app/StopSignals.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace
{
constexpr int kHangGuardMs = 10000;  // ms; the signal ends a child well within half a second

void WriteLine(int fd, const std::string& text)
{
    const std::string line = text + "\n";
    const ssize_t written = write(fd, line.data(), line.size());
    (void)written;
}

struct ChildEnd
{
    std::string output;  // what the child wrote
    int status = -1;     // waitpid's status; -1: hung and killed
};

// Runs body in a child whose standard output is a pipe to the parent; once
// the child wrote "ready", sends it signal and waits for its end.
ChildEnd SignalChild(int signal, void (*body)(int out))
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0)
    {
        close(fds[0]);
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that was stopped
        // The test itself may run with the stop signals ignored (a background job).
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    ChildEnd end;
    char buffer[256];
    for (ssize_t n; end.output.find("ready\n") == std::string::npos && (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        end.output.append(buffer, static_cast<std::size_t>(n));
    kill(child, signal);
    if (!WaitForChildEnd(child, end.status, kHangGuardMs))
        end.status = -1;
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        end.output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    return end;
}

void StartAsTheGameDoes()
{
    StopSignals::Install();
    // SDL's own handlers would only queue a quit event that a busy main thread never reads.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
}

void BusyForever(int out)
{
    StartAsTheGameDoes();
    WriteLine(out, "ready");
    for (std::atomic<unsigned> spin{0};;)
        spin.fetch_add(1, std::memory_order_relaxed);
}

void EndsTheGameItself(int out)
{
    StartAsTheGameDoes();
    WriteLine(out, "ready");
    for (;;)
    {
        if (const int signal = StopSignals::Received())
        {
            WriteLine(out, "seen " + std::to_string(signal));
            StopSignals::EndProcessBy(signal);
        }
        usleep(1000);
    }
}

class StopSignal : public testing::TestWithParam<int>
{
};

TEST_P(StopSignal, EndsAMainThreadThatNeverLooks)
{
    const ChildEnd end = SignalChild(GetParam(), &BusyForever);
    ASSERT_NE(end.status, -1) << "the child went on after the signal";
    ASSERT_TRUE(WIFSIGNALED(end.status)) << end.output;
    EXPECT_EQ(WTERMSIG(end.status), GetParam());
}

TEST_P(StopSignal, TheFrameLoopSeesItAndEndsByIt)
{
    const ChildEnd end = SignalChild(GetParam(), &EndsTheGameItself);
    ASSERT_NE(end.status, -1) << "the child went on after the signal";
    ASSERT_TRUE(WIFSIGNALED(end.status)) << end.output;
    EXPECT_EQ(WTERMSIG(end.status), GetParam());
    EXPECT_NE(end.output.find("seen " + std::to_string(GetParam()) + "\n"), std::string::npos) << end.output;
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "Interrupt" : "Terminate");
                         });

// A game started in the background of a shell inherits Ctrl-C as ignored and keeps it so.
TEST(StopSignalIgnored, AnInheritedIgnoreStaysIgnored)
{
    const pid_t child = fork();
    if (child == 0)
    {
        signal(SIGINT, SIG_IGN);
        StopSignals::Install();
        raise(SIGINT);
        _exit(StopSignals::Received() == 0 ? 7 : 8);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}
}  // namespace
