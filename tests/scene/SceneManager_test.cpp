// The scene manager: its three caches, the sky, Init, Unload and Update.
#include "SceneTestSupport.h"
#include "engine/scene/VisStaticMeshInstance_cl.h"
#include "engine/scene/VisionTextureManager.h"
#include "world/ObjectInstance.h"
#include "world/SceneManager.h"
#include "world/Sound.h"
#include "world/SoundInstance.h"
#include "support/WorldReset.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

// A fresh scene manager over in-memory files and fake object readers; the
// sky object is a single triangle.
class SceneManagerTest : public testing::Test
{
protected:
    // The files and readers must be in place before Init, which loads the sky object through them.
    // Unload comes first because the manager is a single shared instance and may still hold what
    // an earlier test loaded.
    void SetUp() override
    {
        files.Add("a.bmp", SolidBmp(255, 0, 0));
        files.Add("b.bmp", SolidBmp(0, 255, 0));
        files.Add("hum.wav", SineWav(0.5f));
        readers.Add("SkySphere.csv", {{{{-1, -1, -1}, {1, 1, 1}}}});
        readers.Add("tree.csv", {{{{0, 0, 0}, {1, 1, 1}}}});
        scene.Unload();
        scene.Init();
    }

    // Members are destroyed in reverse order: the fake readers go first, then the in-memory files,
    // which de-initialise the engine world, and this one last.
    FreshWorld world;
    MemoryFiles files;
    FakeObjectReaders readers;
    SceneManager& scene = SceneManager::Instance();
};

}  // namespace

TEST_F(SceneManagerTest, ObjectsAreReadOncePerPathIgnoringCase)
{
    CObject* first = scene.LoadObject("Tree.CSV");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scene.LoadObject("tree.csv"), first);
    EXPECT_EQ(readers.BveReads("tree.csv"), 1);  // read under the lower-cased path
    // The sky object loaded by Init is not counted, so the tree is the first entry, at index 0.
    EXPECT_EQ(scene.GetObjectCount(), 1);
    EXPECT_EQ(scene.GetObject(0), first);
    EXPECT_EQ(scene.GetObjectIndex(first), 0);
}

// A null result is not remembered: two requests for the same missing path cause two reads, and
// neither adds an entry.
TEST_F(SceneManagerTest, FailedObjectIsNotCachedAndIsReadAgain)
{
    EXPECT_EQ(scene.LoadObject("missing.csv"), nullptr);
    EXPECT_EQ(scene.LoadObject("missing.csv"), nullptr);
    EXPECT_EQ(readers.BveReads("missing.csv"), 2);
    EXPECT_EQ(scene.GetObjectCount(), 0);
}

TEST_F(SceneManagerTest, TexturesAreCachedByPathAndFlags)
{
    // The in-memory files match paths exactly and hold only "a.bmp", so this load succeeds only if
    // the path is lower-cased before the file is read.
    VTextureObject* plain = scene.LoadTexture("A.bmp", 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(scene.LoadTexture("a.BMP", 0), plain);
    EXPECT_EQ(scene.GetTextureCount(), 1);
    // The same path with other flags is a separate entry with its own index; entries keep the
    // order in which they were loaded.
    VTextureObject* flagged = scene.LoadTexture("a.bmp", 1);
    ASSERT_NE(flagged, nullptr);
    EXPECT_EQ(scene.GetTextureCount(), 2);
    EXPECT_EQ(scene.GetTextureIndex(plain), 0);
    EXPECT_EQ(scene.GetTextureIndex(flagged), 1);
    EXPECT_EQ(scene.GetTextureIndex(nullptr), -1);

    EXPECT_EQ(scene.LoadTexture("missing.bmp", 0), nullptr);
    EXPECT_EQ(scene.GetTextureCount(), 2);
}

TEST_F(SceneManagerTest, SoundsAreSharedOnlyBetweenRequestsThatAreNotLooped)
{
    CSound* plain = scene.LoadSound("hum.wav", 0, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(scene.LoadSound("HUM.wav", 0, false), plain);

    CSound* looped = scene.LoadSound("hum.wav", 0, true);
    ASSERT_NE(looped, nullptr);
    EXPECT_NE(looped, plain);
    // A looped request gets a sound of its own each time, not even shared with an earlier looped
    // one.
    CSound* loopedAgain = scene.LoadSound("hum.wav", 0, true);
    EXPECT_NE(loopedAgain, looped);
    EXPECT_NE(loopedAgain, plain);

    // Not looped, yet still not shared with the first sound: 512 in place of 0 is enough to get a
    // new entry. The cache now holds plain, looped, loopedAgain and unshared, so this one has
    // index 3.
    CSound* unshared = scene.LoadSound("hum.wav", 512, false);
    EXPECT_NE(unshared, plain);
    EXPECT_EQ(scene.GetSoundCount(), 4);
    EXPECT_EQ(scene.GetSoundIndex(unshared), 3);
    EXPECT_EQ(scene.GetSound(3), unshared);

    EXPECT_EQ(scene.LoadSound("missing.wav", 0, false), nullptr);
    EXPECT_EQ(scene.GetSoundCount(), 4);
}

TEST_F(SceneManagerTest, OutsideTheCachesIsNullOrMinusOne)
{
    EXPECT_EQ(scene.GetObject(-1), nullptr);
    // Index 0 is already outside here, because the fixture loads no object into the cache besides
    // the sky, which is kept apart.
    EXPECT_EQ(scene.GetObject(0), nullptr);
    EXPECT_EQ(scene.GetSound(0), nullptr);
    EXPECT_EQ(scene.GetObjectIndex(nullptr), -1);
    EXPECT_EQ(scene.GetSoundIndex(nullptr), -1);
}

TEST_F(SceneManagerTest, SkyTextureFollowsSetSky)
{
    ASSERT_EQ(scene.GetSky()->GetMeshCount(), 1);
    VisSurface_cl* surface = scene.GetSky()->GetMesh(0)->GetEngineMesh()->GetSurface(0);
    // SetSky takes an index into the texture cache, so the load order counts: a.bmp becomes 0 and
    // b.bmp becomes 1.
    scene.LoadTexture("a.bmp", 0);
    VTextureObject* green = scene.LoadTexture("b.bmp", 0);

    scene.SetSky(1);
    EXPECT_EQ(scene.GetSkyTexture(), 1);
    EXPECT_EQ(surface->GetTexture(VTT_Diffuse), green);
    scene.SetSky(-1);
    EXPECT_EQ(scene.GetSkyTexture(), -1);
    EXPECT_EQ(surface->GetTexture(VTT_Diffuse), nullptr);
    // Only indices 0 and 1 exist, so 5 names no texture and the diffuse slot stays empty, as it
    // does for -1.
    scene.SetSky(5);
    EXPECT_EQ(surface->GetTexture(VTT_Diffuse), nullptr);
}

TEST_F(SceneManagerTest, SetSkyWithoutASkyMeshChangesNothingElse)
{
    // Replaces the fixture's entry for this path. The sky is already loaded by then, so it takes
    // an Unload and a new Init to read the empty one.
    readers.Add("SkySphere.csv", {});  // the sky now loads without meshes
    scene.Unload();
    scene.Init();
    scene.LoadTexture("a.bmp", 0);
    scene.SetSky(0);
    // The index is kept even though there is no surface to put the texture on.
    EXPECT_EQ(scene.GetSkyTexture(), 0);
    ASSERT_NE(scene.GetSkyInstance(), nullptr);
    EXPECT_EQ(scene.GetSkyInstance()->GetMeshInstanceCount(), 0);
}

TEST_F(SceneManagerTest, InitSetsTheCameraAndUnloadEmptiesEverything)
{
    EXPECT_FLOAT_EQ(scene.GetCamera()->GetFOV(), 75.0f);
    EXPECT_NE(scene.GetSkyInstance(), nullptr);
    // Init selects texture 0 although no texture is cached yet.
    EXPECT_EQ(scene.GetSkyTexture(), 0);
    scene.LoadObject("tree.csv");
    scene.LoadTexture("a.bmp", 0);
    scene.LoadSound("hum.wav", 0, false);

    scene.Unload();
    EXPECT_EQ(scene.GetSkyInstance(), nullptr);
    // After Unload the sky instance is null, but the sky object itself can still be asked for and
    // is merely empty.
    EXPECT_EQ(scene.GetSky()->GetMeshCount(), 0);
    scene.Init();
    EXPECT_EQ(scene.GetObjectCount(), 0);
    EXPECT_EQ(scene.GetTextureCount(), 0);
    EXPECT_EQ(scene.GetSoundCount(), 0);
    EXPECT_EQ(scene.GetObject(0), nullptr);
    // Exactly one engine instance is left in the world, so the first sky's instance did not
    // survive Unload.
    EXPECT_EQ(VRefCounter::GetWorldObjectCount(VWT_INSTANCE), 1);  // the new sky's
}

TEST_F(SceneManagerTest, UpdateMovesTheSkyWindowInstancesAndSounds)
{
    CObject* tree = scene.LoadObject("tree.csv");
    CObjectInstance* near = tree->AddInstance(Translation(100, 100, 0));
    // Seen from the camera at (20, 30), this one is 4980 away along x, while the near one is only
    // 80 and 70 away along x and y. That puts them on opposite sides of the 400 m visibility.
    CObjectInstance* far = tree->AddInstance(Translation(5000, 0, 0));
    CSound* hum = scene.LoadSound("hum.wav", 0, true);
    hum->GetFirstInstance()->AddSource(0, 10, 0, 100, 1);

    // Update works from the camera's current position, so the camera has to be placed before the
    // call.
    scene.GetCamera()->SetPosition({20, 30, 40});
    scene.GetCamera()->SetDirection({0, 1, 0});
    scene.Update(0.016f);

    // The sky follows the camera with an offset of one unit on each axis: the camera at (20, 30,
    // 40) gives (21, 31, 41).
    EXPECT_EQ(scene.GetSkyInstance()->GetMeshInstance(0).instance->GetTransform().getTranslation(),
              hkvVec3(21, 31, 41));
    EXPECT_TRUE(scene.GetSkyInstance()->IsShown());
    EXPECT_TRUE(near->IsShown());
    EXPECT_FALSE(far->IsShown());
    EXPECT_TRUE(hum->GetFirstInstance()->IsPlaying());
}
