// The camera modes: the cab view from the first car's driver seat (turned by
// the device tilt or a look drag), the orbit around a chosen car and the
// fixed point watching the middle car. Every change eases the camera over
// one second of running time and brings the field of view back to 75 degrees.
#include "sim/GameController.h"

#include "core/Helpers.h"
#include "gui/GUIManager.h"
#include "sim/SimWorld.h"
#include "sim/Train.h"
#include "sim/TrainCar.h"
#include "sim/TrainManager.h"

namespace
{
constexpr float kDegrees = 57.29578f;  // per radian
constexpr float kDefaultFOV = 75.0f;   // degrees

float Clamp(float x, float low, float high)
{
    return x < low ? low : (x > high ? high : x);
}

hkvMat4 Translation(const hkvVec3& t)
{
    hkvMat4 m;
    m.setTranslation(t);
    return m;
}

hkvMat4 RotationZ(float degrees)
{
    hkvMat4 m;
    m.setRotationMatrixZ(degrees);
    return m;
}

hkvMat4 RotationX(float degrees)
{
    hkvMat4 m;
    m.setRotationMatrixX(degrees);
    return m;
}

// The direction from a look drag: the captured forward turned by yaw about
// Z and by pitch about X (radians, already limited).
hkvVec3 LookDirection(const hkvVec3& forward, float yaw, float pitch)
{
    hkvMat4 frame;
    MakeRailFrame(hkvVec3(), forward, frame);
    const hkvMat4 turned = frame * RotationZ(yaw * kDegrees) * RotationX(pitch * kDegrees);
    return turned.getAxis(1);
}

// Normalised vector, or the fallback when it has no length.
hkvVec3 DirectionOr(const hkvVec3& v, const hkvVec3& fallback)
{
    return v.getLengthSquared() > 0.0f ? v.getNormalized() : fallback;
}
}

void GameController::SetCameraMode(ECameraMode mode)
{
    cameraMode = mode;
    cameraBlend = 0.0f;
    cameraCar = 0;
    CTrain* player = TrainManager::Instance().GetPlayerTrain();
    if (player == nullptr)
        return;
    if (mode == Cab)
        player->SampleTrackEvents();
    else if (mode == Orbit)
        for (int i = 0; i < player->GetCarCount(); ++i)
            player->GetCar(i)->SetVisible(true);
}

void GameController::ChangeCameraCar(int delta)
{
    cameraBlend = 0.0f;
    cameraCar += delta;
}

void GameController::OrbitCamera(float angleDelta, float heightDelta)
{
    orbitAngle += angleDelta;
    orbitHeight = Clamp(orbitHeight + heightDelta * 25.0f, 0.5f, 15.0f);
}

void GameController::RotateLook(float yawDelta, float pitchDelta)
{
    if (!lookDragging)
    {
        lookForward = SceneManager::Instance().GetCamera()->GetDirection();
        lookDragging = true;
    }
    lookYaw += yawDelta;
    lookPitch += pitchDelta;
}

void GameController::ResetLook()
{
    if (!lookDragging)
        return;
    cameraBlend = 0.0f;
    lookYaw = 0.0f;
    lookPitch = 0.0f;
    lookDragging = false;
}

void GameController::UpdateCamera(float dt)
{
    CTrain* player = TrainManager::Instance().GetPlayerTrain();
    if (player == nullptr || player->GetCarCount() == 0)
        return;
    CCamera* camera = SceneManager::Instance().GetCamera();
    const hkvVec3 p0 = camera->GetPosition();
    const hkvVec3 d0 = camera->GetDirection();

    hkvVec3 p = p0;
    hkvVec3 d = d0;
    switch (cameraMode)
    {
    case Cab:
        CabView(*player, p, d);
        break;
    case Orbit:
        OrbitView(*player, d0, p, d);
        break;
    case Fixed:
        // The fixed camera stays where it is.
        d = FixedViewDirection(*player, p0, d0);
        break;
    default:
        break;
    }

    if (cameraBlend < 1.0f)
        EaseCamera(*camera, *player, p0, d0, p, d, dt);
    if (d.getLengthSquared() == 0.0f)
        d = d0;
    camera->SetPosition(p);
    camera->SetDirection(d);
}

void GameController::CabView(const CTrain& player, hkvVec3& p, hkvVec3& d) const
{
    const CTrainCar* car = player.GetCar(0);
    hkvMat4 seat = car->GetWorld() * Translation(car->GetDriverPosition());
    p = seat.getTranslation();
    if (lookDragging)
    {
        d = LookDirection(lookForward, Clamp(lookYaw * 2.5f, -1.2f, 1.2f), Clamp(lookPitch * 2.5f, -0.6f, 0.6f));
        return;
    }
    seat.setTranslation(hkvVec3());
    if (settings.gyroView)
        seat = seat * RotationZ(GUIManager::Instance().GetGravity().x * 90.0f);
    d = seat.getAxis(1);
}

void GameController::OrbitView(const CTrain& player, const hkvVec3& d0, hkvVec3& p, hkvVec3& d)
{
    // The car buttons cycle through the cars.
    const int count = player.GetCarCount();
    if (cameraCar < 0)
        cameraCar = count - 1;
    else if (cameraCar >= count)
        cameraCar = 0;
    const CTrainCar* car = player.GetCar(cameraCar);
    const hkvMat4& w = car->GetWorld();
    const hkvMat4 m = w * Translation(hkvVec3(0, 0, orbitHeight)) * RotationZ(-1.5f * orbitAngle * kDegrees)
                      * Translation(hkvVec3(0, car->GetLength(), 0));
    p = m.getTranslation();
    d = DirectionOr(w.getTranslation() - p, d0);
}

hkvVec3 GameController::FixedViewDirection(const CTrain& player, const hkvVec3& p0, const hkvVec3& d0) const
{
    if (lookDragging)
        return LookDirection(lookForward, Clamp(lookYaw * 4.0f, -2.0f, 2.0f), Clamp(lookPitch * 4.0f, -0.8f, 0.8f));
    const CTrainCar* car = player.GetCar(player.GetCarCount() / 2);
    const hkvMat4 eye = car->GetWorld() * Translation(hkvVec3(0, 0, car->GetDriverPosition().z));
    // Standing on the watched point gives no direction: keep the last.
    return DirectionOr(eye.getTranslation() - p0, d0);
}

void GameController::EaseCamera(CCamera& camera, CTrain& player, const hkvVec3& p0, const hkvVec3& d0, hkvVec3& p,
                                hkvVec3& d, float dt)
{
    p = p0 + (p - p0) * cameraBlend;
    d = d0 + (d - d0) * cameraBlend;
    camera.SetFOV(Lerp(camera.GetFOV(), kDefaultFOV, cameraBlend));
    cameraBlend += dt;
    if (cameraBlend < 1.0f)
        return;
    cameraBlend = 1.0f;
    // The cab view does not draw the train's own bodies.
    if (cameraMode == Cab)
        for (int i = 0; i < player.GetCarCount(); ++i)
            player.GetCar(i)->SetVisible(false);
}
