/*
 * Takes one application object from its factory through start-up, frames and shutdown, driving the
 * shared timer, file system, GUI and renderer around its slots. StartApplication first clears what
 * an earlier start left, and a step that fails before Init goes through Fail, which keeps the
 * reason and tells the application. RunFrame then works only while started is set and background
 * is not. DeInitApplication also depends on started, so that flag has to be set before Init is
 * called.
 */
#include "engine/app/VAppBase.h"

#include "engine/app/VAppModule.h"
#include "engine/app/VTimer.h"
#include "engine/app/VisionApp_cl.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/gui/VGUIManager.h"

#include <cstring>

void SetDeviceName(char (&out)[256], const char* name)
{
    std::size_t length = name != nullptr ? std::strlen(name) : 0;
    // A 300-byte name keeps its first 255 bytes, leaving out[255] for the zero.
    if (length > sizeof(out) - 1)
        length = sizeof(out) - 1;
    if (length > 0)
        std::memcpy(out, name, length);
    out[length] = '\0';
}

VAppBase& VAppBase::Instance()
{
    static VAppBase base;
    return base;
}

bool VAppBase::Fail(std::string reason)
{
    // The reason arrives by value, so StartVideo can pass lastError itself.
    lastError = std::move(reason);
    // Without an object, as when the factory gives null, there is nobody to tell.
    if (app)
        app->OnEngineInitFailed();
    return false;
}

bool VAppBase::StartVideo(const VAppStartupSettings& settings)
{
    if (!window.StartVideo(settings.offscreen, lastError))
        return Fail(lastError);
    int width = settings.width > 0 ? settings.width : VGUIManager::kAuthoredWidth;
    int height = settings.height > 0 ? settings.height : VGUIManager::kAuthoredHeight;
    int displayWidth = 0, displayHeight = 0;
    if (settings.fitToDisplay && window.GetUsableDisplaySize(displayWidth, displayHeight))
        VPlatformWindow::FitSize(displayWidth, displayHeight, width, height);
    if (!renderer.Init(width, height, settings.offscreen))
        return Fail(renderer.GetLastError());
    const bool vsync = (config.videoFlags & VAppConfig::VideoVSync) != 0;
    window.AdoptCurrentWindow(config.title.c_str(), settings.fullscreen, vsync);
    // The GUI is laid out in drawable pixels, which can differ from the client size on
    // high-density displays.
    int drawableWidth = width, drawableHeight = height;
    window.GetDrawableSize(drawableWidth, drawableHeight);
    VGUIManager::GlobalManager().SetScreenSize(drawableWidth, drawableHeight);
    return true;
}

bool VAppBase::StartApplication(VAppFactory factory, const VAppStartupSettings& settings)
{
    started = false;
    background = false;
    deinitDone = false;
    lastError.clear();
    // A quit request left from an earlier run would otherwise end this one after its first frame.
    Vision::GetApplication()->ClearQuit();
    app.reset(factory != nullptr ? factory() : nullptr);
    if (!app)
        return Fail("The application object cannot be made.");
    SetDeviceName(deviceName, settings.deviceName);
    fixedStep = settings.fixedStep > 0.0f ? settings.fixedStep : 0.0f;
    offscreen = settings.offscreen || !settings.openWindow;

    config = VAppConfig();
    app->SetupConfig(config);

    // The marker is looked up only once the roots are set: "a.txt" is sought as
    // ":havok_sdk/a.txt".
    const bool bundleFound = Vision::File.SetupRoots(settings.bundleDir.c_str(), settings.appDataDir.c_str()) &&
                             (settings.bundleMarker.empty() ||
                              Vision::File.Exists((":havok_sdk/" + settings.bundleMarker).c_str()));
    Vision::File.SetDocumentsDir(settings.documentsDir.c_str());
    Vision::File.SetCachesDir(settings.cachesDir.c_str());
    if (!bundleFound)
        return Fail("The game's files are not in the folder '" + settings.bundleDir + "'.");

    app->LoadPlugins();
    app->StartLoadsAhead();

    IVTimer* timer = Vision::GetTimer();
    timer->Reset();
    timer->SetManualClock(fixedStep > 0.0f);
    // StartVideo has already gone through Fail, so calling it here would notify the application
    // twice.
    if (settings.openWindow && !StartVideo(settings))
        return false;
    app->AddAppModule(std::make_unique<VExitHandler>());

    app->CreateAppModules();
    // DeInit releases what a failed Init made, as at the end of a run.
    started = true;
    if (!app->Init())
    {
        // Runs while started is still true, since it returns at once otherwise; the reason is
        // stored without Fail, so OnEngineInitFailed is not called.
        DeInitApplication();
        started = false;
        lastError = "The application's start-up failed.";
        return false;
    }
    return true;
}

bool VAppBase::RunFrame(bool draw, const char* screenshot)
{
    if (!started || background)
        return true;
    IVTimer* timer = Vision::GetTimer();
    if (fixedStep > 0.0f)
        timer->AdvanceManualClock(fixedStep);
    timer->Update();
    const float dt = timer->GetTimeDiff();

    // The scene has nothing to advance per frame on this engine: loads are
    // synchronous and instances move only when the game moves them.
    VGUIManager::GlobalManager().Tick(dt);
    // A screenshot forces drawing even when draw is false.
    if ((draw || screenshot != nullptr) && renderer.IsInitialized())
    {
        renderer.RenderFrame();
        // Saved before Present, because a buffer swap may leave the back buffer undefined.
        if (screenshot != nullptr && !renderer.SaveScreenshotPNG(screenshot))
            ++screenshotFailures;
        if (!offscreen)
        {
            renderer.Present();
            window.PaceFrame();
        }
    }
    if (!app->Run())
        Vision::GetApplication()->Quit();
    return !Vision::GetApplication()->WantsToQuit();
}

void VAppBase::EnterBackground()
{
    background = true;
    Vision::GetTimer()->SetFrozen(true);
}

void VAppBase::EnterForeground()
{
    // One frozen update takes the clock's present reading, so the time spent
    // in the background never comes back as a frame step.
    IVTimer* timer = Vision::GetTimer();
    if (background)
        timer->Update();
    background = false;
    timer->SetFrozen(false);
}

void VAppBase::OnResized(int width, int height)
{
    // An empty size, such as a minimised window can report, keeps the last layout.
    if (width > 0 && height > 0)
        VGUIManager::GlobalManager().SetScreenSize(width, height);
}

void VAppBase::DeInitApplication()
{
    // The exchange comes last so that a call before the start does not use up the flag; being
    // atomic, it lets just one of two competing callers through.
    if (!app || !started || deinitDone.exchange(true))
        return;
    app->DeInit();
    app->OnEngineDeInit();
}
