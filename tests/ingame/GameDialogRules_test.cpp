// The in-game display's numeric rules, against values worked by hand.
#include "sim/GameController.h"
#include "ui/GameDialogRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Compares two colours of the game's own type over all four channels, alpha included.
bool SameColor(const SGameColor& a, const SGameColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Builds a running state with just the limits filled in. The empty braces zero everything else, so
// the message is 0 until a test sets it.
CTrain::SRunState RunTowards(int limit, int nextLimit, double nextLimitDistance)
{
    CTrain::SRunState run{};
    run.state = CTrain::Running;
    run.limit = limit;
    run.nextLimit = nextLimit;
    run.nextLimitDistance = nextLimitDistance;
    return run;
}
} // namespace

// Whole steps count and the rest is cut off: 300 / 151.2 = 1.98 gives one step, 303 / 151.2 =
// 2.004 gives two. The cut is towards zero in both directions, so 160 px down from notch 2 is one
// step back, to 1.
TEST(GameDialogRules, LeverStepsOnA1080PixelScreen)
{
    struct Row
    {
        int atStart;
        float movedUp;  // px
        int positions;
        float factor;
        // The target is not limited to the top position: four steps up from 3 ask for 7 of 5. The
        // drag therefore has to come back by the surplus before the handle moves down.
        int expected;
    };
    // Five power notches: 151.2 px a step; eight brake positions: 101.25 px.
    const Row rows[] = {
        {0, 160.0f, 5, kPowerStepFactor, 1},
        {0, 300.0f, 5, kPowerStepFactor, 1},
        {0, 303.0f, 5, kPowerStepFactor, 2},
        {2, -160.0f, 5, kPowerStepFactor, 1},   // back down by the same steps
        {3, 4 * 151.2f + 1.0f, 5, kPowerStepFactor, 7},  // asks beyond the top
        {0, 101.0f, 8, kBrakeStepFactor, 0},
        {0, 102.0f, 8, kBrakeStepFactor, 1},
        {0, 810.0f, 8, kBrakeStepFactor, 8},
        {0, 500.0f, 0, kPowerStepFactor, 0},    // no notches: no lever
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.atStart << " + " << row.movedUp << " px of " << row.positions);
        // Screen y grows downwards, so a move up is subtracted from the starting y of 600.
        EXPECT_EQ(LeverTarget(row.atStart, 600.0f, 600.0f - row.movedUp, 1080.0f, row.positions, row.factor),
                  row.expected);
    }
}

TEST(GameDialogRules, TheStripIsWhereTheTouchWentDown)
{
    EXPECT_EQ(StripOf(0.19f * 1920.0f, 1920.0f), StripPower);
    // Both borders, 384 px and 1536 px, belong to the view. A lever is taken only strictly outside
    // them.
    EXPECT_EQ(StripOf(0.2f * 1920.0f, 1920.0f), StripView);
    EXPECT_EQ(StripOf(960.0f, 1920.0f), StripView);
    EXPECT_EQ(StripOf(0.8f * 1920.0f, 1920.0f), StripView);
    EXPECT_EQ(StripOf(0.81f * 1920.0f, 1920.0f), StripBrake);
}

// Fingers moving apart give a positive distance and a smaller angle, fingers closing a larger one.
// The result stays within 30 to 75 degrees.
TEST(GameDialogRules, PinchNarrowsTheViewWithinItsFloor)
{
    // 22 px apart on 1920 x 1080 (diagonal 2202.9 px) is 1.498 degrees.
    EXPECT_NEAR(PinchFov(75.0f, 1920.0f, 1080.0f, 22.0f), 73.502f, 0.001f);
    EXPECT_NEAR(PinchFov(60.0f, 1920.0f, 1080.0f, -22.0f), 61.498f, 0.001f);
    EXPECT_EQ(PinchFov(31.0f, 1920.0f, 1080.0f, 22.0f), 30.0f);
    EXPECT_EQ(PinchFov(74.0f, 1920.0f, 1080.0f, -22.0f), 75.0f);
}

TEST(GameDialogRules, GaugesAndHandles)
{
    // The gauge fills from the bottom, so its top is the unfilled share of the height: (1 - 3/5) *
    // 1080 = 432. Notch 0 puts it at the bottom edge.
    EXPECT_FLOAT_EQ(GaugeTop(3, 5, 1080.0f), 432.0f);
    EXPECT_FLOAT_EQ(GaugeTop(0, 5, 1080.0f), 1080.0f);
    EXPECT_FLOAT_EQ(GaugeTop(9, 9, 1080.0f), 0.0f);
    EXPECT_FLOAT_EQ(GaugeTop(0, 0, 1080.0f), 1080.0f);  // no notches: an empty gauge
    // The handle is centred on the gauge's top, as in 432 - 100/2 = 382 below, but kept 50 px
    // clear of both screen edges. Here 1080 - 50 = 1030 is pulled back to 930, and a gauge top of
    // 0 gives 50 in place of -50.
    EXPECT_FLOAT_EQ(HandleTop(1080.0f, 100.0f, 1080.0f), 930.0f);
    EXPECT_FLOAT_EQ(HandleTop(0.0f, 100.0f, 1080.0f), 50.0f);
    EXPECT_FLOAT_EQ(HandleTop(432.0f, 100.0f, 1080.0f), 382.0f);
}

// Only a drop is announced, and a larger drop from further away: 80 to 60 within 240 m, 80 to 70
// within 150 m, both distances included. A current limit of 0 counts as no limit, so 45 after it
// is a drop. A next limit of 0 is not announced.
TEST(GameDialogRules, LimitAnnouncementReach)
{
    struct Row
    {
        int limit, nextLimit;
        double distance;
        bool announced;
    };
    const Row rows[] = {
        {80, 60, 240.0, true},  {80, 60, 240.5, false}, {80, 70, 150.0, true}, {80, 70, 151.0, false},
        {0, 45, 150.0, true},   {0, 45, 150.5, false},  {60, 80, 0.0, false},  {60, 60, 10.0, false},
        {80, 0, 10.0, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.limit << " to " << row.nextLimit << " at " << row.distance);
        EXPECT_EQ(IsLimitAnnounced(RunTowards(row.limit, row.nextLimit, row.distance)), row.announced);
    }
}

// Close to the stop the text is in centimetres with the sign turned round, so 3.25 reads -325 cm.
// Further off it is in whole metres, cut and not rounded, with the sign kept: 12.7 reads 12 m.
TEST(GameDialogRules, DistanceTextAndColour)
{
    struct Row
    {
        double d;
        // State and speed count together. Standing at a station gives white whatever the distance,
        // but a train that still moves there, or stands while Running, is judged.
        int state;
        float speed;
        const char* text;
        EGameColor color;
    };
    const Row rows[] = {
        {3.25, CTrain::Running, 20.0f, "-325 cm", ColorBrake},
        {-0.4, CTrain::Running, 2.0f, "40 cm", ColorGood},
        {12.7, CTrain::Running, 30.0f, "12 m", ColorWhite},
        {-6.0, CTrain::Running, 5.0f, "-6 m", ColorBad},
        {1.0, CTrain::Running, 0.0f, "-100 cm", ColorGood},   // running to the stop, standing
        {-6.0, CTrain::AtStation, 0.0f, "-6 m", ColorWhite},  // standing at a stop: not judged
        {3.0, CTrain::AtStation, 1.0f, "-300 cm", ColorBrake},
        {1e30, CTrain::Running, 1.0f, "2147483647 m", ColorWhite},  // saturates
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        char text[64];
        FormatDistance(text, sizeof(text), row.d);
        EXPECT_STREQ(text, row.text);
        EXPECT_EQ(DistanceColor(row.d, row.state, row.speed), row.color);
    }
}

// Negative values are late. Up to 10 s either way is good and up to 30 s late is the middle
// colour, with both borders included. More than 10 s early is plain white and not a fault.
TEST(GameDialogRules, ClockColourByLateness)
{
    EXPECT_EQ(ArrivalColor(-10.0f), ColorGood);
    EXPECT_EQ(ArrivalColor(10.0f), ColorGood);
    EXPECT_EQ(ArrivalColor(-11.0f), ColorBrake);
    EXPECT_EQ(ArrivalColor(-30.0f), ColorBrake);
    EXPECT_EQ(ArrivalColor(-31.0f), ColorBad);
    EXPECT_EQ(ArrivalColor(15.0f), ColorWhite);
}

TEST(GameDialogRules, StopMessageText)
{
    char text[128];
    FormatStopMessage(text, sizeof(text), -0.35, -12.0f, "s", "Stopped");
    // Distance and time are both printed with their signs turned round: -0.35 becomes 35 cm, -12
    // becomes 12.
    EXPECT_STREQ(text, "35 cm  12 s,  Stopped");
    FormatStopMessage(text, sizeof(text), 0.2, 3.5f, nullptr, nullptr);
    // Null texts print as empty while the separators stay. 3.5 s is cut to 3 before the sign is
    // turned.
    EXPECT_STREQ(text, "-20 cm  -3 ,  ");
}

TEST(GameDialogRules, MessagePriority)
{
    using GC = GameController;
    struct Row
    {
        // Several bits may be set at once, and the rows pair them to fix which one wins:
        // DoorDirect before BrakeEmergency, DoorRun before DoorPlace and Late, LimitOver before
        // StationStop, StationStop before LimitPass.
        uint32_t flags;
        int message;
        float speed;
        EMessageKind kind;
        // Null for MessageStop as well as for MessageNone, so a null key alone does not mean that
        // there is no message.
        const char* key;
        EGameColor color;
        // Faults and the limit notice get 0.2 s, the stop, limit-pass and departure messages 5 s.
        float seconds;
    };
    const Row rows[] = {
        {GC::BrakeEmergency | GC::DoorDirect, 0, 10.0f, MessageFault, "GAME_MESSAGE_DOOR_DIRECT", ColorMessageFault, 0.2f},
        {GC::DoorRun | GC::DoorPlace | GC::Late, 0, 10.0f, MessageFault, "GAME_MESSAGE_DOOR_RUN", ColorMessageFault, 0.2f},
        {GC::LimitOver | GC::StationStop, 0, 10.0f, MessageFault, "GAME_MESSAGE_LIMIT_OVER", ColorMessageFault, 0.2f},
        {GC::StationPass, 0, 10.0f, MessageFault, "GAME_MESSAGE_STATION_PASS", ColorMessageFault, 0.2f},
        {GC::StationStop | GC::LimitPass, 0, 0.0f, MessageStop, nullptr, ColorMessageStop, 5.0f},
        {GC::LimitPass, 0, 50.0f, MessageLimitPass, "GAME_MESSAGE_LIMIT_PASS", ColorMessageStop, 5.0f},
        {0, CTrain::Departed, 1.0f, MessageDeparture, "GAME_MESSAGE_STATION_START", ColorMessageDeparture, 5.0f},
        {GC::Late, CTrain::Departed, 1.0f, MessageNone, nullptr, ColorWhite, 0.0f},  // Late blocks the rest
        {0, 0, 75.0f, MessageNotice, "GAME_MESSAGE_LIMIT_NOTICE", ColorMessageNotice, 0.2f},
        {0, 0, 60.0f, MessageNone, nullptr, ColorWhite, 0.0f},  // announced, but slow enough
        {GC::Late, 0, 75.0f, MessageNone, nullptr, ColorWhite, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "flags " << row.flags << " message " << row.message);
        // Every row has a limit of 60 coming up in 100 m, well inside its reach of 240 m. The
        // notice is thus always possible, and it appears only when nothing ranks higher and the
        // speed is above 60.
        CTrain::SRunState run = RunTowards(80, 60, 100.0);
        run.message = row.message;
        const SMessageChoice choice = ChooseMessage(row.flags, run, row.speed);
        EXPECT_EQ(choice.kind, row.kind);
        if (row.key == nullptr)
            EXPECT_EQ(choice.key, nullptr);
        else
            EXPECT_STREQ(choice.key, row.key);
        EXPECT_EQ(choice.color, row.color);
        EXPECT_FLOAT_EQ(choice.seconds, row.seconds);
    }
}

TEST(GameDialogRules, DoorRings)
{
    EXPECT_EQ(DoorRingColor(CTrain::Closed), ColorRingOff);
    EXPECT_EQ(DoorRingColor(CTrain::Open), ColorRingGreen);
    // Both directions of movement share amber: the ring tells that a door moves, not which way.
    EXPECT_EQ(DoorRingColor(CTrain::Opening), ColorRingAmber);
    EXPECT_EQ(DoorRingColor(CTrain::Closing), ColorRingAmber);
}

TEST(GameDialogRules, HintsFollowTheDriver)
{
    CTrain::SAICommands commands{};
    commands.reverser = 1;
    commands.power = 2;
    commands.brake = 0;
    commands.leftDoor = CTrain::Closed;
    commands.rightDoor = CTrain::Open;
    // Holds a pointer to the commands, so changes made to them below reach the next ComputeHints
    // without refilling this. The numbers are the train's present power, brake and reverser.
    SHintInput in{&commands, 0, 0, 1, CTrain::Opening, CTrain::Closing, true};
    SGameColor hints[kHintCount];
    ComputeHints(in, hints);
    // The driver wants power 2 and the handle is at 0, so only the up arrow lights. Brake and
    // reverser already match their commands and stay transparent.
    EXPECT_TRUE(SameColor(hints[HintPowerUp], kGameColors[ColorHintPower]));
    EXPECT_EQ(hints[HintPowerDown].a, 0);
    EXPECT_EQ(hints[HintBrakeUp].a, 0);
    EXPECT_EQ(hints[HintBrakeDown].a, 0);
    // A moving door is judged by where it is heading: the left one is opening but should be
    // closed, the right one is closing but should be open.
    EXPECT_TRUE(SameColor(hints[HintDoorLeft], kGameColors[ColorHintReverser]));   // close the opening side
    EXPECT_TRUE(SameColor(hints[HintDoorRight], kGameColors[ColorHintOpenDoor]));  // open the closing side
    EXPECT_EQ(hints[HintReverser].a, 0);

    // The brake up arrow waits for the power handle to be back at 0.
    commands.power = 0;
    commands.brake = 3;
    commands.reverser = -1;
    in.power = 2;
    in.leftDoor = CTrain::Closed;
    in.rightDoor = CTrain::Open;
    ComputeHints(in, hints);
    EXPECT_EQ(hints[HintPowerUp].a, 0);
    EXPECT_EQ(hints[HintPowerDown].a, 255);
    // The driver asks for brake 3 against 0, but power is still at 2, so only the power down arrow
    // may show.
    EXPECT_EQ(hints[HintBrakeUp].a, 0);
    EXPECT_EQ(hints[HintDoorLeft].a, 0);
    EXPECT_EQ(hints[HintDoorRight].a, 0);
    EXPECT_EQ(hints[HintReverser].a, 255);

    // The mismatches from the step above remain, so the power down and reverser hints would still
    // light if the switch were ignored.
    in.enabled = false;
    ComputeHints(in, hints);
    for (const SGameColor& hint : hints)
        EXPECT_EQ(hint.a, 0);
}
