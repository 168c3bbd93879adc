// The engine application on the desktop: starts the application object
// (SetupConfig, the file roots, LoadPlugins, StartLoadsAhead, the window and
// GL context, the exit handler, CreateAppModules, then Init), runs one engine
// frame at a time (timer, scene, GUI, drawing, then the application's Run),
// freezes and thaws with the lifecycle, and de-initialises once (DeInit, then
// OnEngineDeInit). The shell owns the frame loop and the process's end; this
// class never exits. Main thread only, except that the crash handler may call
// DeInitApplication while the main thread is held.
#pragma once

#include "engine/app/VAppImpl.h"
#include "engine/app/VPlatformWindow.h"
#include "engine/gui/VGUIManager.h"
#include "engine/render/VRenderer.h"

#include <atomic>
#include <memory>
#include <string>

struct VAppStartupSettings
{
    std::string bundleDir;      // the game's read-only files (":havok_sdk")
    std::string bundleMarker;   // a file the bundle must hold, relative to it; empty = any folder
    std::string appDataDir;     // writable (":app_data"); empty = the default
    std::string documentsDir;   // user map packages; empty = the default
    std::string cachesDir;      // empty = the default
    char deviceName[256] = {};  // the host's name, at most 255 bytes
    bool openWindow = true;     // false: no video, no drawing (tests of the slots)
    bool offscreen = false;     // SDL's offscreen video: no window on a display
    int width = VGUIManager::kAuthoredWidth;    // wished client size, px; shrunk to the display at 16:9
    int height = VGUIManager::kAuthoredHeight;  // px
    bool fullscreen = false;    // desktop-sized full screen
    bool fitToDisplay = true;   // false: width x height exactly (--window)
    float fixedStep = 0.0f;     // > 0: every frame advances the timer by exactly this, s
};

// Copies name into out, cut to 255 bytes and terminated; null gives "".
void SetDeviceName(char (&out)[256], const char* name);

class VAppBase
{
public:
    static VAppBase& Instance();

    // Makes the application with factory and starts it: SetupConfig, the
    // file roots, LoadPlugins, the window and GL context, the exit handler,
    // CreateAppModules, Init. False, with the reason in GetLastError, when
    // the factory gives null, the bundle is not a folder or lacks its marker
    // file, no display can show the window or no GL context can be made; the
    // application's OnEngineInitFailed has run then (when it exists) and no
    // other slot follows. False also when Init fails: DeInit and
    // OnEngineDeInit follow at once.
    bool StartApplication(VAppFactory factory, const VAppStartupSettings& settings);
    bool IsStarted() const { return started; }

    // One engine frame. draw = false skips the drawing (headless frames
    // without a screenshot); screenshot, when not null, is the PNG file the
    // drawn frame is written to. Returns false once the application has
    // asked to quit. In the background, or before the start, no frame runs
    // and the result is true.
    bool RunFrame(bool draw, const char* screenshot = nullptr);
    // Screenshots written so far and failed.
    int GetScreenshotFailures() const { return screenshotFailures; }

    // Background: frames stop and the timer stands still; foreground: both go on.
    void EnterBackground();
    void EnterForeground();
    bool IsInBackground() const { return background; }
    // The drawable was resized: the GUI is laid out for the new size.
    void OnResized(int width, int height);

    // The application's DeInit and OnEngineDeInit, once per start; later
    // calls do nothing. Leaves the window as it is: the process ends next.
    void DeInitApplication();

    VAppImpl* GetApp() const { return app.get(); }
    const VAppConfig& GetConfig() const { return config; }
    VPlatformWindow& GetWindow() { return window; }
    const char* GetDeviceName() const { return deviceName; }
    const std::string& GetLastError() const { return lastError; }

private:
    bool Fail(std::string reason);
    bool StartVideo(const VAppStartupSettings& settings);

    std::unique_ptr<VAppImpl> app;   // the application object
    VAppConfig config;               // as SetupConfig left it
    VRenderer renderer;              // the window and its GL context
    VPlatformWindow window;          // events, title, vsync
    char deviceName[256] = {};       // as started
    std::string lastError;           // why the last start failed
    float fixedStep = 0.0f;          // s per frame; 0 = the real clock
    bool started = false;            // Init has run
    bool background = false;         // frames and timer stopped
    bool offscreen = false;          // nothing is presented
    int screenshotFailures = 0;      // screenshots that could not be written
    std::atomic<bool> deinitDone{false};  // DeInitApplication has run for this start
};
