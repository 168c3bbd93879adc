// The in-game display's rules that depend only on numbers: lever steps and
// the pinch zoom, gauge and handle places, the limit announcement, the texts
// and colours of the distance and time, the button rings, the hint arrows
// and which message the panel shows. GameDialog applies them to its controls;
// they live apart so that each rule can be checked on its own. Screen
// quantities are pixels (y grows downward), speeds km/h, distances m, times s.
#pragma once

#include "sim/Train.h"

#include <cstddef>
#include <cstdint>

// The display's colours, by name; kGameColors gives their bytes.
enum EGameColor
{
    ColorRingOff,            // a button's function is off
    ColorRingAmber,          // doors moving, reverser backward
    ColorRingGreen,          // doors open, driver or hints on
    ColorRingBlue,           // an outside camera
    ColorPower,              // power gauge and handle
    ColorBrake,              // brake gauge and handle, limit text
    ColorEmergency,          // emergency brake; an announced limit kept
    ColorGood,               // on the mark, on time, a bonus
    ColorBad,                // overrun, late, too fast, a penalty
    ColorWhite,              // neutral text
    ColorMessageFault,       // message panel: a fault
    ColorMessageStop,        // message panel: a stop or a limit met
    ColorMessageDeparture,   // message panel: departure
    ColorMessageNotice,      // message panel: slow down for a limit
    ColorHintPower,          // power arrows
    ColorHintBrake,          // brake arrows
    ColorHintReverser,       // reverser arrow and the close-door arrows
    ColorHintOpenDoor,       // open-door arrows
    kGameColorCount
};

struct SGameColor
{
    uint8_t r, g, b, a;
};

extern const SGameColor kGameColors[kGameColorCount];

// The colour with alpha a (the hints' lit 255 and off 0, a faded-out text).
SGameColor WithAlpha(EGameColor color, uint8_t a);

// x truncated toward zero, saturated at the int32 range (NaN gives 0): the
// display's texts truncate distances and times that a broken file can make
// arbitrarily large.
int TruncToInt(double x);

// Which lever or gesture a touch drives, by where it went down.
enum ETouchStrip
{
    StripPower,  // the left fifth
    StripView,   // the middle
    StripBrake   // the right fifth
};
ETouchStrip StripOf(float startX, float screenWidth);

// Lever steps, pixels per notch, and the factors of the two levers.
constexpr float kPowerStepFactor = 0.7f;
constexpr float kBrakeStepFactor = 0.75f;
// The handle position a drag asks for: atStart plus the whole steps the
// finger has moved up (negative when down), truncated toward zero. A lever
// with no positions has no steps: atStart comes back unchanged.
int LeverTarget(int atStart, float startY, float curY, float screenHeight, int positions, float stepFactor);

// The field of view after a pinch whose fingers moved `spread` px apart
// (negative: together), within 30..75 degrees.
constexpr float kMinFov = 30.0f;
constexpr float kMaxFov = 75.0f;
float PinchFov(float fov, float screenWidth, float screenHeight, float spread);

// The top of a notch gauge: the screen bottom at notch 0, the top at the
// last position. A handle without positions shows an empty gauge (the bottom).
float GaugeTop(int notch, int positions, float screenHeight);
// The top of a handle (or its label) of height h beside that gauge top, kept
// half a handle from the top and one and a half from the bottom.
float HandleTop(float gaugeTop, float h, float screenHeight);

// A lower limit ahead is close enough to be shown (and to ask for slowing down).
bool IsLimitAnnounced(const CTrain::SRunState& run);

// The distance to the stop mark as shown: centimetres past the mark within
// 5 m of it, whole metres ahead otherwise. Writes at most size bytes.
void FormatDistance(char* out, std::size_t size, double stopDistance);
// Its colour: only a moving train or one running to a stop is judged.
EGameColor DistanceColor(double stopDistance, int runState, float speed);
// The clock's colour while running to a stop, arrivalIn s before its arrival.
EGameColor ArrivalColor(float arrivalIn);

// A door ring by the door's CTrain::EDoorState.
EGameColor DoorRingColor(int doorState);

// What the message panel does in one frame.
enum EMessageKind
{
    MessageNone,       // nothing new
    MessageFault,      // a fault while its flag holds
    MessageStop,       // arrived: the stop's distance and time
    MessageLimitPass,  // met a new limit within it
    MessageDeparture,  // departed
    MessageNotice      // a lower limit ahead and too fast for it
};

struct SMessageChoice
{
    EMessageKind kind;
    const char* key;   // language key of the text; null for the stop's own text and for none
    EGameColor color;  // the panel's colour
    float seconds;     // how long the panel stays after this frame
};

// The message of a frame from the score's flags (GameController::EScoreFlag),
// the run state and the speed (km/h, unsigned).
SMessageChoice ChooseMessage(uint32_t flags, const CTrain::SRunState& run, float speed);
// "%d cm  %d %s,  %s": cm past the mark, s late, and the two texts.
void FormatStopMessage(char* out, std::size_t size, double stopDistance, float arrivalIn,
                       const char* secondText, const char* stopText);

// The seven hint arrows, in the dialog's member order.
enum EHint
{
    HintPowerUp,
    HintPowerDown,
    HintBrakeUp,
    HintBrakeDown,
    HintDoorLeft,
    HintDoorRight,
    HintReverser,
    kHintCount
};

struct SHintInput
{
    const CTrain::SAICommands* commands;  // what the driver would do
    int power;                            // handle positions now
    int brake;
    int reverser;
    int leftDoor;                         // CTrain::EDoorState
    int rightDoor;
    bool enabled;                         // hints switched on
};

// The colour of each arrow (off = transparent).
void ComputeHints(const SHintInput& in, SGameColor out[kHintCount]);
