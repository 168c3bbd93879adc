/*
 * Supplies the default slots of an application, nearly all of them empty, and holds its modules
 * and scene loader.
 */
#include "engine/app/VAppImpl.h"

#include "engine/app/VAppModule.h"
#include "engine/file/VFileAccessManager.h"

VisAppLoadSettings::VisAppLoadSettings(const char* scene, const char* searchPath)
    : sceneName(scene ? scene : "")
{
    // Null or empty adds no entry, so LoadScene then relies on the search paths already
    // registered.
    if (searchPath != nullptr && searchPath[0] != '\0')
        searchPaths.emplace_back(searchPath);
}

VAppImpl::VAppImpl() = default;
VAppImpl::~VAppImpl() = default;

// The bit is added rather than assigned, so an override may set other flags before calling this
// default.
void VAppImpl::SetupConfig(VAppConfig& config) { config.videoFlags |= VAppConfig::VideoVSync; }
int VAppImpl::GetAppFlags() { return 0; }
void VAppImpl::LoadPlugins() {}
void VAppImpl::StartLoadsAhead() {}
void VAppImpl::OnEngineInitFailed() {}
void VAppImpl::CreateAppModules() {}
void VAppImpl::OnSceneLoaded() {}
void VAppImpl::OnEngineDeInit() {}

void VAppImpl::AddAppModule(std::unique_ptr<VAppModule> module)
{
    // Null is dropped, so code that walks the list finds only real modules.
    if (module)
        modules.push_back(std::move(module));
}

bool VAppImpl::LoadScene(const VisAppLoadSettings& settings)
{
    // Added last-first, so that the first one named is searched first.
    for (auto path = settings.searchPaths.rbegin(); path != settings.searchPaths.rend(); ++path)
        Vision::File.AddSearchPath(path->c_str());
    return sceneLoader.LoadScene(settings.sceneName.c_str(), 0);
}
