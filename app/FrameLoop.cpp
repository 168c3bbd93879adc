#include "app/FrameLoop.h"

#include "app/CompletionWatch.h"
#include "app/RailuxApp.h"
#include "app/ShellOptions.h"
#include "app/StopSignals.h"
#include "app/TouchScript.h"
#include "app/UncaughtExceptionHandler.h"
#include "app/VisAppDelegate.h"
#include "engine/app/VAppBase.h"
#include "engine/app/VTimer.h"

#include <unistd.h>

#include <cstdio>

namespace
{
constexpr int kIdleWaitMs = 100;  // sleep between event checks while no frames run
}

void EndProcess(int code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    // _exit skips static destructors and does not flush stdio, hence the two flushes before it.
    _exit(code);
}

namespace
{
// A stop signal ends the game in order, as closing the window does, but the
// process ends by the signal.
void EndOnStopSignal(VisAppDelegate& delegate)
{
    const int signal = StopSignals::Received();
    if (signal == 0)
        return;
    delegate.WillTerminate();
    std::fflush(stdout);
    std::fflush(stderr);
    StopSignals::EndProcessBy(signal);
}
}  // namespace

void RunFrameLoop(VisAppDelegate& delegate, const ShellOptions& options, CTouchScript& script)
{
    VAppBase& engine = VAppBase::Instance();
    VPlatformWindow& window = engine.GetWindow();
    VisViewController& view = delegate.GetViewController();
    CCompletionWatch completion;
    for (int frame = 0;;)
    {
        HoldFramesWhileReporting();
        EndOnStopSignal(delegate);
        window.PumpEvents(delegate);
        if (delegate.IsTerminateRequested())
        {
            delegate.WillTerminate();
            EndProcess(0);
        }
        if (!view.IsAnimating())
        {
            window.WaitEvents(kIdleWaitMs);
            continue;
        }
        ++frame;
        int width = 0, height = 0;
        window.GetDrawableSize(width, height);
        script.ApplyDue(Vision::GetTimer()->GetTime(), width, height);
        // Headless, only frames that are written need drawing.
        const char* screenshot = options.ScreenshotAt(frame);
        if (!view.RunApp(!options.headless || screenshot != nullptr, screenshot))
            EndProcess(0);
        // A scripted run tells each game it played to the end, and no other.
        int score = 0;
        if (completion.Check(score) && options.headless)
            std::printf("Final score: %d\n", score);
        if (options.frames > 0 && frame >= options.frames)
        {
            const bool stuck = RailuxApp::ReportStuckDialog();
            delegate.WillTerminate();
            const int failures = engine.GetScreenshotFailures();
            if (failures > 0)
                std::fprintf(stderr, "railux2: %d screenshot(s) could not be written\n", failures);
            EndProcess(failures > 0 || stuck ? 1 : 0);
        }
    }
}
