#include "ui/GameDialogRules.h"

#include "sim/GameController.h"

#include <cmath>
#include <cstdio>

// Indexed by enumerator value, so the rows must keep the order of EGameColor. The compiler accepts
// too few rows and fills the rest with zeros.
const SGameColor kGameColors[kGameColorCount] = {
    {30, 30, 30, 180},    // ColorRingOff
    {255, 210, 0, 180},   // ColorRingAmber
    {110, 210, 20, 180},  // ColorRingGreen
    {40, 180, 255, 180},  // ColorRingBlue
    {80, 200, 255, 255},  // ColorPower
    {255, 200, 15, 255},  // ColorBrake
    {255, 80, 0, 255},    // ColorEmergency
    {100, 230, 20, 255},  // ColorGood
    {255, 0, 0, 255},     // ColorBad
    {255, 255, 255, 255}, // ColorWhite
    {160, 20, 20, 120},   // ColorMessageFault
    {20, 100, 20, 120},   // ColorMessageStop
    {30, 30, 30, 120},    // ColorMessageDeparture
    {240, 180, 0, 120},   // ColorMessageNotice
    {40, 180, 255, 255},  // ColorHintPower
    {255, 200, 0, 255},   // ColorHintBrake
    {255, 180, 0, 255},   // ColorHintReverser
    {100, 200, 20, 255},  // ColorHintOpenDoor
};

namespace
{
// The touch strips, as shares of the screen width from its left edge: a drag
// that begins in the left fifth drives the power lever, one in the right
// fifth the brake lever; the rest of the screen turns the view.
constexpr float kPowerStripEnd = 0.2f;
constexpr float kBrakeStripStart = 0.8f;

// A pinch whose fingers move apart by the whole screen diagonal narrows the
// field of view by this much, degrees: on a 1920 x 1080 screen fingers that
// move 22 px apart in one frame take 1.5 degrees off.
constexpr float kPinchDegreesPerDiagonal = 150.0f;

// A handle beside a gauge top near either end of its travel stays on the
// screen: its top at least half a handle height below the screen's top, and
// at least one and a half above its bottom.
constexpr float kHandleTopMargin = 0.5f;     // handle heights
constexpr float kHandleBottomMargin = 1.5f;  // handle heights

// A lower limit is announced that many metres ahead per km/h it lies below
// the limit in force, and at least the least reach ahead: 80 km/h with 60
// ahead shows from 240 m, 80 with 70 ahead from 150 m.
constexpr double kAnnounceMetresPerKmh = 12.0;
constexpr double kAnnounceLeastMetres = 150.0;

// Within the stop zone the distance to the mark shows in centimetres, where
// a driver stopping needs them, and is judged: on the mark within 1 m, close
// within the zone; beyond the zone past the mark the train overran it.
constexpr double kStopZoneMetres = 5.0;
constexpr double kOnMarkMetres = 1.0;
constexpr double kCentimetresPerMetre = 100.0;

// Running to a stop, the clock shows on time within 10 s either way, a
// little late up to 30 s late, and late beyond.
constexpr float kOnTimeSeconds = 10.0f;
constexpr float kLateSeconds = 30.0f;

// Alphas of a hint arrow lit and off.
constexpr uint8_t kLitAlpha = 255;
constexpr uint8_t kOffAlpha = 0;
} // namespace

SGameColor WithAlpha(EGameColor color, uint8_t a)
{
    SGameColor c = kGameColors[color];
    c.a = a;
    return c;
}

int TruncToInt(double x)
{
    if (!(x == x))
        return 0;
    if (x >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    if (x <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    return static_cast<int>(x);
}

ETouchStrip StripOf(float startX, float screenWidth)
{
    const float f = startX / screenWidth;
    if (f < kPowerStripEnd)
        return StripPower;
    if (f > kBrakeStripStart)
        return StripBrake;
    return StripView;
}

int LeverTarget(int atStart, float startY, float curY, float screenHeight, int positions, float stepFactor)
{
    if (positions < 1)
        return atStart;
    // With a height of 1000, 5 positions and factor 0.7 a step is 140 px: a drag up by 300 px
    // gives 2 steps, so a lever that began at 1 is asked for 3. A drag of 100 px gives none. The
    // result is not held within the lever's positions here.
    const float step = (screenHeight / static_cast<float>(positions)) * stepFactor;
    const int steps = TruncToInt((startY - curY) / step);
    // A drag far beyond the lever's range must not wrap the sum.
    const long long target = static_cast<long long>(atStart) + steps;
    return target > INT32_MAX ? INT32_MAX : target < INT32_MIN ? INT32_MIN : static_cast<int>(target);
}

float PinchFov(float fov, float screenWidth, float screenHeight, float spread)
{
    const double diagonal = std::sqrt(static_cast<double>(screenWidth) * screenWidth +
                                      static_cast<double>(screenHeight) * screenHeight);
    const float k = static_cast<float>(-1.0 / diagonal);
    float result = fov + k * spread * kPinchDegreesPerDiagonal;
    if (result < kMinFov)
        result = kMinFov;
    if (result > kMaxFov)
        result = kMaxFov;
    return result;
}

float GaugeTop(int notch, int positions, float screenHeight)
{
    if (positions < 1)
        return screenHeight;
    // Notch 2 of 5 on a screen 1000 px high gives 600. The casts keep the division from truncating
    // to 0.
    return screenHeight - (static_cast<float>(notch) / static_cast<float>(positions)) * screenHeight;
}

float HandleTop(float gaugeTop, float h, float screenHeight)
{
    float y = gaugeTop - h / 2.0f;  // centred on the gauge top
    if (y < kHandleTopMargin * h)
        y = kHandleTopMargin * h;
    if (y > screenHeight - kHandleBottomMargin * h)
        y = screenHeight - kHandleBottomMargin * h;
    return y;
}

bool IsLimitAnnounced(const CTrain::SRunState& run)
{
    double reach = (static_cast<double>(run.limit) - run.nextLimit) * kAnnounceMetresPerKmh;
    if (reach < kAnnounceLeastMetres)
        reach = kAnnounceLeastMetres;
    if (run.nextLimitDistance > reach)
        return false;
    return (run.limit > run.nextLimit && run.nextLimit > 0) || (run.limit == 0 && run.nextLimit >= 1);
}

void FormatDistance(char* out, std::size_t size, double stopDistance)
{
    if (std::fabs(stopDistance) <= kStopZoneMetres)
        std::snprintf(out, size, "%d cm", TruncToInt(-kCentimetresPerMetre * stopDistance));
    else
        std::snprintf(out, size, "%d m", TruncToInt(stopDistance));
}

EGameColor DistanceColor(double stopDistance, int runState, float speed)
{
    if (runState != CTrain::Running && speed == 0.0f)
        return ColorWhite;
    const double d = std::fabs(stopDistance);
    if (d <= kOnMarkMetres)
        return ColorGood;
    if (d <= kStopZoneMetres)
        return ColorBrake;
    if (stopDistance < -kStopZoneMetres)
        return ColorBad;
    return ColorWhite;
}

EGameColor ArrivalColor(float arrivalIn)
{
    if (std::fabs(arrivalIn) <= kOnTimeSeconds)
        return ColorGood;
    if (arrivalIn > kOnTimeSeconds)
        return ColorWhite;
    return arrivalIn >= -kLateSeconds ? ColorBrake : ColorBad;
}

EGameColor DoorRingColor(int doorState)
{
    switch (doorState)
    {
    case CTrain::Open:
        return ColorRingGreen;
    case CTrain::Opening:
    case CTrain::Closing:
        return ColorRingAmber;
    default:
        return ColorRingOff;
    }
}

namespace
{
// Fault flags by priority: the first one present names the message.
struct SFaultMessage
{
    uint32_t flag;
    const char* key;
};

// Row order is the priority: with DoorRun and LimitOver both set, the door message wins.
const SFaultMessage kFaultMessages[] = {
    {GameController::DoorRun, "GAME_MESSAGE_DOOR_RUN"},
    {GameController::DoorPlace, "GAME_MESSAGE_DOOR_PLACE"},
    {GameController::DoorDirect, "GAME_MESSAGE_DOOR_DIRECT"},
    {GameController::StationPass, "GAME_MESSAGE_STATION_PASS"},
    {GameController::LimitOver, "GAME_MESSAGE_LIMIT_OVER"},
    {GameController::BrakeEmergency, "GAME_MESSAGE_BRAKE_EMERGENCY"},
};

constexpr float kFaultSeconds = 0.2f;   // a fault stays up while its flag holds, and this long after
constexpr float kReportSeconds = 5.0f;  // a stop, a limit met or a departure stays this long
} // namespace

// Tests go from the highest priority down and the first match returns, so a fault hides a stop
// reported in the same frame.
SMessageChoice ChooseMessage(uint32_t flags, const CTrain::SRunState& run, float speed)
{
    for (const SFaultMessage& fault : kFaultMessages)
    {
        if ((flags & fault.flag) != 0)
            return {MessageFault, fault.key, ColorMessageFault, kFaultSeconds};
    }
    // The key stays null because this text carries numbers, which FormatStopMessage puts together.
    if ((flags & GameController::StationStop) != 0)
        return {MessageStop, nullptr, ColorMessageStop, kReportSeconds};
    if ((flags & GameController::LimitPass) != 0)
        return {MessageLimitPass, "GAME_MESSAGE_LIMIT_PASS", ColorMessageStop, kReportSeconds};
    // Departure and the limit notice need flags to be exactly 0, so any flag holds them back, even
    // one not tested above.
    if (flags == 0 && run.message == CTrain::Departed)
        return {MessageDeparture, "GAME_MESSAGE_STATION_START", ColorMessageDeparture, kReportSeconds};
    if (flags == 0 && IsLimitAnnounced(run) && speed > static_cast<float>(run.nextLimit))
        return {MessageNotice, "GAME_MESSAGE_LIMIT_NOTICE", ColorMessageNotice, kFaultSeconds};
    return {MessageNone, nullptr, ColorWhite, 0.0f};
}

void FormatStopMessage(char* out, std::size_t size, double stopDistance, float arrivalIn,
                       const char* secondText, const char* stopText)
{
    std::snprintf(out, size, "%d cm  %d %s,  %s", TruncToInt(-kCentimetresPerMetre * stopDistance),
                  TruncToInt(-arrivalIn), secondText != nullptr ? secondText : "", stopText != nullptr ? stopText : "");
}

namespace
{
SGameColor Lit(EGameColor color, bool lit) { return WithAlpha(color, lit ? kLitAlpha : kOffAlpha); }

// An arrow lights only when the door is not yet doing what is commanded: a Closing door under a
// Closed command shows none.
SGameColor DoorHint(int command, int door)
{
    if (command == CTrain::Closed && (door == CTrain::Open || door == CTrain::Opening))
        return Lit(ColorHintReverser, true);
    if (command == CTrain::Open && (door == CTrain::Closed || door == CTrain::Closing))
        return kGameColors[ColorHintOpenDoor];
    return Lit(ColorHintReverser, false);
}
} // namespace

void ComputeHints(const SHintInput& in, SGameColor out[kHintCount])
{
    if (!in.enabled || in.commands == nullptr)
    {
        out[HintPowerUp] = Lit(ColorHintPower, false);
        out[HintPowerDown] = Lit(ColorHintPower, false);
        out[HintBrakeUp] = Lit(ColorHintBrake, false);
        out[HintBrakeDown] = Lit(ColorHintBrake, false);
        out[HintDoorLeft] = Lit(ColorHintReverser, false);
        out[HintDoorRight] = Lit(ColorHintReverser, false);
        out[HintReverser] = Lit(ColorHintReverser, false);
        return;
    }
    const CTrain::SAICommands& c = *in.commands;
    // The up arrow of one lever waits until the other is at 0. If the driver wants power 3 and no
    // brake while the brake is at 2, only the brake-down arrow of these four lights, and power-up
    // follows once the brake is released.
    out[HintPowerUp] = Lit(ColorHintPower, c.power >= 1 && in.brake == 0);
    out[HintPowerDown] = Lit(ColorHintPower, c.power < 1 && in.power > 0);
    out[HintBrakeUp] = Lit(ColorHintBrake, c.brake >= 1 && in.power == 0);
    out[HintBrakeDown] = Lit(ColorHintBrake, c.brake < 1 && in.brake > 0);
    out[HintDoorLeft] = DoorHint(c.leftDoor, in.leftDoor);
    out[HintDoorRight] = DoorHint(c.rightDoor, in.rightDoor);
    out[HintReverser] = Lit(ColorHintReverser, c.reverser != in.reverser);
}
