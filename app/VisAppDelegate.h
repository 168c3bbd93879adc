// The desktop shell's lifecycle: starts the engine application with the
// game's application object, and maps the window's events onto the mobile
// lifecycle: minimised or hidden is the background (frames and timers stop),
// restored is the foreground again, a resize lays the open dialogs out for
// the new size, and a close request terminates. The desktop has no
// counterpart of rotation between landscapes, memory warnings or the soft
// keyboard, so none is handled.
#pragma once

#include "app/ShellOptions.h"
#include "app/VisViewController.h"
#include "engine/app/VPlatformWindow.h"

struct VAppStartupSettings;

class VisAppDelegate : public VPlatformWindow::IEventSink
{
public:
    // Start-up of the engine with RailuxApp; false, with the reason on
    // standard error, when it fails (launching stops there).
    bool DidFinishLaunching(const VAppStartupSettings& settings);

    void WillResignActive() { viewController.StopAnimation(); }
    void DidBecomeActive() { viewController.StartAnimation(); }
    void DidEnterBackground();
    void WillEnterForeground();
    // The engine application's de-initialisation; the caller ends the
    // process next with exit code 0.
    void WillTerminate();

    // Window events.
    void OnCloseRequested() override { terminateRequested = true; }
    void OnHidden() override { DidEnterBackground(); }
    void OnShown() override { WillEnterForeground(); }
    void OnResized(int width, int height) override;

    bool IsTerminateRequested() const { return terminateRequested; }
    VisViewController& GetViewController() { return viewController; }

private:
    VisViewController viewController;
    bool terminateRequested = false;  // the window was closed
};
