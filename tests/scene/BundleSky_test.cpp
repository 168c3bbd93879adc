// The sky of the bundle, read by the game's own object reader through the
// file system, as every reset of the game loads it: a cylinder that wraps
// the background around the viewer, closed above and below, and no entry in
// the caches.
#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/scene/VisionScene.h"
#include "world/Object.h"
#include "support/WorldReset.h"
#include "world/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

constexpr double kDegrees = 3.14159265358979 / 180.0;

class BundleSky : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::filesystem::path bundle = RAILUX_BUNDLE_DIR;
        if (!std::filesystem::exists(bundle / "Data/Vision/Samples/Engine/Railux1.2/SkySphere.csv"))
            GTEST_SKIP() << "the bundle is not built";
        ASSERT_TRUE(Vision::File.SetupRoots(bundle.c_str(),
                                            (std::filesystem::temp_directory_path() / "railux-sky").c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":havok_sdk/Data/Vision/Samples/Engine/Railux1.2"));
        LogManager::Instance().Clear();
        scene.Unload();
        scene.Init();
    }

    VisStaticMesh_cl* SkyMesh()
    {
        CObjectMesh* mesh = scene.GetSky()->GetMesh(0);
        return mesh ? mesh->GetEngineMesh() : nullptr;
    }

    FreshWorld world;

    SceneManager& scene = SceneManager::Instance();
};

TEST_F(BundleSky, LoadsWithoutAMessageAndTakesItsTextureOutsideTheCaches)
{
    EXPECT_EQ(LogManager::Instance().GetFileCount(), 0);
    VisStaticMesh_cl* mesh = SkyMesh();
    ASSERT_NE(mesh, nullptr);
    // One surface, so that SetSky puts a background on every piece of the sky alike.
    ASSERT_EQ(mesh->GetSurfaceCount(), 1);
    EXPECT_NE(mesh->GetSurface(0)->GetTexture(0), nullptr);
    EXPECT_NE(mesh->GetSurface(0)->GetTechnique(), nullptr);
    EXPECT_EQ(scene.GetTextureCount(), 0);

    scene.Unload();
    scene.Init();
    EXPECT_EQ(scene.GetTextureCount(), 0);
    EXPECT_EQ(scene.GetObjectCount(), 0);
    EXPECT_EQ(LogManager::Instance().GetFileCount(), 0);
}

// World axes: Z up; the instance sits at the camera, so vertex positions
// are directions from the eye. Triangles whose corners share one texel are
// the flat pieces that close the sky; the others carry the image.
TEST_F(BundleSky, WrapsTheBackgroundSixTimesFromBelowTheHorizonToAboveTheView)
{
    VisStaticMesh_cl* mesh = SkyMesh();
    ASSERT_NE(mesh, nullptr);
    const std::vector<VisMeshVertex_t>& vertices = mesh->GetMeshBuffer()->GetVertices();
    const std::vector<std::uint16_t>& indices = mesh->GetMeshBuffer()->GetIndices();
    ASSERT_FALSE(indices.empty());

    const auto elevation = [](const VisMeshVertex_t& v) {  // degrees
        return static_cast<float>(std::atan2(v.pos[2], std::hypot(v.pos[0], v.pos[1])) / kDegrees);
    };
    const auto sameTexel = [](const VisMeshVertex_t& a, const VisMeshVertex_t& b) {
        return a.texCoord[0] == b.texCoord[0] && a.texCoord[1] == b.texCoord[1];
    };
    float lowest = 90.0f, highest = -90.0f;  // of the image, degrees
    float farthest = 0.0f;                   // of any vertex, m
    float minU = 1e9f, maxU = -1e9f, minV = 1e9f, maxV = -1e9f;
    std::vector<const VisMeshVertex_t*> flatCorners;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const VisMeshVertex_t* corners[3] = {&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
        const bool flat = sameTexel(*corners[0], *corners[1]) && sameTexel(*corners[0], *corners[2]);
        for (const VisMeshVertex_t* v : corners)
        {
            farthest = std::max(farthest, std::hypot(std::hypot(v->pos[0], v->pos[1]), v->pos[2]));
            if (flat)
            {
                flatCorners.push_back(v);
                continue;
            }
            lowest = std::min(lowest, elevation(*v));
            highest = std::max(highest, elevation(*v));
            minU = std::min(minU, v->texCoord[0]);
            maxU = std::max(maxU, v->texCoord[0]);
            minV = std::min(minV, v->texCoord[1]);
            maxV = std::max(maxV, v->texCoord[1]);
        }
    }
    // The image's bottom lies slightly below the horizon.
    EXPECT_LT(lowest, -0.5f);
    EXPECT_GT(lowest, -5.0f);
    // 75 degrees across a 1920 x 1080 view leave atan(tan(37.5) * 1080 / 1920)
    // = 23.35 degrees above the centre; the image reaches well beyond.
    EXPECT_GT(highest, 23.35f + 5.0f);
    // Inside the 1000 m far plane, also from the 1.7 m off the eye where the sky stands.
    EXPECT_LT(farthest, 1000.0f - 2.0f);
    EXPECT_FLOAT_EQ(maxU - minU, 6.0f);
    // The rows at the edges come from inside the image, so that a repeating
    // sampler never mixes the top row with the bottom one.
    EXPECT_GT(minV, 0.0f);
    EXPECT_LT(minV, 0.01f);
    EXPECT_GT(maxV, 0.99f);
    EXPECT_LT(maxV, 1.0f);

    // Above the image its top row, below it its bottom row, up to the zenith
    // and down to the nadir.
    ASSERT_FALSE(flatCorners.empty());
    bool zenith = false, nadir = false;
    for (const VisMeshVertex_t* v : flatCorners)
    {
        const float e = elevation(*v);
        EXPECT_TRUE(e >= highest - 1e-3f || e <= lowest + 1e-3f) << "a flat piece at " << e << " degrees";
        EXPECT_FLOAT_EQ(v->texCoord[1], e > 0.0f ? minV : maxV);
        zenith |= e > 89.9f;
        nadir |= e < -89.9f;
    }
    EXPECT_TRUE(zenith);
    EXPECT_TRUE(nadir);
}

}  // namespace
