/*
 * Setting a colour, fading and blinking only record state; the mixing happens once per frame in
 * UpdateColor. The derived updates then look up the bound control's states afresh, so an animator
 * without a control still runs but writes nowhere.
 */
#include "ui/CGUIBase.h"

#include "engine/gui/VImageStates.h"
#include "ui/DialogControls.h"

#include <cmath>

void CGUIBase::Reset()
{
    active = false;
    blinking = false;
    elapsed = 0.0f;
    duration = 0.0f;
    control = nullptr;
}

void CGUIBase::SetColor(VColorRef value) { target = value; }

void CGUIBase::FadeTo(VColorRef value, float seconds)
{
    // Calling this every frame with the same value therefore does not restart the fade.
    if (value == target)
        return;
    from = target;
    target = value;
    elapsed = 0.0f;
    duration = seconds;
    active = true;
    blinking = false;
}

void CGUIBase::Blink(VColorRef value, float seconds)
{
    from = value;
    duration = seconds;
    active = true;
    blinking = true;
}

void CGUIBase::Update(float dt) { UpdateColor(dt); }

void CGUIBase::UpdateColor(float dt)
{
    color = target;
    if (!active)
        return;
    elapsed += dt;
    if (blinking)
    {
        if (elapsed > 2.0f * duration)
        {
            // With elapsed back at 0, f below comes out as 0, so the last frame of the pulse shows
            // exactly the target.
            elapsed = 0.0f;
            active = false;
        }
        // A pulse of no length (never asked for) shows the target instead of
        // dividing by zero.
        const float f = duration > 0.0f ? 1.0f - std::fabs(duration - elapsed) / duration : 0.0f;
        // With duration 0.5, f is 0.5 at 0.25 s, 1 at 0.5 s and 0.5 again at 0.75 s.
        for (int c = 0; c < 4; ++c)
            color[c] = static_cast<std::uint8_t>(static_cast<int>(target[c] + f * (from[c] - target[c])));
        return;
    }
    // The cap at 1 keeps a long last frame from overshooting the target.
    const float m = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
    for (int c = 0; c < 4; ++c)
        color[c] = static_cast<std::uint8_t>(static_cast<int>(from[c] + m * (target[c] - from[c])));
    if (elapsed >= duration)
        active = false;
}

void CGUISprite::Reset() { CGUIBase::Reset(); }

void CGUISprite::Update(float dt)
{
    UpdateColor(dt);
    if (VImageStates* states = ImageStatesOf(control))
        states->SetColor(color);
}

void CGUIText::Reset() { CGUIBase::Reset(); }

void CGUIText::Update(float dt)
{
    UpdateColor(dt);
    if (VTextStateSet* states = TextStatesOf(control))
        states->SetColor(color);
}
