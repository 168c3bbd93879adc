#include "app/RailuxApp.h"

#include "engine/app/VAppModule.h"
#include "engine/app/VTimer.h"
#include "engine/app/VisPlugin.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VType.h"
#include "engine/scene/VisWorld.h"
#include "gui/GUIManager.h"
#include "gui/GameFolder.h"
#include "sim/GameController.h"

#include <cstdio>
#include <string>

namespace
{
const char kStartScene[] = "ViewerMap.vscene";

// The game's folder as the file system searches it: in the bundle's root.
std::string GameSearchPath()
{
    return std::string(":havok_sdk/") + GameFolder::kPath;
}

// The engine keeps a pointer to the record in its module list for the rest of the process.
VModule gModule = {.name = "Railux 2", .version = 0x100, .engineVersion = 0x110, .author = "Corvane", .description = "Railux 2"};
}

VAppImpl* RailuxApp::Create()
{
    return new RailuxApp();
}

VModule& RailuxApp::GetModule()
{
    return gModule;
}

void RailuxApp::SetupConfig(VAppConfig& config)
{
    config.title = "Corvane Railux 2";
    config.videoFlags |= VAppConfig::VideoVSync;
}

void RailuxApp::LoadPlugins()
{
    GetEnginePlugin_VisionEnginePlugin()->InitEnginePlugin();
    GetEnginePlugin_vFmodEnginePlugin()->InitEnginePlugin();
}

void RailuxApp::StartLoadsAhead()
{
    // Init's scene load adds the path again, which leaves the same order.
    Vision::File.AddSearchPath(GameSearchPath().c_str());
    GUIManager::Instance().DecodeLaunchImagesAhead();
}

void RailuxApp::CreateAppModules()
{
}

bool RailuxApp::Init()
{
    VTypeManager::RegisterModule(&gModule);

    // The start scene is completely loaded before the game resets.
    if (LoadScene(VisAppLoadSettings(kStartScene, GameSearchPath().c_str())))
        while (!GetSceneLoader().Tick())
        {
        }

    // The engine's own exit dialog never shows.
    for (const auto& module : GetAppModules())
        if (module->IsOfType(&V_RUNTIME_CLASS(VExitHandler)))
        {
            module->SetEnabled(false);
            break;
        }

    return GameController::Instance().Reset();
}

bool RailuxApp::ReportStuckDialog()
{
    const char* file = GUIManager::Instance().GetFailedDialogFile();
    if (file == nullptr)
        return false;
    std::fprintf(stderr, "railux2: the run ended before '%s' could be shown\n", file);
    return true;
}

bool RailuxApp::Run()
{
    GameController::Instance().Update(Vision::GetTimer()->GetTimeDiff());
    return true;
}

void RailuxApp::DeInit()
{
    Vision::DeInitWorld();
    // The game's GUI context goes with its dialogs, then the GUI's fonts.
    GUIManager::Instance().Release();
    VGUIManager::GlobalManager().CleanupResources();
    Vision::GetEnginePlugins().DeInitAll();
}
