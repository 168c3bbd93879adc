// The notch gauges with their handles and labels, and the button rings.
#include "ui/GameDialog.h"

#include "engine/gui/VWindowBase.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "ui/DialogControls.h"
#include "ui/GameDialogColors.h"

#include <cstdio>

namespace
{
constexpr float kFadeSeconds = 0.5f;

// An animator without a control is passed over, so a control that is absent costs nothing but its
// own movement.
void MoveTo(CGUIBase& animator, float x, float y)
{
    if (animator.control != nullptr)
        animator.control->SetPosition(x, y);
}

// Lets a caller move a control up or down while its x stays as it is. The 0 for a missing control
// goes nowhere, since MoveTo then does nothing.
float XOf(const CGUIBase& animator)
{
    return animator.control != nullptr ? animator.control->GetPosition().x : 0.0f;
}

// Gauge top at gaugeY; the handle beside it and its label on it, at the
// handle's place (the GUI file places the text within the label).
void PlaceHandle(CGUIBase& handle, CGUIBase& label, float gaugeY, float screenHeight)
{
    // Without a handle there is neither a height for HandleTop nor an x for the label, so the
    // label keeps its place too.
    if (handle.control == nullptr)
        return;
    const float y = HandleTop(gaugeY, handle.control->GetSize().y, screenHeight);
    MoveTo(handle, XOf(handle), y);
    MoveTo(label, XOf(handle), y);
}

// A handle and its label show while their timer runs and fade out after it.
void LightHandle(CGUIBase& handle, CGUIBase& label, float& timer, float dt, EGameColor color)
{
    // MoveLever sets the timer to 1 s on every frame of a drag, and this counts it down. With a dt
    // of 0.25 s it reaches 0 after four frames, still lit; the fifth gives -0.25, which starts the
    // fade and is put back to 0.
    timer -= dt;
    const bool lit = timer >= 0.0f;
    if (!lit)
        timer = 0.0f;
    handle.FadeTo(ToColor(color, lit ? 255 : 0), kFadeSeconds);
    label.FadeTo(ToColor(ColorWhite, lit ? 255 : 0), kFadeSeconds);
}
} // namespace

// Positions, texts and fade targets are all set from the train's present notches first; the loop
// at the end then advances the animators with this frame's targets.
void GameDialog::UpdateNotches(float dt)
{
    const float h = GUIManager::Instance().GetScreenHeight();
    const int p = train->GetPowerNotch();
    const int b = train->GetBrakeNotch();
    const int brakePositions = train->GetMaxBrakeNotch();
    const float yp = GaugeTop(p, train->GetPowerNotchCount(), h);
    const float yb = GaugeTop(b, brakePositions, h);
    MoveTo(powerGauge, XOf(powerGauge), yp);
    MoveTo(brakeGauge, XOf(brakeGauge), yb);

    char text[16];
    std::snprintf(text, sizeof(text), "P%d", p);
    ShowText(powerLabel, text);
    powerGauge.FadeTo(ToColor(ColorPower), kFadeSeconds);

    EGameColor brakeColor = ColorBrake;
    // The highest brake position is the emergency brake: with 8 positions, 7 reads "B7" and 8
    // reads "EB". The colour chosen here serves both the gauge and its handle.
    if (b < brakePositions)
        std::snprintf(text, sizeof(text), "B%d", b);
    else
    {
        std::snprintf(text, sizeof(text), "EB");
        brakeColor = ColorEmergency;
    }
    ShowText(brakeLabel, text);
    brakeGauge.FadeTo(ToColor(brakeColor), kFadeSeconds);

    PlaceHandle(powerHandle, powerLabel, yp, h);
    PlaceHandle(brakeHandle, brakeLabel, yb, h);
    LightHandle(powerHandle, powerLabel, powerHandleTimer, dt, ColorPower);
    LightHandle(brakeHandle, brakeLabel, brakeHandleTimer, dt, brakeColor);

    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (CGUIBase* animator : {static_cast<CGUIBase*>(&powerGauge), static_cast<CGUIBase*>(&powerHandle),
                               static_cast<CGUIBase*>(&powerLabel), static_cast<CGUIBase*>(&brakeGauge),
                               static_cast<CGUIBase*>(&brakeHandle), static_cast<CGUIBase*>(&brakeLabel)})
        animator->Update(dt);
}

void GameDialog::UpdateButtons(float dt)
{
    doorLeftRing.FadeTo(ToColor(DoorRingColor(train->GetLeftDoorState())), kFadeSeconds);
    doorRightRing.FadeTo(ToColor(DoorRingColor(train->GetRightDoorState())), kFadeSeconds);

    const int r = train->GetReverser();
    // At 0 the ring and both pictures keep what the last direction gave them.
    if (r != 0)
    {
        reverserRing.FadeTo(ToColor(r >= 1 ? ColorRingOff : ColorRingAmber), kFadeSeconds);
        if (reverserForward != nullptr)
            reverserForward->SetStatus(ITEMSTATUS_VISIBLE, r >= 1);
        if (reverserBackward != nullptr)
            reverserBackward->SetStatus(ITEMSTATUS_VISIBLE, r < 0);
    }

    // Every camera mode but Cab counts as outside.
    const bool outside = GameController::Instance().GetCameraMode() != GameController::Cab;
    cameraRing.FadeTo(ToColor(outside ? ColorRingBlue : ColorRingOff), kFadeSeconds);
    aiRing.FadeTo(ToColor(train->IsAI() ? ColorRingGreen : ColorRingOff), kFadeSeconds);
    manualRing.FadeTo(ToColor(manualHints ? ColorRingGreen : ColorRingOff), kFadeSeconds);

    // The horn, klaxon, pause and camera left and right rings get no colour in this method, only
    // their time step.
    for (CGUIBase* ring : {&doorLeftRing, &doorRightRing, &hornRing, &reverserRing, &klaxonRing, &cameraRing,
                           &aiRing, &manualRing, &pauseRing, &cameraLeftRing, &cameraRightRing})
        ring->Update(dt);
}
