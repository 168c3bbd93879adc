// The sky dome of the bundle, read by the game's own object reader through
// the file system, as every reset of the game loads it.
#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/scene/VisionScene.h"
#include "world/Object.h"
#include "support/WorldReset.h"
#include "world/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(BundleSky, LoadsWithoutAMessageAndTakesItsTexture)
{
    const std::filesystem::path bundle = RAILUX_BUNDLE_DIR;
    if (!std::filesystem::exists(bundle / "Data/Vision/Samples/Engine/Railux1.2/SkySphere.csv"))
        GTEST_SKIP() << "the bundle is not built";
    FreshWorld world;
    ASSERT_TRUE(Vision::File.SetupRoots(bundle.c_str(), (std::filesystem::temp_directory_path() / "railux-sky").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":havok_sdk/Data/Vision/Samples/Engine/Railux1.2"));
    LogManager::Instance().Clear();

    SceneManager& scene = SceneManager::Instance();
    scene.Init();
    EXPECT_EQ(LogManager::Instance().GetFileCount(), 0);
    ASSERT_NE(scene.GetSky()->GetMesh(0), nullptr);
    VisStaticMesh_cl* mesh = scene.GetSky()->GetMesh(0)->GetEngineMesh();
    ASSERT_GT(mesh->GetSurfaceCount(), 0);
    EXPECT_NE(mesh->GetSurface(0)->GetTexture(0), nullptr);
    EXPECT_NE(mesh->GetSurface(0)->GetTechnique(), nullptr);
}

}  // namespace
