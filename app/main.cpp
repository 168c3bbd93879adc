// The desktop shell's entry: reads the command line, starts the game's
// engine application in a window (or offscreen with --headless), installs
// the crash handler and runs the frame loop until the process ends.
#include "app/FrameLoop.h"
#include "app/GameSeams.h"
#include "app/ShellFolders.h"
#include "app/ShellOptions.h"
#include "app/StopSignals.h"
#include "app/TouchScript.h"
#include "app/UncaughtExceptionHandler.h"
#include "app/VisAppDelegate.h"
#include "engine/app/VAppBase.h"

#include <cstdio>

namespace
{
VAppStartupSettings MakeStartupSettings(const ShellOptions& options)
{
    VAppStartupSettings settings;
    settings.bundleDir = FindBundleFolder(options.dataDir, ExecutableFolder());
    settings.bundleMarker = kBundleMarker;
    settings.documentsDir = options.documentsDir;
    SetDeviceName(settings.deviceName, HostName().c_str());
    settings.offscreen = options.headless;
    if (options.width > 0)
    {
        settings.width = options.width;
        settings.height = options.height;
        settings.fitToDisplay = false;
    }
    settings.fullscreen = options.fullscreen;
    settings.fixedStep = options.fixedStep;
    return settings;
}

void ShutDownEngine()
{
    VAppBase::Instance().DeInitApplication();
}
}  // namespace

int main(int argc, char** argv)
{
    // Whole lines reach a pipe even when the process ends at once.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ShellOptions options;
    std::string error;
    if (!ParseShellOptions(argc, argv, options, error))
    {
        std::fprintf(stderr, "railux2: %s (--help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(ShellOptionsHelp().c_str(), stdout);
        return 0;
    }
    CTouchScript script;
    if (!options.inputFile.empty() && !script.Load(options.inputFile.c_str(), error))
    {
        std::fprintf(stderr, "railux2: --input: %s\n", error.c_str());
        return 2;
    }

    // Before the start-up's loads, which a stop signal must not wait for.
    StopSignals::Install();
    InstallGameSeams();
    VisAppDelegate delegate;
    if (!delegate.DidFinishLaunching(MakeStartupSettings(options)))
    {
        if (VAppBase::Instance().GetWindow().LacksDisplay())
            std::fprintf(stderr, "railux2: start it with --headless to run it without a window\n");
        // The loads begun ahead are still running: no destructor may run under them.
        EndProcess(1);
    }
    InstallUncaughtExceptionHandler();
    SetCrashShutdown(&ShutDownEngine);
    SetCrashDisplayAvailable(!options.headless && VPlatformWindow::HasDisplay());

    delegate.GetViewController().StartAnimation();
    RunFrameLoop(delegate, options, script);
}
