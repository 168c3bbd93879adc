// The cab, orbit and fixed camera modes, look drags and transitions.
#include "SimFixture.h"

#include "gui/GUIManager.h"

#include <cmath>

using GC = GameController;

class CameraTest : public SimTest
{
protected:
    // The player's train of `cars` cars of 20 m standing with its front at
    // 1000 m on a straight track along Y; cars placed by one update.
    CTrain* Player(int cars)
    {
        CTrack* track = AddTrack(10000);
        AddStation(track, 1000, 0, 0, 100000);
        AddStation(track, 5000, 0, 100001, 100002);
        CTrain* train = AddTrain(track, cars);
        Trains().SetPlayerTrain(train);
        train->StartAtStop(0);
        train->Update(0.1f);
        return train;
    }

    CCamera* Camera() { return SceneManager::Instance().GetCamera(); }

    // Settles a transition that SetCameraMode started: one frame of a second.
    void Settle() { Controller().UpdateCamera(1.0f); }
};

TEST_F(CameraTest, FixedWatchesTheMiddleCar)
{
    struct Case
    {
        int cars;
        float watchedY;  // centre of car count/2: 990 - 20 x (count/2)
    } cases[] = {{5, 950.0f}, {4, 950.0f}, {1, 990.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cars);
        Player(c.cars);
        Camera()->SetPosition(hkvVec3(30.0f, c.watchedY, 2.5f));
        Controller().SetCameraMode(GC::Fixed);
        Settle();
        Controller().UpdateCamera(0.1f);
        const hkvVec3 d = Camera()->GetDirection();
        EXPECT_NEAR(d.x, -1.0f, 1e-6f);  // straight at the eye point of that car
        EXPECT_NEAR(d.y, 0.0f, 1e-6f);
        EXPECT_TRUE(Camera()->GetPosition() == hkvVec3(30.0f, c.watchedY, 2.5f));
        Controller().ResetGame();
    }
}

TEST_F(CameraTest, FixedCameraOnItsTargetKeepsItsDirection)
{
    Player(1);
    Camera()->SetPosition(hkvVec3(0.0f, 990.0f, 2.5f));  // the eye point of car 0
    Camera()->SetDirection(hkvVec3(1, 0, 0));
    Controller().SetCameraMode(GC::Fixed);
    Settle();
    Controller().UpdateCamera(0.1f);
    EXPECT_TRUE(Camera()->GetDirection() == hkvVec3(1, 0, 0));
}

TEST_F(CameraTest, OrbitCyclesThroughTheCars)
{
    struct Case
    {
        int delta;
        int stored;
    } cases[] = {{-1, 2}, {3, 0}, {1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delta);
        Player(3);
        Controller().SetCameraMode(GC::Orbit);
        Controller().ChangeCameraCar(c.delta);
        Controller().UpdateCamera(0.1f);
        EXPECT_EQ(Controller().GetCameraCar(), c.stored);
        Controller().ResetGame();
    }
}

TEST_F(CameraTest, OrbitCirclesTheCarAtItsLength)
{
    CTrain* train = Player(1);
    Controller().SetCameraMode(GC::Orbit);
    EXPECT_TRUE(train->GetCar(0)->IsVisible());  // orbit shows the bodies at once
    Settle();
    Controller().UpdateCamera(0.1f);
    // Height 4 above the car origin (990), 20 m away horizontally, looking at the origin.
    const hkvVec3 p = Camera()->GetPosition();
    EXPECT_NEAR(p.z, 4.0f, 1e-4f);
    EXPECT_NEAR(std::hypot(p.x, p.y - 990.0f), 20.0f, 1e-3f);
    const hkvVec3 towards = (hkvVec3(0, 990, 0) - p).getNormalized();
    EXPECT_NEAR(Camera()->GetDirection().dot(towards), 1.0f, 1e-6f);
}

TEST_F(CameraTest, OrbitHeightIsLimited)
{
    struct Case
    {
        float delta;
        float height;
    } cases[] = {{1.0f, 15.0f}, {-1.0f, 0.5f}, {0.1f, 6.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delta);
        Controller().ResetGame();  // height 4
        Controller().OrbitCamera(0.0f, c.delta);
        EXPECT_FLOAT_EQ(Controller().GetOrbitHeight(), c.height);
    }
}

TEST_F(CameraTest, CabViewTurnsWithTheTiltWhenTheGyroIsOn)
{
    struct Case
    {
        unsigned char gyro;
        float gravityX;
        float degrees;  // counter-clockwise from the car's forward direction
    } cases[] = {{1, 0.5f, 45.0f}, {0, 0.5f, 0.0f}, {1, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        Player(2);
        Controller().GetSettings()->gyroView = c.gyro;
        GUIManager::Instance().SetGravity(hkvVec3(c.gravityX, 0, 0));
        Controller().UpdateCamera(0.1f);  // settled since the reset
        const float r = c.degrees / 57.29578f;
        const hkvVec3 d = Camera()->GetDirection();
        EXPECT_NEAR(d.x, -std::sin(r), 1e-5f);
        EXPECT_NEAR(d.y, std::cos(r), 1e-5f);
        // The driver's eye: car 0 centre 990, eye 9 m ahead, 0.5 right, 2.5 up.
        EXPECT_TRUE(Camera()->GetPosition() == hkvVec3(0.5f, 999.0f, 2.5f));
        Controller().ResetGame();
    }
}

TEST_F(CameraTest, LookDragsAreLimited)
{
    struct Case
    {
        GC::ECameraMode mode;
        float yaw;
        float radians;
    } cases[] = {{GC::Cab, 1.0f, 1.2f}, {GC::Fixed, 1.0f, 2.0f}, {GC::Cab, 0.2f, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.radians);
        Player(1);
        if (c.mode != GC::Cab)
        {
            Controller().SetCameraMode(c.mode);
            Settle();
        }
        Camera()->SetDirection(hkvVec3(0, 1, 0));
        Controller().RotateLook(c.yaw, 0.0f);
        Controller().UpdateCamera(0.1f);
        const hkvVec3 d = Camera()->GetDirection();
        EXPECT_NEAR(d.x, -std::sin(c.radians), 1e-5f);
        EXPECT_NEAR(d.y, std::cos(c.radians), 1e-5f);
        Controller().ResetLook();
        EXPECT_EQ(Controller().GetCameraBlend(), 0.0f);  // eases back
        Controller().ResetGame();
    }
}

TEST_F(CameraTest, ATransitionTakesOneSecondOfRunningTime)
{
    CTrain* train = Player(2);
    Controller().SetCameraMode(GC::Orbit);
    Camera()->SetFOV(40.0f);
    Controller().SetRunning(true);
    Controller().SetRunning(false);
    for (int i = 0; i < 20; ++i)
        Controller().Update(0.1f);  // paused: the transition waits
    EXPECT_EQ(Controller().GetCameraBlend(), 0.0f);

    Controller().SetCameraMode(GC::Cab);
    Controller().SetRunning(true);
    for (int i = 0; i < 9; ++i)
        Controller().Update(0.125f);
    EXPECT_EQ(Controller().GetCameraBlend(), 1.0f);
    EXPECT_FALSE(train->GetCar(0)->IsVisible());  // the cab view hides the bodies at the end
    EXPECT_GT(Camera()->GetFOV(), 40.0f);
    EXPECT_LT(Camera()->GetFOV(), 75.0f);  // short of 75 after the last step
    Controller().Update(0.125f);
    EXPECT_TRUE(Camera()->GetPosition() == hkvVec3(0.5f, 999.0f, 2.5f));
}
