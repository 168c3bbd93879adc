// Engine plug-ins and the engine's list of initialised ones. An application
// starts the plug-ins it needs in its LoadPlugins slot; InitEnginePlugin puts
// a plug-in on the list once, and DeInitAll de-initialises the listed ones in
// the reverse order of their start and empties the list. Main thread only.
#pragma once

#include <vector>

class IVisPlugin_cl
{
public:
    virtual ~IVisPlugin_cl() = default;
    virtual const char* GetPluginName() const = 0;
    // Starts the plug-in and lists it; nothing when it is already started.
    void InitEnginePlugin();
    bool IsInitialized() const { return initialized; }

protected:
    virtual void OnInitEnginePlugin() = 0;
    virtual void OnDeInitEnginePlugin() = 0;

private:
    friend class VisEnginePluginList_cl;
    bool initialized = false;  // started and on the list
};

class VisEnginePluginList_cl
{
public:
    // The started plug-ins, in the order they started.
    const std::vector<IVisPlugin_cl*>& GetPlugins() const { return plugins; }
    // De-initialises every listed plug-in, the last started first, and
    // empties the list; harmless on an empty list.
    void DeInitAll();

private:
    friend class IVisPlugin_cl;
    std::vector<IVisPlugin_cl*> plugins;
};

// The engine's own plug-ins: the GUI and other runtime features, and sound.
IVisPlugin_cl* GetEnginePlugin_VisionEnginePlugin();
IVisPlugin_cl* GetEnginePlugin_vFmodEnginePlugin();

namespace Vision
{
VisEnginePluginList_cl& GetEnginePlugins();
}
