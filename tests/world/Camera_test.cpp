#include "world/Camera.h"

#include "engine/scene/VisCamera.h"
#include "sim/GameController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CellKey, CellsAreFiftyMetresWideWithoutANumberZero)
{
    struct Row
    {
        float x, y;     // m
        int32_t cellX, cellY;
    } rows[] = {
        {0.0f, 0.0f, 1, 1},
        {49.9f, -0.1f, 1, -1},
        {50.0f, -50.0f, 2, -2},
        {-49.9f, 100.0f, -1, 3},
        {99.9f, -99.9f, 2, -2},
        // Mended: the parking coordinate overflowed the int32 conversion; it
        // now saturates at a cell beyond every window.
        {-3.3e33f, 3.3e33f, -1000000001, 1000000001},
        {NAN, 0.0f, -1000000001, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        SCellKey key;
        UpdateCellKey(key, row.x, row.y);
        EXPECT_EQ(key.cellX, row.cellX);
        EXPECT_EQ(key.cellY, row.cellY);
    }
}

TEST(CellKey, ChangedOnlyWhenTheCellDiffers)
{
    SCellKey key;
    UpdateCellKey(key, 10.0f, 10.0f);
    EXPECT_TRUE(key.changed);  // from the stored cell 0
    UpdateCellKey(key, 40.0f, 20.0f);
    EXPECT_FALSE(key.changed);
    UpdateCellKey(key, 40.0f, 60.0f);
    EXPECT_TRUE(key.changed);
}

SCellKey KeyAt(float x, float y)
{
    SCellKey key;
    UpdateCellKey(key, x, y);
    return key;
}

// Visibility 400 m from (0, 0): the window reaches 600 m, corners in cells
// -13 and 13, so cells -12 .. 12 are inside.
TEST(CameraWindow, CornerCellsCountAsOutside)
{
    CCamera camera;
    camera.UpdateViewWindowAt(0.0f, 0.0f, 400.0f);
    EXPECT_EQ(camera.GetWindowMin().cellX, -13);
    EXPECT_EQ(camera.GetWindowMin().cellY, -13);
    EXPECT_EQ(camera.GetWindowMax().cellX, 13);
    EXPECT_EQ(camera.GetWindowMax().cellY, 13);

    struct Row
    {
        float x, y;  // m
        bool outside;
    } rows[] = {
        {0.0f, 0.0f, false},
        {590.0f, 0.0f, false},     // cell 12
        {600.0f, 0.0f, true},      // cell 13, a corner cell
        {-600.0f, 0.0f, true},     // cell -13
        {-590.0f, -590.0f, false},
        {0.0f, 600.0f, true},      // a corner cell on one axis only
        {590.0f, -600.0f, true},
        {-3.3e33f, -3.3e33f, true},  // parked far away
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        EXPECT_EQ(camera.IsOutside(KeyAt(row.x, row.y)), row.outside);
    }
}

TEST(CameraWindow, ReportsAChangeWhenEitherCornerMoves)
{
    CCamera camera;
    // Visibility 200 m: the window reaches 300 m. Corners (7, 7) and (-6, -6).
    camera.UpdateViewWindowAt(10.0f, 10.0f, 200.0f);
    EXPECT_TRUE(camera.HasWindowChanged());  // the corners started at cell 0
    camera.UpdateViewWindowAt(20.0f, 20.0f, 200.0f);
    EXPECT_FALSE(camera.HasWindowChanged());
    // x + 300 = 350 enters cell 8; x - 300 = -250 stays in cell -6.
    camera.UpdateViewWindowAt(50.0f, 20.0f, 200.0f);
    EXPECT_TRUE(camera.GetWindowMax().changed);
    EXPECT_FALSE(camera.GetWindowMin().changed);
    EXPECT_TRUE(camera.HasWindowChanged());
    camera.ClearChangeFlags();
    EXPECT_FALSE(camera.HasWindowChanged());
    EXPECT_EQ(camera.GetWindowMax().cellX, 8);
    // After a reset the same place is a change again, as for a new camera.
    camera.ResetViewWindow();
    camera.UpdateViewWindowAt(50.0f, 20.0f, 200.0f);
    EXPECT_TRUE(camera.HasWindowChanged());
}

TEST(CameraWindow, ParkedCameraWindowHoldsNothing)
{
    CCamera camera;
    camera.UpdateViewWindowAt(-3.3e33f, -3.3e33f, 600.0f);
    EXPECT_TRUE(camera.IsOutside(KeyAt(-3.3e33f, -3.3e33f)));
    EXPECT_TRUE(camera.IsOutside(KeyAt(0.0f, 0.0f)));
}

// The facade reads and writes the engine's main camera and render context.
class CameraFacadeTest : public ::testing::Test
{
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

    static void Restore()
    {
        Vision::GetMainCamera()->SetPosition({0, 0, 0});
        Vision::GetMainCamera()->SetDirection({1, 0, 0});
        VisRenderContext_cl::GetMainRenderContext()->SetFOV(90.0f, 0.0f);
        VisRenderContext_cl::GetMainRenderContext()->SetClipPlanes(0.1f, 1000.0f);
        // The window reads the player's visibility: the default of a reset.
        GameController::Instance().GetSettings()->visibility = 400.0f;
    }

    CCamera camera;
};

TEST_F(CameraFacadeTest, PositionAndDirectionAreTheMainCamera)
{
    camera.SetPosition({1, 2, 3});
    EXPECT_EQ(Vision::GetMainCamera()->GetPosition(), hkvVec3(1, 2, 3));
    Vision::GetMainCamera()->SetPosition({4, 5, 6});
    EXPECT_EQ(camera.GetPosition(), hkvVec3(4, 5, 6));

    camera.SetDirection({0, 0, 2});
    EXPECT_EQ(camera.GetDirection(), hkvVec3(0, 0, 1));
    EXPECT_EQ(Vision::GetMainCamera()->GetDirection(), hkvVec3(0, 0, 1));
}

TEST_F(CameraFacadeTest, FieldOfViewAndClipPlanesAreTheMainRenderContext)
{
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    context->SetFOV(50.0f, 30.0f);
    camera.SetFOV(60.0f);
    float horizontal = 0.0f, vertical = 0.0f;
    context->GetFOV(horizontal, vertical);
    EXPECT_EQ(horizontal, 60.0f);
    EXPECT_EQ(camera.GetFOV(), 60.0f);

    camera.SetClipPlanes(0.5f, 2500.0f);
    float nearPlane = 0.0f, farPlane = 0.0f;
    context->GetClipPlanes(nearPlane, farPlane);
    EXPECT_EQ(nearPlane, 0.5f);
    EXPECT_EQ(farPlane, 2500.0f);
}

// The window follows the main camera's ground position: with any menu
// visibility (200 to 600 m, a reach of 300 to 900 m) a camera at (1000, -1000)
// holds its own cell and not the origin's.
TEST_F(CameraFacadeTest, WindowFollowsTheMainCamera)
{
    camera.SetPosition({1000, -1000, 50});
    camera.UpdateViewWindow();
    EXPECT_TRUE(camera.HasWindowChanged());
    EXPECT_FALSE(camera.IsOutside(KeyAt(1000.0f, -1000.0f)));
    EXPECT_TRUE(camera.IsOutside(KeyAt(0.0f, 0.0f)));
}

}  // namespace
