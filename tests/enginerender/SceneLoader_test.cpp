// The start scene file and the camera's projection, without GL.
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace scenetest;

namespace {

TEST(SceneLoader, TheBundledStartSceneLoads)
{
    // Constructed before the load because its reader supplies the scene file, here from the engine
    // data folder. Its destructor de-initialises the world, so the expectations have to run while
    // it is still alive.
    TestFiles files;
    VSceneLoader loader;
    ASSERT_TRUE(loader.LoadScene("ViewerMap.vscene", 53));
    // Tick returns true once loading is done, so this loop has no other exit: a loader that never
    // finished would hang the test instead of failing it.
    while (!loader.Tick())
    {
    }
    EXPECT_TRUE(loader.IsFinished());
    EXPECT_TRUE(Vision::IsWorldInitialized());
    EXPECT_FLOAT_EQ(Vision::GetClearColor().x, 0.55f);
    EXPECT_FLOAT_EQ(Vision::GetFogParameters().endDistance, 1000.0f);
}

TEST(SceneLoader, StatementsSetClearColourAndFogAndBadLinesAreSkipped)
{
    TestFiles files;
    VSceneLoader loader;
    // The refused fog and colour lines come after good ones for the same settings. A bad line that
    // was applied, even in part, would therefore change a value checked below: fog_start stays at
    // 100 despite the later -5.
    loader.LoadSceneFromText("# comment\n"
                             "clear_color 0.25 0.5 1   # trailing comment\n"
                             "fog_enabled 1\n"
                             "fog_color 1 0 0\n"
                             "fog_start 100\n"
                             "fog_end 300\n"
                             "fog_start -5\n"           // refused: negative
                             "fog_end 1e\n"             // refused: no number
                             "clear_color 1 1\n"        // refused: too few
                             "fog_color 0 0 0 0\n"      // refused: too many
                             "sun_angle 3\n",           // refused: unknown
                             "test");
    // The statement gives three numbers and the fourth component comes out as 1.
    EXPECT_EQ(Vision::GetClearColor(), hkvVec4(0.25f, 0.5f, 1.0f, 1.0f));
    const VFogParameters& fog = Vision::GetFogParameters();
    EXPECT_TRUE(fog.enabled);
    EXPECT_EQ(fog.color, hkvVec3(1, 0, 0));
    EXPECT_EQ(fog.startDistance, 100.0f);
    EXPECT_EQ(fog.endDistance, 300.0f);
}

TEST(SceneLoader, AMissingSceneStillGivesAWorld)
{
    TestFiles files;
    // Starts without a world, so that finding one at the end is the doing of this test and not
    // left over from earlier.
    Vision::DeInitWorld();
    VSceneLoader loader;
    // The false result reports the missing file, yet the loader already counts as finished: no
    // Tick is needed to get the default world.
    EXPECT_FALSE(loader.LoadScene("NoSuchScene.vscene", 53));
    EXPECT_TRUE(loader.IsFinished());
    EXPECT_TRUE(Vision::IsWorldInitialized());
    EXPECT_EQ(Vision::GetClearColor(), kDefaultClearColor);
}

TEST(SceneCamera, FieldOfViewFollowsTheAspectRatio)
{
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    context->SetViewport(1920, 1080);
    // A vertical angle of 0 asks for one derived from the viewport's shape. A nonzero angle is
    // kept as given: 75 degrees across would derive about 46.7 here, but the 40 set below is what
    // comes back.
    context->SetFOV(90.0f, 0.0f);
    float h = 0, v = 0;
    context->GetFOV(h, v);
    EXPECT_FLOAT_EQ(h, 90.0f);
    // tan(v / 2) = tan(45 degrees) x 1080 / 1920 = 0.5625.
    EXPECT_NEAR(v, 58.7155f, 1e-3f);
    context->SetFOV(75.0f, 40.0f);
    context->GetFOV(h, v);
    EXPECT_FLOAT_EQ(v, 40.0f);
    context->SetFOV(90.0f, 0.0f);

    context->SetClipPlanes(0.1f, 1000.0f);
    // Near beyond far refuses the pair as a whole, so both earlier distances remain.
    context->SetClipPlanes(5.0f, 1.0f);  // ignored
    float nearPlane = 0, farPlane = 0;
    context->GetClipPlanes(nearPlane, farPlane);
    EXPECT_FLOAT_EQ(nearPlane, 0.1f);
    EXPECT_FLOAT_EQ(farPlane, 1000.0f);
}

TEST(SceneCamera, TheCameraLooksAlongItsDirectionWithZUp)
{
    VisContextCamera_cl* camera = Vision::GetMainCamera();
    camera->SetPosition({10, 0, 2});
    // The direction is stored with length 1, so (0, 2, 0) reads back as (0, 1, 0). A zero vector
    // has no direction to scale, which is why the next call leaves the old one in place.
    camera->SetDirection({0, 2, 0});
    EXPECT_EQ(camera->GetDirection(), hkvVec3(0, 1, 0));
    camera->SetDirection({0, 0, 0});  // ignored
    EXPECT_EQ(camera->GetDirection(), hkvVec3(0, 1, 0));
    const hkvMat4 view = camera->GetViewMatrix();
    // Each eye position is the offset from the camera expressed in its axes. (10, 5, 2) less the
    // position (10, 0, 2) is 5 m along the view direction, hence z = -5.
    struct Row { hkvVec3 world, eye; } rows[] = {
        {{10, 5, 2}, {0, 0, -5}},   // ahead: down the eye's -Z
        {{11, 0, 2}, {1, 0, 0}},    // world +X is to the right
        {{10, 0, 3}, {0, 1, 0}},    // world +Z is up
    };
    for (const Row& row : rows)
    {
        const hkvVec3 eye = view.transformPosition(row.world);
        EXPECT_NEAR(eye.x, row.eye.x, 1e-5f);
        EXPECT_NEAR(eye.y, row.eye.y, 1e-5f);
        EXPECT_NEAR(eye.z, row.eye.z, 1e-5f);
    }
    // Here the direction is parallel to the up axis, so their cross product is zero and cannot
    // supply a right axis. The check covers depth alone: a point 1 m below the camera lies at z =
    // -1.
    camera->SetDirection({0, 0, -1});  // straight down still gives a view
    const hkvMat4 down = camera->GetViewMatrix();
    EXPECT_NEAR(down.transformPosition({10, 0, 1}).z, -1.0f, 1e-5f);
}

}  // namespace
