// Drags in the outer fifths move the power (left) and brake (right) handles,
// measured from where the touch went down with the handle positions of that
// moment; other drags turn the view and two fingers pinch the field of view,
// as the mouse wheel does on a desktop.
#include "ui/GameDialog.h"

#include "engine/input/VInputManager.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "ui/GameDialogRules.h"
#include "world/Camera.h"
#include "world/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// A notch zooms about as far as one brisk pinch: fingers moving 44 px apart
// on a 1920 x 1080 screen; the whole range takes 15 notches.
constexpr float kWheelFovStep = 3.0f;  // degrees of field of view per wheel notch

// A handle stays lit this long after the last frame of its drag, s.
constexpr float kHandleLitSeconds = 1.0f;
// Two fingers in opposite outer fifths: the one left of the middle (a share
// of the screen width) takes the power lever.
constexpr float kScreenMiddle = 0.5f;

float Distance(float ax, float ay, float bx, float by)
{
    return std::hypot(ax - bx, ay - by);
}

// The wheel turned away from the player zooms in, as spreading two fingers does.
void ZoomByWheel()
{
    const float notches = VInputManager::GetMultiTouch().GetWheelNotches();
    if (notches == 0.0f)
        return;
    CCamera* camera = SceneManager::Instance().GetCamera();
    camera->SetFOV(std::clamp(camera->GetFOV() - notches * kWheelFovStep, kMinFov, kMaxFov));
}
} // namespace

void GameDialog::MoveLever(int touch, ELever lever)
{
    const bool brake = lever == BrakeLever;
    const int positions = brake ? train->GetMaxBrakeNotch() : train->GetPowerNotchCount();
    if (positions < 1)
        return;  // no notches: no lever
    const GUIManager::STouch* t = GUIManager::Instance().GetTouch(touch);
    const int now = brake ? train->GetBrakeNotch() : train->GetPowerNotch();
    const int target = LeverTarget(brake ? t->brakeAtStart : t->powerAtStart, t->startY, t->curY,
                                   GUIManager::Instance().GetScreenHeight(), positions,
                                   brake ? kBrakeStepFactor : kPowerStepFactor);
    if (target != now)
        brake ? train->ChangeBrakeNotch(target - now) : train->ChangePowerNotch(target - now);
    (brake ? brakeHandleTimer : powerHandleTimer) = kHandleLitSeconds;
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
        if (!orbit)
            game.ResetLook();  // the look drag ends
        break;
    case 1:
    {
        const GUIManager::STouch* t = gui.GetTouch(0);
        const ETouchStrip strip = StripOf(t->startX, w);
        if (strip == StripPower)
            MoveLever(0, PowerLever);
        else if (strip == StripBrake)
            MoveLever(0, BrakeLever);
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
        if ((s0 == StripPower && s1 == StripBrake) || (s0 == StripBrake && s1 == StripPower))
        {
            const bool firstIsPower = t0->startX / w < kScreenMiddle;
            MoveLever(firstIsPower ? 0 : 1, PowerLever);
            MoveLever(firstIsPower ? 1 : 0, BrakeLever);
            break;
        }
        const float spread = Distance(t0->curX, t0->curY, t1->curX, t1->curY) -
                             Distance(t0->prevX, t0->prevY, t1->prevX, t1->prevY);
        CCamera* camera = SceneManager::Instance().GetCamera();
        camera->SetFOV(PinchFov(camera->GetFOV(), w, h, spread));
        if (orbit)
        {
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
    ZoomByWheel();
}
