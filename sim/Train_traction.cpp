// The effective notches, traction and brake of a train: the handles are
// followed one notch at a time after the delays, the traction comes from the
// notch's curve and the brake from the notch's share of the full service
// brake, both moved toward their targets at the jerk rates.
#include "sim/Train.h"
#include "sim/SimWorld.h"

#include <cmath>

namespace
{
// Steps the effective notch one towards the handle once its delay has run.
void FollowHandle(int handle, int& notch, float& timer, float delayUp, float delayDown, float dt)
{
    if (notch == handle)
        return;
    timer += dt;
    if (handle > notch && timer >= delayUp)
    {
        ++notch;
        timer = 0.0f;
    }
    else if (handle < notch && timer >= delayDown)
    {
        --notch;
        timer = 0.0f;
    }
}

// Moves value toward target by at most rise x dt up or fall x dt down.
float MoveToward(float value, float target, float rise, float fall, float dt)
{
    if (value < target)
    {
        const float next = value + rise * dt;
        return next < target ? next : target;
    }
    if (value > target)
    {
        const float next = value - fall * dt;
        return next > target ? next : target;
    }
    return value;
}
}

float CTrain::TargetAcceleration() const
{
    if (powerNotch < 1 || brakeNotch != 0)
        return 0.0f;
    // Notches beyond the table's eight rows drive with the last row.
    const int row = powerNotch <= kAccelRows ? powerNotch - 1 : kAccelRows - 1;
    return TractionAt(accelTable[row], absSpeed);
}

float CTrain::TractionAt(const SAccelRow& r, float v)
{
    float a;
    if (v == 0.0f)
        a = r.a0;
    else if (v < r.v1)
        a = r.a0 * (1.0f - v / r.v1) + r.a1 * v / r.v1;
    else if (v < r.v2)
        a = r.a1 * r.v1 / v;
    else
        a = static_cast<float>(static_cast<double>(r.a1 * r.v1) * std::pow(static_cast<double>(r.v2), r.e - 1.0)
                               / std::pow(static_cast<double>(v), static_cast<double>(r.e)));
    // An empty row (all zeros) gives 0 x infinity.
    return std::isfinite(a) ? a : 0.0f;
}

void CTrain::UpdateTraction(float dt)
{
    FollowHandle(powerHandle, powerNotch, powerTimer, powerDelayUp, powerDelayDown, dt);
    FollowHandle(brakeHandle, brakeNotch, brakeTimer, brakeDelayUp, brakeDelayDown, dt);

    acceleration = MoveToward(acceleration, TargetAcceleration(), powerJerkUp, powerJerkDown, dt);

    const int serviceNotches = brakePositions - 1;
    float targetDeceleration = 0.0f;
    float targetPressure = 0.0f;
    if (brakeNotch >= brakePositions && brakeNotch > 0)
    {
        targetPressure = cylinderEmergencyMax;
        // Without a service pressure the emergency brake is the full service brake.
        targetDeceleration = cylinderServiceMax != 0.0f
                                 ? maxDeceleration * cylinderEmergencyMax / cylinderServiceMax
                                 : maxDeceleration;
    }
    else if (brakeNotch >= 1)
    {
        targetDeceleration = maxDeceleration * brakeNotch / serviceNotches;
        targetPressure = cylinderServiceMax * brakeNotch / serviceNotches;
    }
    deceleration = MoveToward(deceleration, targetDeceleration, brakeJerkUp, brakeJerkDown, dt);

    if (cylinderPressure < targetPressure)
    {
        const float next = cylinderPressure + cylinderUpRate * dt;
        cylinderPressure = next < targetPressure ? next : targetPressure;
    }
    else if (cylinderPressure > targetPressure)
    {
        const float next = cylinderPressure - cylinderDownRate * dt;
        cylinderPressure = next > targetPressure ? next : targetPressure;
        // More than one second of release left: the ordinary release sound.
        const bool ordinary = targetPressure > 0.0f || cylinderPressure > cylinderDownRate;
        PlaySound(ordinary ? AirBrakeRelease : AirBrakeReleaseFull, 0, false, 0.0f);
    }
}
