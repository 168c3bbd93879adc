// Colour animators of single GUI controls: an animator keeps the colour its
// control is to show and sets it at once, fades it to a new colour, or
// flashes it once to another colour and back. CGUISprite writes the colour
// into the four image states of an image control, CGUIText into the four
// text states of a label. Times in seconds.
#pragma once

#include "engine/gui/VColorRef.h"

class VWindowBase;

class CGUIBase
{
public:
    virtual ~CGUIBase() = default;
    // Stops any animation and unbinds the control; the colours stay.
    virtual void Reset();
    // One frame: the common update below, then (in the derived classes) the
    // colour into the control.
    virtual void Update(float dt);
    // The colour to rest at; a running fade now ends there, a blink pulses around it.
    virtual void SetColor(VColorRef value);
    // Fades from the current target to value; nothing when value is the target.
    virtual void FadeTo(VColorRef value, float seconds);
    // Flashes to value and back over 2 x seconds; a running pulse is not restarted.
    virtual void Blink(VColorRef value, float seconds);

    VColorRef color{0, 0, 0, 0};   // shown after the last update
    VColorRef target{0, 0, 0, 0};  // rested at
    VColorRef from{0, 0, 0, 0};    // start of a fade, or the colour a blink flashes to
    float elapsed = 0.0f;     // s into the fade or the blink
    float duration = 0.0f;    // s of the fade, or half a blink
    bool active = false;      // a fade or blink runs
    bool blinking = false;    // the running animation is a blink
    VWindowBase* control = nullptr;  // written by Update; not owned

protected:
    // Steps 1 to 5 of an update, without writing to the control.
    void UpdateColor(float dt);
};

// Drives an image control (VImageControl, or a button's image).
class CGUISprite : public CGUIBase
{
public:
    void Reset() override;
    void Update(float dt) override;
};

// Drives a text label.
class CGUIText : public CGUIBase
{
public:
    void Reset() override;
    void Update(float dt) override;
};
