// The scene layer without GL: meshes, instances, surface sets, world reset.
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

TEST(SceneMesh, BuilderFillsBufferSurfacesAndSubmeshes)
{
    TestFiles files;
    // Each quad brings 4 vertices, 6 indices and 2 triangles, and gets a surface and a submesh of
    // its own.
    VisStaticMesh_cl* mesh = BuildQuadMesh({Floor(0, 0, 2, 1, 0), Floor(0, 0, 1, 3, 1)});
    VisMeshBuffer_cl* buffer = mesh->GetMeshBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetVertexCount(), 8);
    EXPECT_EQ(buffer->GetIndexCount(), 12);
    EXPECT_EQ(buffer->GetPrimitiveCount(), 4);
    EXPECT_EQ(mesh->GetStreamMask(), VERTEX_STREAM_POSITION | VERTEX_STREAM_TEXCOORD0 | VERTEX_STREAM_TEXCOORD1);
    // The second quad's indices carry its vertex base of 4.
    EXPECT_EQ(buffer->GetIndices()[6], 4);
    EXPECT_EQ(mesh->GetSurfaceCount(), 2);
    ASSERT_EQ(mesh->GetSubmeshCount(), 2);
    EXPECT_EQ(mesh->GetSubmesh(1)->GetFirstIndex(), 6);
    EXPECT_EQ(mesh->GetSubmesh(1)->GetSurface(), mesh->GetSurface(1));
    EXPECT_EQ(mesh->GetSurface(2), nullptr);
    EXPECT_EQ(mesh->GetSubmesh(-1), nullptr);
    // The box spans both quads: 2 in x from the first, 3 in y and 1 in z from the second.
    EXPECT_EQ(mesh->GetBoundingBox(), hkvAlignedBBox({0, 0, 0}, {2, 3, 1}));
    // The mesh holds the only reference to its buffer.
    EXPECT_EQ(mesh->GetMeshBuffer()->GetRefCount(), 1);
}

TEST(SceneMesh, MeshBufferClampsItsCounts)
{
    TestFiles files;
    // A 16-bit index runs from 0 to 65535, so 65536 vertices is the largest count that can be
    // addressed; negative counts become 0.
    struct Row { int vertices, indices, expectedVertices, expectedIndices; } rows[] = {
        {-5, -1, 0, 0},
        {65536, 3, 65536, 3},
        {70000, 0, 65536, 0},  // 16-bit indices reach no further
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.vertices);
        auto* buffer = new VisMeshBuffer_cl(row.vertices, row.indices);
        EXPECT_EQ(buffer->GetVertexCount(), row.expectedVertices);
        EXPECT_EQ(buffer->GetIndexCount(), row.expectedIndices);
        // Locking gives null exactly when the buffer has no indices, so callers with an empty
        // buffer must expect it.
        EXPECT_EQ(buffer->LockIndices() == nullptr, row.expectedIndices == 0);
    }
}

TEST(SceneInstance, BoxesFollowTheTransformAndMirroringIsSeen)
{
    TestFiles files;
    VisStaticMesh_cl* mesh = BuildBoxMesh({-1, -1, 0}, {1, 1, 2}, {});
    hkvMat4 moved = Translation(10, 20, 30);
    VisStaticMeshInstance_cl* instance = mesh->CreateInstance(moved);
    EXPECT_FALSE(instance->IsAssignedToZones());
    // The mesh's box shifted by (10, 20, 30): -1 to 1 in x becomes 9 to 11, and 0 to 2 in z
    // becomes 30 to 32.
    EXPECT_EQ(instance->GetBoundingBox(), hkvAlignedBBox({9, 19, 30}, {11, 21, 32}));
    ASSERT_EQ(instance->GetSubmeshInstanceCount(), 1);
    // The mesh has a single submesh, so its box and the whole instance's box are the same.
    EXPECT_EQ(instance->GetSubmeshInstance(0)->GetBoundingBox(), instance->GetBoundingBox());
    EXPECT_FALSE(instance->IsMirrored());

    hkvMat4 mirror;
    mirror(0, 0) = -1.0f;  // a left-side copy of a right-side pole
    instance->SetTransform(mirror);
    // The mirror flag and the transform follow SetTransform at once, while the boxes stay as they
    // were.
    EXPECT_TRUE(instance->IsMirrored());
    EXPECT_EQ(instance->GetTransform(), mirror);
    // The box waits for UpdateBoundingBoxes.
    EXPECT_EQ(instance->GetBoundingBox(), hkvAlignedBBox({9, 19, 30}, {11, 21, 32}));
    instance->UpdateBoundingBoxes();
    // Negating x swaps the two ends of the range, so the box must sort them again to keep its
    // minimum at -1.
    EXPECT_EQ(instance->GetBoundingBox(), hkvAlignedBBox({-1, -1, 0}, {1, 1, 2}));
}

TEST(SceneInstance, ZonesShowAndHide)
{
    TestFiles files;
    VisStaticMesh_cl* mesh = BuildBoxMesh({0, 0, 0}, {1, 1, 1}, {});
    VisStaticMeshInstance_cl* a = mesh->CreateInstance(hkvMat4());
    VisStaticMeshInstance_cl* b = mesh->CreateInstance(hkvMat4());
    // Assigning twice lists the instance once, and removing twice is harmless. The checks use
    // absolute sizes of a list shared by all instances, so it has to be empty when the test
    // starts.
    a->AssignToZones();
    a->AssignToZones();
    b->AssignToZones();
    EXPECT_EQ(VisStaticMeshInstance_cl::GetZoneInstances().size(), 2u);
    a->RemoveFromZones();
    a->RemoveFromZones();
    ASSERT_EQ(VisStaticMeshInstance_cl::GetZoneInstances().size(), 1u);
    EXPECT_EQ(VisStaticMeshInstance_cl::GetZoneInstances()[0], b);
    EXPECT_TRUE(b->IsAssignedToZones());
    EXPECT_FALSE(a->IsAssignedToZones());
}

TEST(SceneInstance, ClipDistancesMeasureFromTheReferencePoint)
{
    VVisibilityData data;
    data.SetClipDistances(0.01f, 283.2795f, {100, 0, 0});
    // The last eye is 283.5 m from the reference point, just past the far distance of 283.2795,
    // although it is only 183.5 m from the origin. Measuring from the origin would wrongly accept
    // it.
    struct Row { hkvVec3 eye; bool within; } rows[] = {
        {{100, 0, 0}, false},         // nearer than 0.01 m
        {{100, 0, 1}, true},
        {{100, 283.0f, 0}, true},
        {{100, 0, 283.5f}, false},    // beyond far
        {{-183.5f, 0, 0}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.eye.y + row.eye.z);
        EXPECT_EQ(data.IsWithinClipDistances(row.eye), row.within);
    }
    data.SetClipDistances(0.0f, 0.0f, {});
    EXPECT_TRUE(data.IsWithinClipDistances({1e9f, 0, 0}));  // far 0: unlimited
}

TEST(SceneSurfaceSet, CopiesTheMeshSurfacesIndependently)
{
    TestFiles files;
    VTextureObject* day = VisionTextureManager::CreateEmpty2DTexture("", 1, 1, 1, VTF_R8G8B8A8, 0);
    VisStaticMesh_cl* mesh = BuildQuadMesh({Floor(0, 0, 1, 1, 0, {day})});
    // Set before the copy is made, so that the copy can be seen to take it over.
    mesh->GetSurface(0)->SetSortingKey(5);
    auto* set = new VisSurfaceTextureSet_cl();
    ASSERT_TRUE(set->CreateForMesh(mesh, true));
    ASSERT_EQ(set->GetSurfaceCount(), 1);
    VisSurface_cl* copy = set->GetSurface(0);
    EXPECT_EQ(copy->GetTexture(VTT_Diffuse), day);
    EXPECT_EQ(copy->GetAuxiliaryTextureCount(), 3);
    // The brightness slot starts out white, which leaves the surface's colour unscaled.
    EXPECT_EQ(copy->GetAuxiliaryTexture(VAUX_BRIGHTNESS), VisionTextureManager::GetPlainWhiteTexture());
    EXPECT_EQ(copy->GetTechnique(), mesh->GetSurface(0)->GetTechnique());
    EXPECT_NE(copy->GetTechnique(), nullptr);
    EXPECT_EQ(copy->GetSortingKey(), 5);
    EXPECT_EQ(day->GetRefCount(), 2);  // the mesh's surface and the copy

    // A brightness texture in slot 2 of the copy leaves the mesh alone.
    VTextureObject* brightness = VisionTextureManager::CreateEmpty2DTexture("", 1, 1, 1, VTF_B8G8R8A8, 1);
    copy->SetAuxiliaryTexture(VAUX_BRIGHTNESS, brightness);
    EXPECT_EQ(mesh->GetSurface(0)->GetAuxiliaryTexture(VAUX_BRIGHTNESS), VisionTextureManager::GetPlainWhiteTexture());

    VisStaticMeshInstance_cl* instance = PlaceShown(mesh);
    EXPECT_EQ(instance->GetSurfaceForSubmesh(0), mesh->GetSurface(0));
    instance->SetCustomSurfaceSet(set);
    // Handing the set to the instance gives it its first reference.
    EXPECT_EQ(set->GetRefCount(), 1);
    EXPECT_EQ(instance->GetSurfaceForSubmesh(0), copy);
    EXPECT_EQ(instance->GetSurfaceForSubmesh(0)->GetAuxiliaryTexture(VAUX_BRIGHTNESS), brightness);
    // The mesh has one submesh, so index 1 is out of range and yields null even with a custom set.
    EXPECT_EQ(instance->GetSurfaceForSubmesh(1), nullptr);

    // A null mesh makes the call fail and also empties the set, which the instance still holds.
    EXPECT_FALSE(set->CreateForMesh(nullptr, true));
    EXPECT_EQ(set->GetSurfaceCount(), 0);
    // With no surface of its index in the set, the mesh's is used.
    EXPECT_EQ(instance->GetSurfaceForSubmesh(0), mesh->GetSurface(0));
}

TEST(SceneSurface, SlotsAndKindsOutOfRangeAreIgnored)
{
    TestFiles files;
    VTextureObject* t = VisionTextureManager::CreateEmpty2DTexture("", 1, 1, 1, 0, 0);
    // Declared after files, so it is destroyed first and drops its texture references before the
    // TestFiles destructor runs.
    VisSurface_cl surface;
    // VTT_KindCount is one past the last valid kind.
    surface.SetTexture(VTT_KindCount, t);
    surface.SetTexture(-1, t);
    EXPECT_EQ(surface.GetTexture(VTT_KindCount), nullptr);
    surface.SetAuxiliaryTexture(0, t);  // no slots yet
    EXPECT_EQ(surface.GetAuxiliaryTexture(0), nullptr);
    // The ignored calls must not take a reference either, or the texture would never get back to
    // zero.
    EXPECT_EQ(t->GetRefCount(), 0);
    surface.SetAuxiliaryTextureCount(3);
    surface.SetAuxiliaryTexture(2, t);
    surface.SetTexture(VTT_Diffuse, t);
    // One reference for auxiliary slot 2 and one for the diffuse slot, although both hold the same
    // texture.
    EXPECT_EQ(t->GetRefCount(), 2);
    surface.SetAuxiliaryTextureCount(2);  // drops slot 2 and its reference
    EXPECT_EQ(t->GetRefCount(), 1);
}

TEST(SceneWorld, DeInitWorldFreesEverythingMadeSinceTheLastReset)
{
    TestFiles files;
    // Clears what earlier work left behind, since the counts below are totals for the whole
    // process.
    Vision::DeInitWorld();
    files.Add("a.bmp", SolidBmp(2, 2, {10, 20, 30, 255}));
    VTextureObject* loaded = VisionTextureManager::Load2DTexture("a.bmp", 1);
    ASSERT_NE(loaded, nullptr);
    VisStaticMesh_cl* mesh = BuildQuadMesh({Floor(0, 0, 1, 1, 0, {loaded})});
    PlaceShown(mesh);
    mesh->CreateInstance(hkvMat4());
    (new VisSurfaceTextureSet_cl())->CreateForMesh(mesh, true);
    VisionTextureManager::CreateEmpty2DTexture("", 1, 1, 1, 4, 1);
    new VisStaticMesh_cl();  // never used: freed all the same

    // The lines above make two instances, one surface set, two meshes, one mesh buffer and two
    // textures.
    const int expected[VWT_COUNT] = {2, 1, 2, 1, 2};
    for (int tier = 0; tier < VWT_COUNT; ++tier)
        EXPECT_EQ(VRefCounter::GetWorldObjectCount(static_cast<VWorldTier>(tier)), expected[tier]) << tier;

    VSceneLoader loader;
    loader.LoadScene("ViewerMap.vscene", 53);
    EXPECT_TRUE(Vision::IsWorldInitialized());
    Vision::DeInitWorld();
    EXPECT_FALSE(Vision::IsWorldInitialized());
    for (int tier = 0; tier < VWT_COUNT; ++tier)
        EXPECT_EQ(VRefCounter::GetWorldObjectCount(static_cast<VWorldTier>(tier)), 0) << tier;
    EXPECT_TRUE(VisStaticMeshInstance_cl::GetZoneInstances().empty());
    // The cache forgot the texture: the file is read again.
    EXPECT_NE(VisionTextureManager::Load2DTexture("a.bmp", 1), nullptr);
    // One read before the reset and one after it; a surviving cache entry would leave the count at
    // 1.
    EXPECT_EQ(files.ReadCount("a.bmp"), 2);
    // Engine-owned objects stay.
    EXPECT_EQ(VisionTextureManager::GetPlainWhiteTexture()->GetPixels().size(), 4u);
    EXPECT_NE(VisShaderFXLibManager_cl::LoadShaderLibrary("Shaders\\DefaultMesh", 0), nullptr);
}

TEST(SceneWorld, ReleaseFreesAtZeroReferences)
{
    TestFiles files;
    Vision::DeInitWorld();
    VTextureObject* texture = VisionTextureManager::CreateEmpty2DTexture("", 1, 1, 1, 4, 1);
    {
        VisSurface_cl surface;
        surface.SetAuxiliaryTextureCount(3);
        surface.SetAuxiliaryTexture(2, texture);
        texture->AddRef();                   // the maker's own reference
        // The slot and the maker make two references, so one is left.
        EXPECT_EQ(texture->Release(), 1);    // the maker lets go; the slot keeps it
        EXPECT_EQ(VRefCounter::GetWorldObjectCount(VWT_TEXTURE), 1);
    }
    // The slot's reference was the last one.
    EXPECT_EQ(VRefCounter::GetWorldObjectCount(VWT_TEXTURE), 0);
    VTextureObject* white = VisionTextureManager::GetPlainWhiteTexture();
    // These releases match no AddRef in this test, yet the shared white texture has to survive
    // them, because surfaces use it as their default.
    white->Release();
    white->Release();
    EXPECT_EQ(VisionTextureManager::GetPlainWhiteTexture(), white);
    EXPECT_EQ(white->GetPixels()[0], 255);
}

}  // namespace
