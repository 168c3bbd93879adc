// A route load with objects and textures read ahead on worker threads gives
// exactly what the sequential load gives: a small generated route of the
// realistic kind (tools/make_bench_route.py) loaded with 1 and with 8 load
// threads, as the game loads it, leaves the same load-message log, the same
// caches (objects with their meshes and instances, textures with their
// pixels, sounds) and the same rendered frame, byte for byte.
#include "core/LogManager.h"
#include "engine/app/VTimer.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/render/VRenderer.h"
#include "engine/scene/VisShaderFXLibManager_cl.h"
#include "engine/scene/VisStaticMeshInstance_cl.h"
#include "engine/scene/VisStaticMesh_cl.h"
#include "engine/scene/VisWorld.h"
#include "engine/scene/VisWorldUpload.h"
#include "engine/sound/VFmodSoundResource.h"
#include "engine/thread/VWorkerPool.h"
#include "formats/bve/CBveRouteParser.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "formats/own/CMoxScenarioParser.h"
#include "sim/GameController.h"
#include "support/DriverLeaksIgnored.h"
#include "world/ObjectInstance.h"
#include "world/SceneManager.h"
#include "world/Sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::filesystem::path kBundle = RAILUX_BUNDLE_DIR;

// Everything a load leaves behind, one text per record, in cache order.
using Snapshot = std::vector<std::string>;

std::string Bytes(const void* data, std::size_t size)
{
    return std::string(static_cast<const char*>(data), size);
}

// A texture with its place in the scene's cache (-1 for the keyed twins,
// which the engine caches apart).
void AddTexture(Snapshot& out, const char* what, const VTextureObject* texture)
{
    if (!texture)
    {
        out.push_back(std::string(what) + " none");
        return;
    }
    out.push_back(std::string(what) + " " + std::to_string(SceneManager::Instance().GetTextureIndex(texture)) + " " +
                  texture->GetFilename() + " " + std::to_string(texture->GetFlags()) + " " +
                  std::to_string(texture->GetTextureWidth()) + "x" + std::to_string(texture->GetTextureHeight()) +
                  " " + Bytes(texture->GetPixels().data(), texture->GetPixels().size()));
}

void AddMesh(Snapshot& out, const VisStaticMesh_cl& mesh)
{
    const VisMeshBuffer_cl* buffer = mesh.GetMeshBuffer();
    out.push_back("vertices " + Bytes(buffer->GetVertices().data(), buffer->GetVertices().size() * sizeof(VisMeshVertex_t)));
    out.push_back("indices " + Bytes(buffer->GetIndices().data(), buffer->GetIndices().size() * sizeof(std::uint16_t)));
    for (int s = 0; s < mesh.GetSurfaceCount(); ++s)
    {
        const VisSurface_cl* surface = mesh.GetSurface(s);
        AddTexture(out, "diffuse", surface->GetTexture(VTT_Diffuse));
        for (int a = 0; a < surface->GetAuxiliaryTextureCount(); ++a)
            AddTexture(out, "auxiliary", surface->GetAuxiliaryTexture(a));
        out.push_back("surface " + std::to_string(surface->GetSortingKey()) + " " +
                      (surface->GetTechnique() ? surface->GetTechnique()->GetName() : std::string("no technique")));
    }
}

Snapshot TakeSnapshot()
{
    Snapshot out;
    const LogManager& log = LogManager::Instance();
    for (int f = 0; f < log.GetFileCount(); ++f)
    {
        out.push_back(std::string("log ") + log.GetFile(f).file.GetBuffer());
        for (const LogManager::SMessage& message : log.GetFile(f).messages)
            out.push_back(" - Line " + std::to_string(message.line) + " : " + message.text.GetBuffer());
    }
    SceneManager& scene = SceneManager::Instance();
    out.push_back("textures " + std::to_string(scene.GetTextureCount()));
    for (int i = 0; i < scene.GetObjectCount(); ++i)
    {
        const CObject* object = scene.GetObject(i);
        out.push_back("object " + std::to_string(object->GetMeshCount()) + " " + std::to_string(object->GetInstanceCount()));
        for (int m = 0; m < object->GetMeshCount(); ++m)
        {
            out.push_back(std::string("mesh ") + object->GetMesh(m)->GetName().GetBuffer());
            AddMesh(out, *object->GetMesh(m)->GetEngineMesh());
        }
        for (int n = 0; n < object->GetInstanceCount(); ++n)
            out.push_back("instance " + Bytes(&object->GetInstance(n)->GetTransform(), sizeof(hkvMat4)));
    }
    for (int i = 0; i < scene.GetSoundCount(); ++i)
    {
        const CSound* sound = scene.GetSound(i);
        const VFmodSoundResource* resource = sound->GetResource();
        out.push_back("sound " + std::to_string(sound->GetLoadFlags()) + " " + std::to_string(sound->GetInstanceCount()) +
                      (resource ? " " + resource->GetName() + " " + std::to_string(resource->GetDuration()) + " " +
                                      std::to_string(resource->GetSampleRate())
                                : std::string(" none")));
    }
    return out;
}

class ParallelLoad : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("railux_parallel_load_" + std::to_string(getpid()));
        package = folder / "small.zip";
        appData = folder / "app";
        const std::string command =
            "python3 '" RAILUX_SOURCE_DIR "/tools/make_bench_route.py' '" + package.string() + "' 0.05";
        if (std::system(command.c_str()) != 0 || !std::filesystem::exists(package))
            GTEST_SKIP() << "the route generator does not run (python3 missing?)";
        ASSERT_TRUE(Vision::File.SetupRoots(kBundle.c_str(), appData.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":havok_sdk/Data/Vision/Samples/Engine/Railux1.2"));
        // The play clock stands still, so both runs see the same moment.
        Vision::GetTimer()->SetManualClock(true);
        GameController::Instance().Reset();
        driverLeaks.emplace();
        hasGl = renderer.Init(320, 180, true);
    }
    void TearDown() override
    {
        VWorkerPool::SetThreadCount(0);
        GameController::Instance().SetRunning(false);
        GameController::Instance().ResetGame();
        Vision::DeInitWorld();
        renderer.Shutdown();
        Vision::File.Reset();
        LogManager::Instance().Clear();
        std::filesystem::remove_all(folder);
        Vision::GetTimer()->SetManualClock(false);
        Vision::GetTimer()->Reset();
    }

    // The load as the menu and the loading dialog make it, then one frame.
    Snapshot Load(int threads, std::vector<std::uint8_t>& frame)
    {
        VWorkerPool::SetThreadCount(threads);
        GameController& game = GameController::Instance();
        game.SetRunning(false);
        game.ResetGame();
        LogManager::Instance().Clear();
        Vision::File.RemoveSearchPath(":map_package/");
        Vision::File.RemoveFileSystem("map_package");
        EXPECT_TRUE(Vision::File.AddFileSystem("map_package", package.c_str()));
        EXPECT_TRUE(Vision::File.AddSearchPath(":map_package/"));
        CMoxMapInfoParser list;
        EXPECT_TRUE(list.LoadList());
        EXPECT_GE(list.GetScenarioCount(), 1);
        if (list.GetScenarioCount() >= 1 && list.HasRoutes())
        {
            CBveRouteParser route;
            EXPECT_TRUE(route.Load(list.GetScenario(0)->file));
        }
        else if (list.GetScenarioCount() >= 1 && list.GetTrainCount() >= 1)
        {
            CMoxScenarioParser scenario;
            EXPECT_TRUE(scenario.Load(list.GetScenario(0)->file.GetBuffer(), list.GetTrain(0)->file.GetBuffer()));
        }
        Vision::UploadWorldResources();
        Snapshot snapshot = TakeSnapshot();
        frame.clear();
        if (hasGl)
        {
            game.StartAtStop(0);
            game.SetRunning(true);
            game.Update(1.0f / 60.0f);
            renderer.RenderFrame();
            int width = 0, height = 0;
            EXPECT_TRUE(renderer.ReadPixels(frame, width, height));
        }
        return snapshot;
    }

    // Loads the package with 1 and with 8 threads and compares what they leave.
    void ExpectSameLoads(int minObjects, std::vector<std::uint8_t>& frame)
    {
        std::vector<std::uint8_t> sequentialFrame;
        const Snapshot sequential = Load(1, sequentialFrame);
        const Snapshot parallel = Load(8, frame);
        ASSERT_GT(SceneManager::Instance().GetObjectCount(), minObjects);
        ASSERT_EQ(sequential.size(), parallel.size());
        for (std::size_t i = 0; i < sequential.size(); ++i)
            ASSERT_EQ(sequential[i], parallel[i]) << "record " << i;
        EXPECT_TRUE(sequentialFrame == frame) << "the rendered frames differ";
    }

    std::filesystem::path folder;   // the test's own files
    std::filesystem::path package;  // the map package loaded
    std::filesystem::path appData;
    std::optional<DriverLeaksIgnored> driverLeaks;  // from the GL context's creation; outlives the renderer
    VRenderer renderer;
    bool hasGl = false;
};

// The bundle's map package in the game's own formats, whose map names BVE objects too.
TEST_F(ParallelLoad, TheOwnMapReaderLoadsTheSameWithEightThreads)
{
    package = kBundle / "Data/Vision/Samples/Engine/Railux1.2/Maps/valley_line.zip";
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the bundle is not built";
    std::vector<std::uint8_t> frame;
    ExpectSameLoads(3, frame);
}

TEST_F(ParallelLoad, EightThreadsLeaveWhatOneThreadLeaves)
{
    std::vector<std::uint8_t> parallelFrame;
    ExpectSameLoads(10, parallelFrame);
    // The files' faults are in the log, and the frame shows the line.
    EXPECT_GE(LogManager::Instance().GetFileCount(), 2);
    bool drawn = false;
    for (std::size_t i = 4; i < parallelFrame.size() && !drawn; ++i)
        drawn = parallelFrame[i] != parallelFrame[i % 4];
    EXPECT_TRUE(drawn || !hasGl) << "the frame is one flat colour";
}

}  // namespace
