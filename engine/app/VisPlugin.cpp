#include "engine/app/VisPlugin.h"

#include "engine/sound/VFmodManager.h"

void IVisPlugin_cl::InitEnginePlugin()
{
    if (initialized)
        return;
    OnInitEnginePlugin();
    initialized = true;
    Vision::GetEnginePlugins().plugins.push_back(this);
}

void VisEnginePluginList_cl::DeInitAll()
{
    while (!plugins.empty())
    {
        IVisPlugin_cl* plugin = plugins.back();
        plugins.pop_back();
        plugin->OnDeInitEnginePlugin();
        plugin->initialized = false;
    }
}

namespace
{
// The GUI's resources are released by the application's own clean-up; the
// plug-in itself holds nothing more.
class VisionEnginePlugin final : public IVisPlugin_cl
{
public:
    const char* GetPluginName() const override { return "VisionEnginePlugin"; }

protected:
    void OnInitEnginePlugin() override {}
    void OnDeInitEnginePlugin() override {}
};

// The sound device opens on first use; without one the game runs silent.
class FmodEnginePlugin final : public IVisPlugin_cl
{
public:
    const char* GetPluginName() const override { return "vFmodEnginePlugin"; }

protected:
    void OnInitEnginePlugin() override {}
    void OnDeInitEnginePlugin() override { VFmodManager::GlobalManager().DisposeAll(); }
};
}  // namespace

IVisPlugin_cl* GetEnginePlugin_VisionEnginePlugin()
{
    static VisionEnginePlugin plugin;
    return &plugin;
}

IVisPlugin_cl* GetEnginePlugin_vFmodEnginePlugin()
{
    static FmodEnginePlugin plugin;
    return &plugin;
}

namespace Vision
{
VisEnginePluginList_cl& GetEnginePlugins()
{
    static VisEnginePluginList_cl list;
    return list;
}
}
