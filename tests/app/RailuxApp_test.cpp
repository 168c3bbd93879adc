// The application object under the engine application: the slots in their
// order, the configuration, the plug-ins, the module record, the exit
// handler, and the frame step handed to the game controller. The engine
// starts without a window (no slot needs one) on the built bundle.
#include "app/RailuxApp.h"
#include "engine/app/VAppBase.h"
#include "engine/app/VAppModule.h"
#include "engine/app/VTimer.h"
#include "engine/app/VisPlugin.h"
#include "engine/gui/VType.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/scene/VisWorld.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "formats/own/CMoxScenarioParser.h"
#include "sim/GameController.h"
#include "sim/TrainManager.h"
#include "support/DriverLeaksIgnored.h"
#include "support/WorldReset.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
const std::filesystem::path kBundle = RAILUX_BUNDLE_DIR;

std::vector<std::string> gSlots;  // slots in the order the engine called them
std::size_t gModulesAtCreate;     // modules when CreateAppModules ran

// RailuxApp with every slot noted before it runs.
class RecordingApp : public RailuxApp
{
public:
    static VAppImpl* Create() { return new RecordingApp(); }
    void SetupConfig(VAppConfig& config) override { Note("SetupConfig"); RailuxApp::SetupConfig(config); }
    void LoadPlugins() override { Note("LoadPlugins"); RailuxApp::LoadPlugins(); }
    void OnEngineInitFailed() override { Note("OnEngineInitFailed"); }
    void CreateAppModules() override
    {
        Note("CreateAppModules");
        gModulesAtCreate = GetAppModules().size();
        RailuxApp::CreateAppModules();
    }
    bool Init() override { Note("Init"); return RailuxApp::Init(); }
    bool Run() override { Note("Run"); return RailuxApp::Run(); }
    void DeInit() override { Note("DeInit"); RailuxApp::DeInit(); }
    void OnEngineDeInit() override { Note("OnEngineDeInit"); }

private:
    static void Note(const char* slot) { gSlots.emplace_back(slot); }
};

class RailuxAppTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(kBundle / "Data"))
            GTEST_SKIP() << "the bundle is not built";
        gSlots.clear();
        appData = std::filesystem::temp_directory_path() / ("railux_app_" + std::to_string(getpid()));
        settings.bundleDir = kBundle.string();
        settings.appDataDir = appData.string();
        settings.openWindow = false;
        settings.fixedStep = 0.25f;
    }
    void TearDown() override
    {
        GameController::Instance().SetRunning(false);
        VAppBase::Instance().DeInitApplication();
        std::filesystem::remove_all(appData);
    }

    bool Start() { return VAppBase::Instance().StartApplication(&RecordingApp::Create, settings); }

    // The de-initialisation is the last step before the process ends: the
    // GUI's clean-up and the GUI manager forget what they held instead of
    // freeing it, which leak checking would report.
    DriverLeaksIgnored endOfProcess;
    FreshWorld world;
    VAppStartupSettings settings;
    std::filesystem::path appData;
};

TEST_F(RailuxAppTest, EngineCallsTheSlotsInTheirOrder)
{
    ASSERT_TRUE(Start()) << VAppBase::Instance().GetLastError();
    EXPECT_EQ(gSlots, (std::vector<std::string>{"SetupConfig", "LoadPlugins", "CreateAppModules", "Init"}));
    // The engine's own start-up ran between the plug-ins and the modules: its exit handler was there.
    EXPECT_EQ(gModulesAtCreate, 1u);

    gSlots.clear();
    EXPECT_TRUE(VAppBase::Instance().RunFrame(false));
    EXPECT_TRUE(VAppBase::Instance().RunFrame(false));
    VAppBase::Instance().DeInitApplication();
    VAppBase::Instance().DeInitApplication();
    EXPECT_EQ(gSlots, (std::vector<std::string>{"Run", "Run", "DeInit", "OnEngineDeInit"}));
    // DeInit left the plug-in list empty.
    EXPECT_TRUE(Vision::GetEnginePlugins().GetPlugins().empty());
}

TEST_F(RailuxAppTest, ConfiguresTheTitleAndStartsTheGuiThenTheSoundPlugin)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(VAppBase::Instance().GetConfig().title, "Corvane Railux 2");
    EXPECT_NE(VAppBase::Instance().GetConfig().videoFlags & VAppConfig::VideoVSync, 0u);
    std::vector<std::string> plugins;
    for (const IVisPlugin_cl* plugin : Vision::GetEnginePlugins().GetPlugins())
        plugins.emplace_back(plugin->GetPluginName());
    EXPECT_EQ(plugins, (std::vector<std::string>{"VisionEnginePlugin", "vFmodEnginePlugin"}));
}

TEST_F(RailuxAppTest, ModuleRecordStaysRegisteredAndValidAfterInit)
{
    ASSERT_TRUE(Start());
    const std::vector<VModule*>& modules = VTypeManager::GetModules();
    const auto found = std::find(modules.begin(), modules.end(), &RailuxApp::GetModule());
    ASSERT_NE(found, modules.end());
    const VModule& module = **found;
    EXPECT_EQ(module.version, 0x100);
    EXPECT_EQ(module.engineVersion, 0x110);
    EXPECT_STREQ(module.name, "Railux 2");
    EXPECT_STREQ(module.author, "Corvane");
    EXPECT_STREQ(module.description, "Railux 2");
    EXPECT_EQ(module.classTypes, nullptr);
    EXPECT_EQ(module.ownedObject, nullptr);
    // A second start registers the same record once.
    VAppBase::Instance().DeInitApplication();
    ASSERT_TRUE(Start());
    EXPECT_EQ(std::count(modules.begin(), modules.end(), &RailuxApp::GetModule()), 1);
}

TEST_F(RailuxAppTest, SwitchesOffTheEnginesExitHandler)
{
    ASSERT_TRUE(Start());
    const auto& modules = VAppBase::Instance().GetApp()->GetAppModules();
    ASSERT_EQ(modules.size(), 1u);  // the exit handler, no default modules
    EXPECT_TRUE(modules[0]->IsOfType(&V_RUNTIME_CLASS(VExitHandler)));
    EXPECT_FALSE(modules[0]->IsEnabled());
}

// Init on its own: a plain module stays on, only the first exit handler goes off.
TEST_F(RailuxAppTest, InitWithoutAnExitHandlerLeavesTheModulesAlone)
{
    Vision::File.SetupRoots(settings.bundleDir.c_str(), settings.appDataDir.c_str());
    struct Case
    {
        std::vector<bool> isExitHandler;  // the modules, in order
        std::vector<bool> enabledAfter;
    };
    const Case cases[] = {
        {{}, {}},
        {{false}, {true}},
        {{false, true, true}, {true, false, true}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(testing::Message() << row.isExitHandler.size() << " modules");
        RailuxApp app;
        for (bool exitHandler : row.isExitHandler)
            app.AddAppModule(exitHandler ? std::make_unique<VExitHandler>() : std::make_unique<VAppModule>());
        app.Init();
        std::vector<bool> enabled;
        for (const auto& module : app.GetAppModules())
            enabled.push_back(module->IsEnabled());
        EXPECT_EQ(enabled, row.enabledAfter);
    }
}

// The camera's transition advances by exactly the frame step it is handed,
// so it shows both the step and whether the game advanced.
TEST_F(RailuxAppTest, RunHandsTheStepOnAndTheGameAdvancesOnlyWhileRunning)
{
    ASSERT_TRUE(Start());
    const std::filesystem::path package = kBundle / "Data/Vision/Samples/Engine/Railux1.2/Maps/valley_line.zip";
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the sample package is not built";
    ASSERT_TRUE(Vision::File.AddFileSystem("map_package", package.c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":map_package/"));
    CMoxMapInfoParser list;
    ASSERT_TRUE(list.LoadList());
    ASSERT_GE(list.GetScenarioCount(), 1);
    ASSERT_GE(list.GetTrainCount(), 1);
    CMoxScenarioParser scenario;
    ASSERT_TRUE(scenario.Load(list.GetScenario(0)->file.GetBuffer(), list.GetTrain(0)->file.GetBuffer()));
    ASSERT_NE(TrainManager::Instance().GetPlayerTrain(), nullptr);

    GameController& game = GameController::Instance();
    game.StartAtStop(0);
    game.SetRunning(true);
    game.SetCameraMode(GameController::Orbit);
    ASSERT_EQ(game.GetCameraBlend(), 0.0f);
    VAppBase::Instance().RunFrame(false);
    EXPECT_FLOAT_EQ(Vision::GetTimer()->GetTimeDiff(), 0.25f);
    EXPECT_FLOAT_EQ(game.GetCameraBlend(), 0.25f);

    game.SetRunning(false);
    VAppBase::Instance().RunFrame(false);
    EXPECT_FLOAT_EQ(game.GetCameraBlend(), 0.25f);
}

TEST_F(RailuxAppTest, FrameStepIsCappedAtOneSecond)
{
    settings.fixedStep = 2.5f;
    ASSERT_TRUE(Start());
    VAppBase::Instance().RunFrame(false);
    EXPECT_FLOAT_EQ(Vision::GetTimer()->GetTimeDiff(), 1.0f);
}

TEST_F(RailuxAppTest, StartFailsWithoutTheBundleAndRunsNoFurtherSlot)
{
    settings.bundleDir = (appData / "no such folder").string();
    EXPECT_FALSE(Start());
    EXPECT_NE(VAppBase::Instance().GetLastError().find("no such folder"), std::string::npos);
    EXPECT_EQ(gSlots, (std::vector<std::string>{"SetupConfig", "OnEngineInitFailed"}));
    EXPECT_TRUE(VAppBase::Instance().RunFrame(false));
    EXPECT_EQ(gSlots.back(), "OnEngineInitFailed");
}
}  // namespace
