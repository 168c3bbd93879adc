// Drags in the outer fifths move the power (left) and brake (right) handles,
// measured from where the touch went down with the handle positions of that
// moment; other drags turn the view and two fingers pinch the field of view.
#include "ui/GameDialog.h"

#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "ui/GameDialogRules.h"
#include "world/Camera.h"
#include "world/SceneManager.h"

#include <cmath>

namespace
{
float Distance(float ax, float ay, float bx, float by)
{
    return std::hypot(ax - bx, ay - by);
}
} // namespace

// The target is worked out from the notch and height at touch-down, not from the last frame, so
// repeated calls with a resting finger give the same notch and nothing adds up. touch must be the
// index of a current touch.
void GameDialog::MovePowerLever(int touch)
{
    const int positions = train->GetPowerNotchCount();
    if (positions < 1)
        return;  // no notches: no lever
    const GUIManager::STouch* t = GUIManager::Instance().GetTouch(touch);
    const int p = LeverTarget(t->powerAtStart, t->startY, t->curY, GUIManager::Instance().GetScreenHeight(),
                              positions, kPowerStepFactor);
    // The train takes a difference, not a notch: target 4 at notch 2 sends +2.
    if (p != train->GetPowerNotch())
        train->ChangePowerNotch(p - train->GetPowerNotch());
    // Renewed on every call, even without a notch change, so the handle stays lit while the finger
    // is down and for about a second after.
    powerHandleTimer = 1.0f;
}

// Works as MovePowerLever does, but counts from the brake notch held at touch-down and uses its
// own step factor.
void GameDialog::MoveBrakeLever(int touch)
{
    const int positions = train->GetMaxBrakeNotch();
    if (positions < 1)
        return;
    const GUIManager::STouch* t = GUIManager::Instance().GetTouch(touch);
    const int b = LeverTarget(t->brakeAtStart, t->startY, t->curY, GUIManager::Instance().GetScreenHeight(),
                              positions, kBrakeStepFactor);
    if (b != train->GetBrakeNotch())
        train->ChangeBrakeNotch(b - train->GetBrakeNotch());
    brakeHandleTimer = 1.0f;
}

void GameDialog::UpdateTouch()
{
    GUIManager& gui = GUIManager::Instance();
    GameController& game = GameController::Instance();
    const float w = gui.GetScreenWidth();
    const float h = gui.GetScreenHeight();
    const bool orbit = game.GetCameraMode() == GameController::Orbit;
    switch (gui.GetTouchCount())
    {
    case 0:
        // Runs in every frame without a touch; the orbit camera is left out and keeps the angle it
        // was turned to.
        if (!orbit)
            game.ResetLook();  // the look drag ends
        break;
    case 1:
    {
        const GUIManager::STouch* t = gui.GetTouch(0);
        // Chosen by where the touch began, so a finger that slides off its strip keeps the lever,
        // and a view drag that enters a strip does not grab one. View drags divide both axes by
        // the width, so equal pixel distances give equal values: 50 px on a 1000 px screen is 0.05
        // either way.
        const ETouchStrip strip = StripOf(t->startX, w);
        if (strip == StripPower)
            MovePowerLever(0);
        else if (strip == StripBrake)
            MoveBrakeLever(0);
        else if (orbit)
            game.OrbitCamera((t->prevX - t->curX) / w, (t->prevY - t->curY) / w);
        else
            game.RotateLook((t->prevX - t->curX) / w, (t->prevY - t->curY) / w);
        break;
    }
    case 2:
    {
        const GUIManager::STouch* t0 = gui.GetTouch(0);
        const GUIManager::STouch* t1 = gui.GetTouch(1);
        const ETouchStrip s0 = StripOf(t0->startX, w);
        const ETouchStrip s1 = StripOf(t1->startX, w);
        // Both levers move only with one finger in each strip; two in the same strip, or one in
        // the middle, count as a pinch.
        if ((s0 == StripPower && s1 == StripBrake) || (s0 == StripBrake && s1 == StripPower))
        {
            // Touch 0 may be either hand. The strips lie at opposite edges, so the half-width test
            // is enough: x = 100 of 1000 gives 0.1, the power side.
            const bool firstIsPower = t0->startX / w < 0.5f;
            MovePowerLever(firstIsPower ? 0 : 1);
            MoveBrakeLever(firstIsPower ? 1 : 0);
            break;
        }
        // Positive when the fingers part: from 300 px to 320 px apart gives 20.
        const float spread = Distance(t0->curX, t0->curY, t1->curX, t1->curY) -
                             Distance(t0->prevX, t0->prevY, t1->prevX, t1->prevY);
        CCamera* camera = SceneManager::Instance().GetCamera();
        camera->SetFOV(PinchFov(camera->GetFOV(), w, h, spread));
        if (orbit)
        {
            // The midpoint turns the camera, so fingers moving equally in opposite directions zoom
            // without orbiting.
            const float prevMidX = (t0->prevX + t1->prevX) / 2.0f;
            const float prevMidY = (t0->prevY + t1->prevY) / 2.0f;
            const float curMidX = (t0->curX + t1->curX) / 2.0f;
            const float curMidY = (t0->curY + t1->curY) / 2.0f;
            game.OrbitCamera((prevMidX - curMidX) / w, (prevMidY - curMidY) / w);
        }
        break;
    }
    default:
        break;  // three fingers or more: nothing
    }
}
