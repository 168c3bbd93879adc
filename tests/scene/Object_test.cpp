// Objects: the reader chosen by extension, mesh records and key-frame
// animation of placed instances.
#include "SceneTestSupport.h"
#include "engine/scene/VisStaticMeshInstance_cl.h"
#include "world/Object.h"
#include "world/ObjectInstance.h"
#include "app/GameSeams.h"
#include "world/ObjectReaders.h"

#include <gtest/gtest.h>

using namespace scenetest;

TEST(ObjectReaders, ExtensionSelectsTheReader)
{
    const struct
    {
        const char* path;
        EObjectReader reader;
    } cases[] = {
        {"train/body.moxo", ObjectReaderOwnMesh},
        {"BODY.MOXO", ObjectReaderOwnMesh},
        {"a.MoXo", ObjectReaderOwnMesh},
        {"a.csv", ObjectReaderBve},
        {"a.b3d", ObjectReaderBve},
        {"a.animated", ObjectReaderBve},
        {"a.x", ObjectReaderBve},
        {"moxo", ObjectReaderOwnMesh},      // no ".": the whole path is the extension
        {"tree", ObjectReaderBve},
        {"folder.moxo/a", ObjectReaderBve}, // the text after the last "."
        {"a.moxo.csv", ObjectReaderBve},
        {"a.moxox", ObjectReaderBve},
        {"", ObjectReaderBve},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SelectObjectReader(c.path), c.reader);
    }
}

// The fake readers count reads separately, so the counts below also show which of the two readers
// each path went to.
TEST(ObjectReaders, LoadRunsTheReaderAfterClearing)
{
    FakeObjectReaders readers;
    readers.Add("a.moxo", {{{{0, 0, 0}, {1, 1, 1}}}});
    readers.Add("b.csv", {{{{0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {2, 2, 2}}}});

    CObject object;
    ASSERT_TRUE(object.Load("a.moxo"));
    EXPECT_EQ(readers.OwnReads("a.moxo"), 1);
    EXPECT_EQ(object.GetMeshCount(), 1);
    // Gives the object an instance to lose: the next Load must take the instance count from 1 back
    // to 0.
    object.AddInstance(hkvMat4());

    ASSERT_TRUE(object.Load("b.csv"));
    EXPECT_EQ(readers.BveReads("b.csv"), 1);
    EXPECT_EQ(object.GetMeshCount(), 2);
    EXPECT_EQ(object.GetInstanceCount(), 0);

    // A failed load clears as well: the two meshes of b.csv are gone although nothing replaces
    // them.
    EXPECT_FALSE(object.Load("missing.csv"));
    EXPECT_EQ(object.GetMeshCount(), 0);
}

TEST(ObjectReaders, NoReaderInstalledLoadsNothing)
{
    // The reader table outlives the test, so the game's readers must be put back at the end. The
    // checks are EXPECT and not ASSERT, so that a failing one does not return before that call.
    SetObjectReader(ObjectReaderBve, nullptr);
    SetObjectReader(ObjectReaderOwnMesh, nullptr);
    CObject object;
    EXPECT_FALSE(object.Load("a.csv"));
    EXPECT_FALSE(object.Load("a.moxo"));
    RestoreGameObjectReaders();
}

TEST(Object, MeshRecordsKeepNameMeshAndACopyOfTheKeyFrames)
{
    VisStaticMesh_cl* mesh = BuildBox({0, 0, 0}, {1, 1, 1});
    Array<CObjectMesh::SKeyFrame> keys;
    keys.PushBack({{1, 2, 3}, {}, {}});
    CObject object;
    CObjectMesh* record = object.AddMesh("door", mesh, &keys);
    // Changes the caller's array after the record was made. The record must still give (1, 2, 3)
    // below, which it could not do if it referred to this array.
    keys[0].translation = {9, 9, 9};
    object.AddMesh("plain", mesh, nullptr);

    EXPECT_EQ(object.GetMesh(0), record);
    EXPECT_EQ(record->GetEngineMesh(), mesh);
    EXPECT_STREQ(record->GetName().GetBuffer(), "door");
    ASSERT_EQ(record->GetKeyFrames().GetCount(), 1);
    EXPECT_EQ(record->GetKeyFrames()[0].translation, hkvVec3(1, 2, 3));
    EXPECT_EQ(object.GetMesh(1)->GetKeyFrames().GetCount(), 0);
    EXPECT_EQ(object.GetMesh(-1), nullptr);
    EXPECT_EQ(object.GetMesh(2), nullptr);
}

namespace {

// An object of a key-framed mesh "door" and a plain mesh, one instance.
struct AnimatedObject
{
    // The order of the two AddMesh calls matters: "door" becomes mesh 0 and "body" mesh 1, and the
    // tests use these indices. The instance stands at x = 100 so that a local offset cannot be
    // mistaken for a world position.
    explicit AnimatedObject(std::initializer_list<hkvVec3> translations)
    {
        Array<CObjectMesh::SKeyFrame> keys;
        for (const hkvVec3& t : translations)
            keys.PushBack({t, {}, {}});
        object.AddMesh("door", BuildBox({0, 0, 0}, {1, 1, 1}), &keys);
        object.AddMesh("body", BuildBox({0, 0, 0}, {1, 1, 1}), nullptr);
        instance = object.AddInstance(Translation(100, 0, 0));
    }
    // Reads the local matrix, so the instance's own 100 along x is not part of the result.
    hkvVec3 DoorOffset() const { return instance->GetMeshInstance(0).local.getTranslation(); }

    CObject object;
    CObjectInstance* instance = nullptr;
};

}  // namespace

// The key frames are spread evenly over t from 0 to 1, with linear steps between them. With three
// of them, t = 0.25 is half way from k0 to k1, giving (1, 0, 0), and t = 0.75 half way from k1 to
// k2, giving (2, 2, 0). Values outside the range give the nearest end: 1.5 gives k2 and -1 gives
// k0.
TEST(ObjectAnimate, ThreeKeyFrames)
{
    const hkvVec3 k0(0, 0, 0), k1(2, 0, 0), k2(2, 4, 0);
    const struct
    {
        float t;
        hkvVec3 expected;
    } cases[] = {
        {0.0f, k0},  {0.25f, {1, 0, 0}},  {0.5f, k1}, {0.75f, {2, 2, 0}},
        {1.0f, k2},  {1.5f, k2},          {-1.0f, k0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.t);
        // A new object for each case, so neither the offset nor the dirty flag can be left over
        // from the case before.
        AnimatedObject a{k0, k1, k2};
        a.instance->Animate("door", c.t);
        EXPECT_EQ(a.DoorOffset(), c.expected);
        EXPECT_TRUE(a.instance->IsDirty());
    }
}

TEST(ObjectAnimate, OneKeyFrameGivesItForEveryT)
{
    for (float t : {0.0f, 0.3f, 1.0f, 7.0f})
    {
        SCOPED_TRACE(t);
        AnimatedObject a{{5, 6, 7}};
        a.instance->Animate("door", t);
        EXPECT_EQ(a.DoorOffset(), hkvVec3(5, 6, 7));
    }
}

TEST(ObjectAnimate, NamesMatchExactlyAndMeshesWithoutKeysStay)
{
    AnimatedObject a{{0, 0, 0}, {4, 0, 0}};
    CCamera camera;
    PlaceCamera(camera, {0, 0, 0}, {0, 1, 0});
    // The update clears the dirty flag, so the flag found set further down can only come from
    // Animate.
    a.object.UpdateInstances(camera);
    ASSERT_FALSE(a.instance->IsDirty());

    // Even a name that matches no mesh marks the instance dirty; only the door's offset stays as
    // it was.
    a.instance->Animate("Door", 1.0f);  // another letter case: no match
    EXPECT_EQ(a.DoorOffset(), hkvVec3(0, 0, 0));
    EXPECT_TRUE(a.instance->IsDirty());

    a.instance->Animate("body", 1.0f);  // no key frames: unchanged
    EXPECT_EQ(a.instance->GetMeshInstance(1).local, hkvMat4());
}

TEST(ObjectAnimate, TheUpdateGivesTheEngineInstanceWorldTimesLocal)
{
    AnimatedObject a{{0, 0, 0}, {0, 0, 3}};
    // Animate changes the local matrix and the update carries it to the engine instance, so the
    // update has to come second. For the door, (100, 0, 0) from the instance and (0, 0, 3) from
    // the last key frame give (100, 0, 3); the body has no key frames and stays at (100, 0, 0).
    a.instance->Animate("door", 1.0f);
    CCamera camera;
    PlaceCamera(camera, {0, 0, 0}, {0, 1, 0});
    a.object.UpdateInstances(camera);
    EXPECT_FALSE(a.instance->IsDirty());
    EXPECT_EQ(a.instance->GetMeshInstance(0).instance->GetTransform().getTranslation(), hkvVec3(100, 0, 3));
    EXPECT_EQ(a.instance->GetMeshInstance(1).instance->GetTransform().getTranslation(), hkvVec3(100, 0, 0));
}
