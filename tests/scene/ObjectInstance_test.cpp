// Placed instances: clip distances, showing and hiding by cell against the
// view window, and the brightness texture.
#include "SceneTestSupport.h"
#include "engine/scene/VisStaticMeshInstance_cl.h"
#include "engine/scene/VisWorld.h"
#include "world/MeshEdit.h"
#include "world/Object.h"
#include "world/ObjectInstance.h"

#include <gtest/gtest.h>

#include <random>

using namespace scenetest;

TEST(ObjectInstanceClip, FarDistanceFromVisibilityAndHalfDiagonal)
{
    // 400 x 0.7038 + 5 x 0.3519 = 281.52 + 1.7595.
    EXPECT_NEAR(InstanceFarClipDistance(400.0f, 5.0f), 283.2795f, 1e-3f);
    EXPECT_NEAR(InstanceFarClipDistance(200.0f, 0.0f), 140.76f, 1e-3f);
}

TEST(ObjectInstanceClip, EverySubmeshInstanceGetsTheBoxDistances)
{
    // A flat box 6 x 8 m: diagonal 10 m; the settings' visibility is 400 m.
    CObject object;
    object.AddMesh("m", BuildBox({0, 0, 0}, {6, 8, 0}), nullptr);
    CObjectInstance* instance = object.AddInstance(Translation(10, 20, 0));
    VisStaticSubmeshInstance_cl* part = instance->GetMeshInstance(0).instance->GetSubmeshInstance(0);
    ASSERT_NE(part, nullptr);
    EXPECT_FLOAT_EQ(part->GetNearClipDistance(), 0.01f);
    EXPECT_NEAR(part->GetFarClipDistance(), 283.2795f, 1e-3f);
    EXPECT_EQ(part->GetClipReference(), hkvVec3(13, 24, 0));

    // A move takes the box, and so the reference point, along at the update.
    instance->SetTransform(Translation(110, 20, 0));
    CCamera camera;
    PlaceCamera(camera, {0, 0, 0}, {0, 1, 0});
    object.UpdateInstances(camera);
    EXPECT_EQ(part->GetClipReference(), hkvVec3(113, 24, 0));
}

namespace {

struct CullingScene
{
    CullingScene() { object.AddMesh("m", BuildBox({0, 0, 0}, {1, 1, 1}), nullptr); }
    CObjectInstance* Place(float x, float y) { return object.AddInstance(Translation(x, y, 0)); }
    static bool Drawn(const CObjectInstance* i) { return i->GetMeshInstance(0).instance->IsAssignedToZones(); }

    CObject object;
    CCamera camera;
};

}  // namespace

TEST(ObjectInstanceCulling, WindowOfVisibility400AroundTheOrigin)
{
    // Window corners are cells -13 and 13; their own cells count as outside.
    const struct
    {
        float x, y;
        bool shown;
    } cases[] = {
        {0, 0, true},     {590, 0, true},   {600, 0, false}, {-590, 0, true},
        {-600, 0, false}, {0, 600, false},  {590, 590, true}, {590, 600, false},
    };
    CullingScene scene;
    std::vector<CObjectInstance*> placed;
    for (const auto& c : cases)
        placed.push_back(scene.Place(c.x, c.y));
    PlaceCamera(scene.camera, {0, 0, 0}, {0, 1, 0});
    scene.object.UpdateInstances(scene.camera);
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << cases[i].x << ", " << cases[i].y);
        EXPECT_EQ(placed[i]->IsShown(), cases[i].shown);
        EXPECT_EQ(CullingScene::Drawn(placed[i]), cases[i].shown);
    }
}

TEST(ObjectInstanceCulling, MovesOutAndBack)
{
    CullingScene scene;
    CObjectInstance* instance = scene.Place(100, 100);
    PlaceCamera(scene.camera, {0, 0, 0}, {0, 1, 0});
    scene.object.UpdateInstances(scene.camera);
    ASSERT_TRUE(instance->IsShown());

    instance->SetTransform(Translation(5000, 100, 0));
    scene.camera.UpdateViewWindowAt(0, 0, 400);  // the window stays
    scene.object.UpdateInstances(scene.camera);
    EXPECT_FALSE(instance->IsShown());
    EXPECT_FALSE(CullingScene::Drawn(instance));

    instance->SetTransform(Translation(120, 100, 0));
    scene.camera.UpdateViewWindowAt(0, 0, 400);
    scene.object.UpdateInstances(scene.camera);
    EXPECT_TRUE(instance->IsShown());
    EXPECT_TRUE(CullingScene::Drawn(instance));
}

TEST(ObjectInstanceCulling, WindowMovesShowAndHideTheCellsItCrosses)
{
    CullingScene scene;
    CObjectInstance* ahead = scene.Place(1000, 0);
    CObjectInstance* behind = scene.Place(-500, 0);
    PlaceCamera(scene.camera, {0, 0, 0}, {0, 1, 0});
    scene.object.UpdateInstances(scene.camera);
    EXPECT_FALSE(ahead->IsShown());
    EXPECT_TRUE(behind->IsShown());

    PlaceCamera(scene.camera, {600, 0, 0}, {0, 1, 0});
    scene.object.UpdateInstances(scene.camera);
    EXPECT_TRUE(ahead->IsShown());
    EXPECT_FALSE(behind->IsShown());
}

TEST(ObjectInstanceCulling, ParkedFarAwayIsOutsideEveryWindow)
{
    CullingScene scene;
    CObjectInstance* parked = scene.Place(-3.3e33f, -3.3e33f);
    PlaceCamera(scene.camera, {0, 0, 0}, {0, 1, 0});
    scene.object.UpdateInstances(scene.camera);
    EXPECT_FALSE(parked->IsShown());
    // A window at the far edge of the cell numbers walks the index, not the cells.
    PlaceCamera(scene.camera, {-3.3e33f, -3.3e33f, 0}, {0, 1, 0});
    scene.object.UpdateInstances(scene.camera);
    EXPECT_FALSE(parked->IsShown());
}

// The culler must give exactly the shown state of updating every instance in
// list order (CObjectInstance::Update). Two objects receive the same moves;
// one is updated by the culler, the other instance by instance.
TEST(ObjectInstanceCulling, SameResultAsUpdatingEveryInstance)
{
    CullingScene indexed, walked;
    CCamera& camera = indexed.camera;
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> coordinate(-2000.0f, 2000.0f);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<CObjectInstance*> a, b;
    const auto place = [&](float x, float y) {
        a.push_back(indexed.Place(x, y));
        b.push_back(walked.Place(x, y));
    };
    for (int i = 0; i < 300; ++i)
        place(coordinate(random), coordinate(random));

    float cameraX = -1500.0f;
    for (int frame = 0; frame < 400; ++frame)
    {
        // Moves: far jumps, moves within the cell (which clear the cell's
        // changed flag), and new instances that move before their first update.
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            const int p = percent(random);
            if (p < 3)
            {
                const hkvMat4 to = Translation(coordinate(random), coordinate(random), 0);
                a[i]->SetTransform(to);
                b[i]->SetTransform(to);
            }
            else if (p < 5)
            {
                const hkvVec3 at = a[i]->GetTransform().getTranslation();
                const float x = std::floor(at.x / 50.0f) * 50.0f + 25.0f;
                a[i]->SetTransform(Translation(x, at.y, 0));
                b[i]->SetTransform(Translation(x, at.y, 0));
            }
        }
        if (percent(random) < 5)
        {
            const float x = coordinate(random), y = coordinate(random);
            place(x, y);
            a.back()->SetTransform(Translation(x + 0.1f, y, 0));
            b.back()->SetTransform(Translation(x + 0.1f, y, 0));
        }

        // The camera travels, sometimes jumps, and some frames update the
        // window twice (a frame whose object update was skipped).
        cameraX += 7.0f;
        if (percent(random) < 2)
            cameraX = coordinate(random);
        PlaceCamera(camera, {cameraX, 0.3f * cameraX, 0}, {0, 1, 0});
        if (percent(random) < 3)
            PlaceCamera(camera, {cameraX + 7.0f, 0.3f * cameraX, 0}, {0, 1, 0});

        indexed.object.UpdateInstances(camera);
        for (CObjectInstance* instance : b)
            instance->Update(camera);
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            ASSERT_EQ(a[i]->IsShown(), b[i]->IsShown()) << "frame " << frame << " instance " << i;
            ASSERT_EQ(CullingScene::Drawn(a[i]), a[i]->IsShown());
        }
    }
}

namespace {

// The pixel of a brightness texture as bytes red, green, blue, alpha.
std::vector<std::uint8_t> BrightnessPixel(const CObjectInstance* instance)
{
    VisSurfaceTextureSet_cl* set = instance->GetMeshInstance(0).instance->GetCustomSurfaceSet();
    if (!set || !set->GetSurface(0) || !set->GetSurface(0)->GetAuxiliaryTexture(2))
        return {};
    return set->GetSurface(0)->GetAuxiliaryTexture(2)->GetPixels();
}

}  // namespace

TEST(ObjectInstanceBrightness, WritesBlueGreenRedAlphaClampedToOne)
{
    const struct
    {
        hkvVec4 colour;
        std::vector<std::uint8_t> rgba;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f, 1.0f}, {127, 127, 127, 255}},
        {{0.2f, 0.4f, 0.6f, 1.0f}, {51, 102, 153, 255}},
        // Components outside 0..1 clamp instead of wrapping around a byte.
        {{1.5f, -0.5f, 2.0f, 1.01f}, {255, 0, 255, 255}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.colour.x << " " << c.colour.y << " " << c.colour.z);
        CObject object;
        object.AddMesh("a", BuildBox({0, 0, 0}, {1, 1, 1}), nullptr);
        object.AddMesh("b", BuildBox({0, 0, 0}, {1, 1, 1}), nullptr);
        CObjectInstance* instance = object.AddInstance(hkvMat4());
        instance->AddBrightnessTexture();
        ASSERT_TRUE(instance->HasBrightnessTexture());
        instance->SetBrightness(c.colour);
        EXPECT_EQ(BrightnessPixel(instance), c.rgba);
        // One texture for every surface of every mesh instance.
        VTextureObject* first = instance->GetMeshInstance(0).instance->GetCustomSurfaceSet()->GetSurface(0)->GetAuxiliaryTexture(2);
        EXPECT_EQ(instance->GetMeshInstance(1).instance->GetCustomSurfaceSet()->GetSurface(0)->GetAuxiliaryTexture(2), first);
        // The shared mesh keeps its own surfaces.
        EXPECT_EQ(object.GetMesh(0)->GetEngineMesh()->GetSurface(0)->GetAuxiliaryTexture(2), nullptr);
    }
}

TEST(ObjectInstanceBrightness, NothingBeforeTheTexture)
{
    CObject object;
    object.AddMesh("a", BuildBox({0, 0, 0}, {1, 1, 1}), nullptr);
    CObjectInstance* instance = object.AddInstance(hkvMat4());
    instance->SetBrightness({0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_FALSE(instance->HasBrightnessTexture());
    EXPECT_EQ(instance->GetMeshInstance(0).instance->GetCustomSurfaceSet(), nullptr);
}

TEST(ObjectInstanceBrightness, NoTextureInSlotTwoIsLeftAlone)
{
    // A mesh without surfaces, and a deformed copy (its surfaces carry no
    // auxiliary slots): SetBrightness finds no texture and writes nothing,
    // and no brightness texture is made for nothing to take.
    Vision::DeInitWorld();
    CObject bare;
    bare.AddMesh("a", BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 0), nullptr);
    CObjectInstance* noSurface = bare.AddInstance(hkvMat4());
    noSurface->AddBrightnessTexture();
    noSurface->SetBrightness({0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(noSurface->GetMeshInstance(0).instance->GetCustomSurfaceSet()->GetSurfaceCount(), 0);

    CObject box;
    box.AddMesh("a", BuildBox({0, 0, 0}, {1, 1, 1}), nullptr);
    CObjectInstance* deformed = box.AddDeformedInstance(hkvMat4(), 3.0f, 4.0f);
    deformed->AddBrightnessTexture();
    deformed->SetBrightness({0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(BrightnessPixel(deformed), std::vector<std::uint8_t>());

    CObject empty;
    CObjectInstance* meshless = empty.AddInstance(hkvMat4());
    meshless->AddBrightnessTexture();
    meshless->SetBrightness({0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(meshless->GetMeshInstanceCount(), 0);
    for (const CObjectInstance* instance : {noSurface, deformed, meshless})
        EXPECT_FALSE(instance->HasBrightnessTexture());
    EXPECT_EQ(VRefCounter::GetWorldObjectCount(VWT_TEXTURE), 0);
}
