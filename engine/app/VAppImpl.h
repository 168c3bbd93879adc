// The base of an application that the engine runs. The engine calls the
// slots in this order: SetupConfig, (the file roots), LoadPlugins,
// StartLoadsAhead, (the window and GL context, the exit handler),
// CreateAppModules, Init;
// then Run once per frame, after the scene, the GUI and the drawing; and
// DeInit, then OnEngineDeInit, at the end. OnEngineInitFailed replaces the
// rest when the engine cannot start. Main thread only.
#pragma once

#include "engine/scene/VSceneLoader.h"

#include <memory>
#include <string>
#include <vector>

class VAppModule;

// What SetupConfig fills before the engine starts.
struct VAppConfig
{
    enum : unsigned
    {
        VideoVSync = 0x1,  // one frame per display refresh
    };
    std::string title = "Vision Engine";  // the window's title
    unsigned videoFlags = 0;              // Video... bits
};

// A scene to load and the search paths it needs, added before the load.
struct VisAppLoadSettings
{
    VisAppLoadSettings(const char* sceneName, const char* searchPath);
    std::string sceneName;                 // opened through the search paths
    std::vector<std::string> searchPaths;  // ":root/folder" each
};

class VAppImpl
{
public:
    VAppImpl();
    virtual ~VAppImpl();
    VAppImpl(const VAppImpl&) = delete;
    VAppImpl& operator=(const VAppImpl&) = delete;

    // Default: the vsync video flag.
    virtual void SetupConfig(VAppConfig& config);
    // Default: 0 (no flags).
    virtual int GetAppFlags();
    // Default: no plug-ins.
    virtual void LoadPlugins();
    // Default: nothing. Begins work that needs no window (decoding files on
    // the worker pool) while the engine opens the window and GL context.
    virtual void StartLoadsAhead();
    // Default: nothing.
    virtual void OnEngineInitFailed();
    // Default: nothing (this engine's default modules are the exit handler
    // alone, which the engine adds itself).
    virtual void CreateAppModules();
    // False when the application cannot run (it has said why on standard
    // error): the engine de-initialises it and its start fails.
    virtual bool Init() = 0;
    // Default: nothing.
    virtual void OnSceneLoaded();
    // One frame; false asks the engine to quit.
    virtual bool Run() = 0;
    virtual void DeInit() = 0;
    // Default: nothing.
    virtual void OnEngineDeInit();

    // The application's modules, in the order added; the application owns them.
    void AddAppModule(std::unique_ptr<VAppModule> module);
    const std::vector<std::unique_ptr<VAppModule>>& GetAppModules() const { return modules; }

    // Adds the search paths (the first named is searched first) and starts
    // loading the scene. False when the scene file cannot be read: the load
    // did not start, and the world holds the built-in defaults.
    bool LoadScene(const VisAppLoadSettings& settings);
    // The loader of LoadScene; Tick it until it reports the scene finished.
    VSceneLoader& GetSceneLoader() { return sceneLoader; }

private:
    std::vector<std::unique_ptr<VAppModule>> modules;  // added by the engine and the application
    VSceneLoader sceneLoader;                           // of the last LoadScene
};

// Makes the application object; the engine's start-up owns the result.
using VAppFactory = VAppImpl* (*)();
