/*
 * Ties window events to the engine application and the frame source: frames stop before the engine
 * enters the background or shuts down, and start again only once it is back in the foreground.
 */
#include "app/VisAppDelegate.h"

#include "app/RailuxApp.h"
#include "engine/app/VAppBase.h"

#include <cstdio>

bool VisAppDelegate::DidFinishLaunching(const VAppStartupSettings& settings)
{
    if (!VAppBase::Instance().StartApplication(&RailuxApp::Create, settings))
    {
        std::fprintf(stderr, "railux2: the game does not start: %s\n", VAppBase::Instance().GetLastError().c_str());
        return false;
    }
    viewController.SetAnimationFrameInterval(1);
    return true;
}

void VisAppDelegate::DidEnterBackground()
{
    viewController.StopAnimation();
    VAppBase::Instance().EnterBackground();
}

void VisAppDelegate::WillEnterForeground()
{
    // A shown event while the engine is not in the background ends here, so it cannot start the
    // animation.
    if (!VAppBase::Instance().IsInBackground())
        return;
    VAppBase::Instance().EnterForeground();
    viewController.StartAnimation();
}

void VisAppDelegate::WillTerminate()
{
    viewController.StopAnimation();
    VAppBase::Instance().DeInitApplication();
}

void VisAppDelegate::OnResized(int width, int height)
{
    VAppBase::Instance().OnResized(width, height);
}
