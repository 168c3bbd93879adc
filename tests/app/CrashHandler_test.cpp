// The crash handler in child processes: each child installs it, fails in one
// way and must write the report to standard output, run the emergency
// shutdown exactly once and end with status 255. The children have no
// display, so no message box holds them up.
#include "app/CrashReport.h"
#include "app/UncaughtExceptionHandler.h"

#include <gtest/gtest.h>

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

namespace
{
const char kShutdownMarker[] = "EMERGENCY SHUTDOWN\n";

void WriteShutdownMarker()
{
    const ssize_t written = write(STDOUT_FILENO, kShutdownMarker, sizeof(kShutdownMarker) - 1);
    (void)written;
}

struct ChildResult
{
    std::string output;  // everything the child wrote to standard output
    int status = -1;     // waitpid's status
};

// An exception leaving this ends in std::terminate, as one leaving the game
// would; the test framework's own catch never sees it.
void FailUncaught(void (*fail)()) noexcept
{
    fail();
}

// Runs fail in a child with the handler installed.
ChildResult RunFailingChild(void (*fail)())
{
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    if (child == 0)
    {
        close(pipeFds[0]);
        dup2(pipeFds[1], STDOUT_FILENO);
        InstallUncaughtExceptionHandler();
        SetCrashShutdown(&WriteShutdownMarker);
        FailUncaught(fail);
        _exit(0);  // not reached when the handler works
    }
    close(pipeFds[1]);
    ChildResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof(buffer))) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    waitpid(child, &result.status, 0);
    return result;
}

int CountOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The call-stack lines of a report: those after the addresses key.
int CountStackLines(const std::string& output)
{
    const std::string key = "UncaughtExceptionHandlerAddressesKey =\n";
    const std::size_t at = output.find(key);
    if (at == std::string::npos)
        return -1;
    const std::string rest = output.substr(at + key.size());
    return CountOccurrences(rest, "\n") - CountOccurrences(rest, kShutdownMarker);
}

volatile int gDepthLimit = 1 << 30;  // never reached: the stack runs out first

__attribute__((noinline)) int RecurseDeeply(int depth)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth >= gDepthLimit)
        return frame[0];
    return RecurseDeeply(depth + 1) + frame[0];
}

struct FailureCase
{
    const char* name;
    void (*fail)();
    std::string reason;       // the report's first line after "--- FATAL ERROR: "
    const char* signalLine;   // null for an exception
};

void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class CrashHandlerChild : public testing::TestWithParam<FailureCase>
{
};

TEST_P(CrashHandlerChild, ReportsShutsDownOnceAndEndsWith255)
{
    const FailureCase& failure = GetParam();
    const ChildResult result = RunFailingChild(failure.fail);
    SCOPED_TRACE(result.output);
    ASSERT_TRUE(WIFEXITED(result.status)) << "the child ended by a signal";
    EXPECT_EQ(WEXITSTATUS(result.status), 255);
    EXPECT_NE(result.output.find("--- FATAL ERROR: " + failure.reason + "\n"), std::string::npos);
    if (failure.signalLine != nullptr)
        EXPECT_NE(result.output.find(failure.signalLine), std::string::npos);
    else
        EXPECT_EQ(result.output.find("UncaughtExceptionHandlerSignalKey"), std::string::npos);
    const int lines = CountStackLines(result.output);
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, UncaughtExceptionHandler::kMaxLines);
    EXPECT_EQ(CountOccurrences(result.output, kShutdownMarker), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CrashHandlerChild,
    testing::Values(
        FailureCase{"FloatingPointSignal", [] { raise(SIGFPE); }, std::string("Signal: ") + strsignal(SIGFPE),
                    "UncaughtExceptionHandlerSignalKey = 8\n"},
        FailureCase{"Abort", [] { abort(); }, std::string("Signal: ") + strsignal(SIGABRT),
                    "UncaughtExceptionHandlerSignalKey = 6\n"},
        // Sent to the process, not to a thread: it must not land on a reporting thread.
        FailureCase{"SentToTheProcess", [] { kill(getpid(), SIGSEGV); pause(); },
                    std::string("Signal: ") + strsignal(SIGSEGV), "UncaughtExceptionHandlerSignalKey = 11\n"},
        FailureCase{"StackOverflow", [] { RecurseDeeply(0); }, std::string("Signal: ") + strsignal(SIGSEGV),
                    "UncaughtExceptionHandlerSignalKey = 11\n"},
        FailureCase{"UncaughtException", [] { throw std::runtime_error("the points went nowhere"); },
                    "std::runtime_error: the points went nowhere", nullptr},
        FailureCase{"UncaughtNonStandardException", [] { throw 42; }, "int", nullptr}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A second failure on another thread while the first is reported neither
// reports again nor shuts down twice, whichever of the two comes first (the
// main thread's failing second stops it as if held at its next frame).
TEST(CrashHandler, SecondFailureOnAnotherThreadIsHeldBack)
{
    void (*const orders[])() = {
        [] {  // racing
            pthread_t thread;
            pthread_create(&thread, nullptr, [](void*) -> void* { raise(SIGBUS); return nullptr; }, nullptr);
            raise(SIGILL);
        },
        [] {  // the other thread first
            pthread_t thread;
            pthread_create(&thread, nullptr, [](void*) -> void* { raise(SIGBUS); return nullptr; }, nullptr);
            usleep(300 * 1000);
            raise(SIGILL);
        },
    };
    for (void (*fail)() : orders)
    {
        const ChildResult result = RunFailingChild(fail);
        SCOPED_TRACE(result.output);
        ASSERT_TRUE(WIFEXITED(result.status));
        EXPECT_EQ(WEXITSTATUS(result.status), 255);
        EXPECT_EQ(CountOccurrences(result.output, "--- FATAL ERROR: "), 1);
        EXPECT_EQ(CountOccurrences(result.output, kShutdownMarker), 1);
    }
}

// With a display the report also goes into a box with one button; pressed
// or not, the process ends with 255 after exactly one shutdown. The box that
// is never pressed cuts its own wait short once it has shown, so the test
// need not stand the 5 seconds its button names.
void WriteLine(const std::string& text)
{
    const std::string line = text + "\n";
    const ssize_t written = write(STDOUT_FILENO, line.data(), line.size());
    (void)written;
}

bool BoxPressedAtOnce(const char* title, const char* message, const char* button)
{
    WriteLine(std::string("BOX title=") + title + " button=" + button);
    WriteLine(std::string("BOX message=") + message);
    return true;
}

bool BoxNeverPressed(const char* title, const char* message, const char* button)
{
    BoxPressedAtOnce(title, message, button);
    SetCrashBoxWait(0);
    for (;;)
        pause();
}

struct BoxCase
{
    const char* name;
    CrashMessageBox box;
};

void PrintTo(const BoxCase& box, std::ostream* out)
{
    *out << box.name;
}

class CrashHandlerBox : public testing::TestWithParam<BoxCase>
{
};

TEST_P(CrashHandlerBox, EndsWith255AfterOneShutdown)
{
    static CrashMessageBox box;
    box = GetParam().box;
    const ChildResult result = RunFailingChild([] {
        SetCrashMessageBox(box);
        SetCrashDisplayAvailable(true);
        raise(SIGFPE);
    });
    SCOPED_TRACE(result.output);
    ASSERT_TRUE(WIFEXITED(result.status));
    EXPECT_EQ(WEXITSTATUS(result.status), 255);
    EXPECT_NE(result.output.find("BOX title=Unhandled exception button=Quits after 5 seconds\n"), std::string::npos);
    EXPECT_NE(result.output.find(std::string("BOX message=Signal: ") + strsignal(SIGFPE) +
                                 "\nCallstack:\nUncaughtExceptionHandlerSignalKey = 8\n"),
              std::string::npos);
    EXPECT_EQ(CountOccurrences(result.output, kShutdownMarker), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, CrashHandlerBox,
                         testing::Values(BoxCase{"Pressed", &BoxPressedAtOnce},
                                         BoxCase{"NotPressedTimesOut", &BoxNeverPressed}),
                         [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// A failure on another thread stops the main thread's frames: during the
// shutdown the frame counter stands still.
std::atomic<int> gFrames{0};

void ShutdownSeesNoFrames()
{
    const int before = gFrames;
    usleep(50 * 1000);
    WriteLine(gFrames == before ? "FRAMES HELD" : "FRAMES RAN");
    WriteShutdownMarker();
}

TEST(CrashHandler, FailureOnAnotherThreadHoldsTheFrameLoop)
{
    const ChildResult result = RunFailingChild([] {
        SetCrashShutdown(&ShutdownSeesNoFrames);
        pthread_t thread;
        pthread_create(&thread, nullptr, [](void*) -> void* { raise(SIGSEGV); return nullptr; }, nullptr);
        for (;;)
        {
            HoldFramesWhileReporting();
            ++gFrames;
            usleep(100);
        }
    });
    SCOPED_TRACE(result.output);
    ASSERT_TRUE(WIFEXITED(result.status));
    EXPECT_EQ(WEXITSTATUS(result.status), 255);
    EXPECT_NE(result.output.find("FRAMES HELD\n"), std::string::npos);
    EXPECT_EQ(CountOccurrences(result.output, kShutdownMarker), 1);
}

// Call stacks of a thread with a known number of frames: the probe learns
// how many frames the thread's own start has, then the capture is made at
// the depth that gives the wanted total.
struct StackProbe
{
    int wantedFrames;   // frames on the thread's stack at the capture
    int depth = -1;     // recursion depth that gives them; -1 = not reachable
    int lines = -1;     // what the capture gave
};

volatile int gSink;

__attribute__((noinline)) int CaptureAtDepth(int depth)
{
    void* frames[UncaughtExceptionHandler::kMaxLines];
    const int lines = depth == 0 ? UncaughtExceptionHandler::Backtrace(frames) : CaptureAtDepth(depth - 1);
    gSink = lines;  // keeps the call from becoming a jump
    return lines;
}

__attribute__((noinline)) int CountThreadFrames()
{
    void* frames[128];
    const int count = backtrace(frames, 128);
    gSink = count;
    return count;
}

void* ProbeThread(void* argument)
{
    StackProbe& probe = *static_cast<StackProbe*>(argument);
    // CountThreadFrames sees itself, this function and the thread's start.
    const int below = CountThreadFrames() - 1;
    // The capture sees Backtrace, depth + 1 CaptureAtDepth frames and those below.
    probe.depth = probe.wantedFrames - below - 2;
    if (probe.depth >= 0)
        probe.lines = CaptureAtDepth(probe.depth);
    return nullptr;
}

TEST(CrashHandlerBacktrace, KeepsFramesTwoToElevenOfThreadsOfEveryDepth)
{
    // Not installed here: the handler's reporting threads would not survive
    // the fork of a later test in this process, whose child then waits for
    // them forever.
    struct Row
    {
        int frames;  // on the stack at the capture
        int lines;   // expected: frames 2..11, at most 10
    };
    const Row rows[] = {{8, 6}, {9, 7}, {12, 10}, {13, 10}, {40, 10}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.frames << " frames");
        StackProbe probe{row.frames};
        pthread_t thread;
        ASSERT_EQ(pthread_create(&thread, nullptr, ProbeThread, &probe), 0);
        pthread_join(thread, nullptr);
        if (probe.depth < 0)
            GTEST_SKIP() << "a thread's own start takes more than " << row.frames << " frames here";
        EXPECT_EQ(probe.lines, row.lines);
    }
}

TEST(CrashReport, KeepsTheFixedTextsAndCutsLongReasons)
{
    CrashReport report;
    report.SetSignal(8, "Floating point exception");
    EXPECT_EQ(report.FormatText(),
              "--- FATAL ERROR: Signal: Floating point exception\n"
              "UncaughtExceptionHandlerSignalKey = 8\n"
              "UncaughtExceptionHandlerAddressesKey =\n");
    EXPECT_EQ(report.FormatBoxMessage(),
              "Signal: Floating point exception\nCallstack:\n"
              "UncaughtExceptionHandlerSignalKey = 8\n"
              "UncaughtExceptionHandlerAddressesKey =\n");
    const std::string longReason(2000, 'x');
    report.SetReason(longReason.c_str());
    EXPECT_EQ(std::strlen(report.reason), sizeof(report.reason) - 1);
    EXPECT_EQ(report.FormatText().find("UncaughtExceptionHandlerSignalKey"), std::string::npos);
}
}  // namespace
