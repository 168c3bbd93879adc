// The automatic driver: every active frame it works out the reverser, power
// and brake a driver would set and which doors should be open, from the stop
// ahead, the current and the next speed limit. Decelerations ("needs") are
// km/h/s. The commands drive the train only while its ai flag is set; the
// display shows them as hints otherwise.
#include "sim/Train.h"

namespace
{
constexpr float kKmhToMs = 0.277778f;  // km/h to m/s
constexpr float kMs2ToKmhs = 3.6f;     // m/s^2 to km/h/s
constexpr float kStopWindow = 5.0f;    // m

// Where the stop mark counts as reached, m: closer than this the train
// brakes to a halt instead of aiming at the mark.
constexpr double kAtStopDistance = 0.1;
// The current limit is met as if it began this far ahead, m, so a train
// above it brakes gently down to it rather than at once.
constexpr float kCurrentLimitReach = 25.0f;

// Shares of the full service deceleration (maxDeceleration):
// the brake held past the stop mark or at it, where no distance is left to
// work a need out from;
constexpr float kNoDistanceStopShare = 0.8f;
// the stop need that starts braking for the stop (later than for a limit,
// since the stop needs the train halted);
constexpr float kStationBrakeShare = 0.6f;
// the limit need that starts braking for a limit;
constexpr float kLimitBrakeShare = 0.4f;
// the need below which either brake is released again.
constexpr float kBrakeReleaseShare = 0.1f;
// A need above the current limit that starts coasting on the first brake
// position, km/h/s: any excess speed at all.
constexpr float kCoastNeed = 0.01f;

// Margins below the limit, km/h: full power below limit - 3, half power up
// to limit - 2, coasting from limit - 1 (also where a limit coast ends), so
// the train settles just under the limit without hunting.
constexpr int kFullPowerMargin = 3;
constexpr int kHalfPowerMargin = 2;
constexpr int kCoastMargin = 1;
}

// Brake position for a deceleration need: the need's share of the full
// service brake scaled by all positions, so a need equal to the full service
// brake commands the emergency position.
static int BrakeFor(float need, float maxDeceleration, int brakePositions)
{
    if (maxDeceleration <= 0.0f)
        return 0;
    const float position = need / maxDeceleration * brakePositions + 0.5f;
    // A need far beyond the full brake (a limit a hair ahead, a tiny
    // deceleration) does not fit an int: limit it before converting.
    if (position >= static_cast<float>(brakePositions))
        return brakePositions;
    return position > 0.0f ? static_cast<int>(position) : 0;
}

// Deceleration, km/h/s, that slows speed v (m/s) to limit (km/h) within distance (m).
static float SlowingNeed(float v, int limit, float distance)
{
    const float vLimit = limit * kKmhToMs;
    return (v * v - vLimit * vLimit) / (2.0f * distance) * kMs2ToKmhs;
}

void CTrain::UpdateAI()
{
    aiCommands.leftDoor = Closed;
    aiCommands.rightDoor = Closed;

    const double d = runState.stopDistance;
    const bool doorsClosed = leftDoorState == Closed && rightDoorState == Closed;
    const bool halted = absSpeed == 0.0f;

    if (doorsClosed && runState.state != AtStation && (d < 0 ? -d : d) < kStopWindow && halted)
    {
        // Halted at the stop with the doors closed.
        CommandPlatformDoors();
    }
    else if (!doorsClosed)
    {
        // Held by the brake while a door is open; the platform side stays open for the dwell.
        aiCommands.power = 0;
        aiCommands.brake = brakePositions > 0 ? brakePositions - 1 : 0;
        if (runState.state == AtStation && runState.dwellLeft > 0.0f)
            CommandPlatformDoors();
    }
    else
    {
        DriveAI();
    }

    if (ai)
        ApplyAICommands();
}

void CTrain::CommandPlatformDoors()
{
    const int doors = runState.stop != nullptr ? runState.stop->station->doors : 0;
    aiCommands.leftDoor = doors == -1 ? Open : Closed;
    aiCommands.rightDoor = doors == 1 ? Open : Closed;
}

void CTrain::DriveAI()
{
    const float v = absSpeed * kKmhToMs;
    const float stopNeed = AIStopNeed(v);

    const int limit = runState.limit;
    const float currentNeed = limit >= 1 ? SlowingNeed(v, limit, kCurrentLimitReach) : 0.0f;
    float nextNeed = 0.0f;
    if (runState.nextLimitDistance > 0.0 && runState.nextLimit >= 1)
        nextNeed = SlowingNeed(v, runState.nextLimit, static_cast<float>(runState.nextLimitDistance));
    const float limitNeed = currentNeed > nextNeed ? currentNeed : nextNeed;

    // Each mode holds until its own end below.
    if (stopNeed > kStationBrakeShare * maxDeceleration)
        aiStationBrake = true;
    else if (limitNeed > kLimitBrakeShare * maxDeceleration)
        aiLimitBrake = true;
    else if (currentNeed > kCoastNeed)
        aiLimitCoast = true;

    if (aiStationBrake)
        CommandAIBrake(stopNeed, aiStationBrake);
    else if (aiLimitBrake)
        CommandAIBrake(limitNeed, aiLimitBrake);
    else if (aiLimitCoast)
        CommandAICoast(limit);
    else
        CommandAIPower(limit);
}

float CTrain::AIStopNeed(float v)
{
    const double d = runState.stopDistance;
    if (d < -kStopWindow)
    {
        aiCommands.reverser = -1;
        return speed > 0.0f ? kNoDistanceStopShare * maxDeceleration
                            : v * v / (2.0f * static_cast<float>(-d)) * kMs2ToKmhs;
    }
    if (d > kAtStopDistance)
    {
        aiCommands.reverser = 1;
        return v * v / (2.0f * static_cast<float>(d)) * kMs2ToKmhs;
    }
    return kNoDistanceStopShare * maxDeceleration;
}

void CTrain::CommandAIBrake(float need, bool& mode)
{
    aiCommands.power = 0;
    aiCommands.brake = BrakeFor(need, maxDeceleration, brakePositions);
    if (need < kBrakeReleaseShare * maxDeceleration)
    {
        aiCommands.brake = 0;
        mode = false;
    }
}

void CTrain::CommandAICoast(int limit)
{
    aiCommands.power = 0;
    aiCommands.brake = 1;
    // A limit cleared to none ends the coast as well.
    if (limit < 1 || absSpeed < limit - kCoastMargin)
    {
        aiCommands.brake = 0;
        aiLimitCoast = false;
    }
}

void CTrain::CommandAIPower(int limit)
{
    SAICommands& c = aiCommands;
    if (limit < 1 || absSpeed < limit - kFullPowerMargin)
    {
        c.power = powerNotchCount;
        c.brake = 0;
    }
    else if (absSpeed < limit - kHalfPowerMargin)
    {
        c.power = powerNotchCount / 2;
        c.brake = 0;
    }
    else if (absSpeed > limit - kCoastMargin)
    {
        c.power = 0;
        c.brake = 0;
    }
    // Between the half-power and the coast margins the last command holds.
}

void CTrain::ApplyAICommands()
{
    const SAICommands& c = aiCommands;
    reverser = c.reverser;
    powerHandle = c.power;
    brakeHandle = c.brake;
    if (c.leftDoor == Closed && (leftDoorState == Open || leftDoorState == Opening))
        CloseLeftDoors();
    else if (c.leftDoor == Open && (leftDoorState == Closed || leftDoorState == Closing))
        OpenLeftDoors();
    if (c.rightDoor == Closed && (rightDoorState == Open || rightDoorState == Opening))
        CloseRightDoors();
    else if (c.rightDoor == Open && (rightDoorState == Closed || rightDoorState == Closing))
        OpenRightDoors();
}
