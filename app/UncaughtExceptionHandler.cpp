#include "app/UncaughtExceptionHandler.h"

#include "app/CrashReport.h"
#include "engine/app/VPlatformWindow.h"

#include <cxxabi.h>
#include <cstdlib>
#include <execinfo.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <syslog.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <string>
#include <thread>
#include <typeinfo>

namespace
{
const int kSignals[] = {SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS};  // in the order they are installed
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr int kTimeoutSeconds = 5;                  // the box closes itself after this; its button says so
constexpr int kTimerSliceMs = 10;                   // how often the timer looks at the box's wait
constexpr std::size_t kAltStackSize = 256 * 1024;  // room for the handler, also under sanitizers
constexpr int kMainHoldWaitMs = 10000;              // longest wait for the main thread to stop

// The one report: filled by the thread that failed, read by the reporting thread.
CrashReport gReport;
char gSignalTexts[kSignalCount][96];  // strsignal's texts, taken at installation
alignas(16) char gAltStack[kAltStackSize];

std::atomic<bool> gInstalled{false};
std::atomic<bool> gReportTaken{false};   // a failure is being reported
std::atomic<bool> gHoldFrames{false};    // the main thread is to stop at its next frame
std::atomic<bool> gMainHeld{false};      // the main thread has stopped
std::atomic<bool> gShuttingDown{false};  // the emergency shutdown has begun
std::atomic<bool> gDisplay{false};       // a message box can be shown
std::atomic<void (*)()> gShutdown{nullptr};
std::atomic<CrashMessageBox> gMessageBox{&VPlatformWindow::ShowMessageBox};
std::atomic<int> gBoxWaitMs{kTimeoutSeconds * 1000};  // how long the box stands; tests shorten it
static_assert(std::atomic<int>::is_always_lock_free, "read while a failed thread may hold any lock");
pthread_t gMainThread;
sem_t gWakeReporter;  // posted once the report is written
sem_t gStartTimer;    // posted when the box appears

[[noreturn]] void StopThisThread()
{
    for (;;)
        pause();
}

[[noreturn]] void ExitAfterSecondFault(int)
{
    _exit(255);
}

// The two ways out (the button and the timeout) meet here; the first one
// shuts down and exits, the other stops. Without the main thread held the
// engine is not shut down: that would overlap the frame still running.
[[noreturn]] void EmergencyShutdown()
{
    if (gShuttingDown.exchange(true))
        StopThisThread();
    if (!gMainHeld)
        _exit(255);
    // A failure inside the shutdown ends the process at once instead of
    // reporting again.
    std::set_terminate([] { _exit(255); });
    sigset_t fatal;
    sigemptyset(&fatal);
    for (int signal : kSignals)
    {
        struct sigaction action = {};
        action.sa_handler = ExitAfterSecondFault;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
        sigaddset(&fatal, signal);
    }
    // The reporting threads run with the fatal signals blocked (see
    // InstallUncaughtExceptionHandler); a fault in the shutdown must reach
    // the handler above.
    pthread_sigmask(SIG_UNBLOCK, &fatal, nullptr);
    if (void (*shutdown)() = gShutdown.load())
        shutdown();
    _exit(255);
}

// Hands the written report to the reporting thread and stops the failing one.
[[noreturn]] void HandOverAndStop()
{
    if (pthread_equal(pthread_self(), gMainThread))
        gMainHeld = true;
    gHoldFrames = true;
    sem_post(&gWakeReporter);
    StopThisThread();
}

// Claims the report for this failure; a later failure on another thread
// stops that thread (or, during the shutdown, ends the process).
void ClaimReportOrStop()
{
    if (!gReportTaken.exchange(true))
        return;
    if (gShuttingDown)
        _exit(255);
    // A main thread stopped here runs no more frames, just as one held at its
    // next frame: the report under way may shut the engine down.
    if (pthread_equal(pthread_self(), gMainThread))
        gMainHeld = true;
    StopThisThread();
}

void HandleSignal(int signal, siginfo_t*, void*)
{
    ClaimReportOrStop();
    const char* text = "Unknown signal";
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == signal)
            text = gSignalTexts[i];
    gReport.SetSignal(signal, text);
    gReport.frameCount = UncaughtExceptionHandler::Backtrace(gReport.frames);
    gReport.WriteTo(STDOUT_FILENO);
    HandOverAndStop();
}

// The type and message of the exception in flight, as "type: message".
std::string DescribeCurrentException()
{
    std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr)
        return "std::terminate without an exception";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string description = status == 0 && demangled ? demangled : type->name();
    std::free(demangled);
    try
    {
        throw;
    }
    catch (const std::exception& exception)
    {
        description += ": ";
        description += exception.what();
    }
    catch (...)
    {
    }
    return description;
}

void HandleUncaughtException()
{
    ClaimReportOrStop();
    gReport.SetReason(DescribeCurrentException().c_str());
    gReport.frameCount = UncaughtExceptionHandler::Backtrace(gReport.frames);
    gReport.WriteTo(STDOUT_FILENO);
    HandOverAndStop();
}

void WaitFor(sem_t& semaphore)
{
    while (sem_wait(&semaphore) != 0 && errno == EINTR)
    {
    }
}

void RunReporter()
{
    WaitFor(gWakeReporter);
    // The main thread stops before its next frame (between events it looks
    // every 100 ms). One busy with a long frame, a load, is waited for; one
    // that never comes is hung, and the process ends after the report
    // without box or shutdown.
    for (int waited = 0; !gMainHeld && waited < kMainHoldWaitMs; ++waited)
        usleep(1000);

    const std::string text = gReport.FormatText();
    openlog("railux2", LOG_PID | LOG_CONS, LOG_USER);
    syslog(LOG_CRIT, "%s", text.c_str());
    closelog();

    if (gDisplay && gMainHeld)
    {
        const std::string message = gReport.FormatBoxMessage();
        const std::string button = "Quits after " + std::to_string(kTimeoutSeconds) + " seconds";
        sem_post(&gStartTimer);
        gMessageBox.load()("Unhandled exception", message.c_str(), button.c_str());
    }
    EmergencyShutdown();
}

// Milliseconds on the monotonic clock.
long long MonotonicMs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void RunTimer()
{
    WaitFor(gStartTimer);
    // The wait is looked at again every slice, so that one shortened while
    // the box stands takes effect. As with one plain sleep, a signal handled
    // on this thread ends the wait early.
    const long long shown = MonotonicMs();
    while (MonotonicMs() - shown < gBoxWaitMs.load())
        if (usleep(kTimerSliceMs * 1000) != 0)
            break;
    EmergencyShutdown();
}
}  // namespace

int UncaughtExceptionHandler::Backtrace(void* (&frames)[kMaxLines])
{
    void* captured[128];
    const int count = backtrace(captured, 128);
    int lines = 0;
    for (int i = 2; i < count && lines < kMaxLines; ++i)
        frames[lines++] = captured[i];
    return lines;
}

void InstallUncaughtExceptionHandler()
{
    if (gInstalled.exchange(true))
        return;
    gMainThread = pthread_self();
    sem_init(&gWakeReporter, 0, 0);
    sem_init(&gStartTimer, 0, 0);
    // The first capture loads the unwinder; doing it here keeps the signal
    // handler's capture free of allocation.
    void* warm[UncaughtExceptionHandler::kMaxLines];
    UncaughtExceptionHandler::Backtrace(warm);
    for (int i = 0; i < kSignalCount; ++i)
    {
        const char* text = strsignal(kSignals[i]);
        std::strncpy(gSignalTexts[i], text ? text : "Unknown signal", sizeof(gSignalTexts[i]) - 1);
    }
    // A signal sent to the process (kill) goes to a thread that does not
    // block it; the reporting threads block the fatal ones, so that such a
    // signal never stops the thread that is to report it.
    sigset_t fatal, previous;
    sigemptyset(&fatal);
    for (int signal : kSignals)
        sigaddset(&fatal, signal);
    pthread_sigmask(SIG_BLOCK, &fatal, &previous);
    std::thread(RunReporter).detach();
    std::thread(RunTimer).detach();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);

    stack_t stack = {};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof(gAltStack);
    sigaltstack(&stack, nullptr);

    std::set_terminate(HandleUncaughtException);
    for (int signal : kSignals)
    {
        struct sigaction action = {};
        action.sa_sigaction = HandleSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

void SetCrashShutdown(void (*shutdown)())
{
    gShutdown = shutdown;
}

void SetCrashDisplayAvailable(bool available)
{
    gDisplay = available;
}

void SetCrashMessageBox(CrashMessageBox show)
{
    gMessageBox = show != nullptr ? show : &VPlatformWindow::ShowMessageBox;
}

void SetCrashBoxWait(int milliseconds)
{
    gBoxWaitMs = milliseconds > 0 ? milliseconds : 0;
}

void HoldFramesWhileReporting()
{
    if (!gHoldFrames)
        return;
    gMainHeld = true;
    StopThisThread();
}
