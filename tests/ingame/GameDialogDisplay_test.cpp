// What the running panel shows: gauges, handles and labels, the state texts
// and their colours, and the message panel.
#include "GameDialogFixture.h"

namespace
{
// Compares all four channels, alpha included, so a colour still partway through a fade does not
// match. The enum value is the index into the colour table.
bool Same(VColorRef a, EGameColor b)
{
    const SGameColor& c = kGameColors[b];
    return a.r == c.r && a.g == c.g && a.b == c.b && a.a == c.a;
}
} // namespace

// Each test writes the train, run state or score directly, ticks the dialog alone and reads the
// controls back. Texts and slide targets are checked after as little as one tick, while colours
// and positions get enough ticks to finish moving, often 40 (0.67 s).
class GameDialogDisplayTest : public RunningGameDialogTest
{
};

TEST_F(GameDialogDisplayTest, NotchGaugesHandlesAndLabels)
{
    train->ChangePowerNotch(3);
    Ticks(40);
    // Notch 3 of 5 fills three fifths of the screen from the bottom, so the gauge's top is at 1080
    // x (1 - 3/5) = 432.
    EXPECT_FLOAT_EQ(Control("GAME_NOTCH-POWER_GAUGE")->GetPosition().y, 432.0f);
    EXPECT_EQ(TextOf("GAME_NOTCH-POWER_TEXT"), "P3");
    EXPECT_TRUE(Same(ImageColorOf("GAME_NOTCH-POWER_GAUGE"), ColorPower));
    // The 100 px handle beside the gauge top, and its label with it.
    EXPECT_FLOAT_EQ(Control("GAME_NOTCH-POWER")->GetPosition().y, 382.0f);
    EXPECT_FLOAT_EQ(Control("GAME_NOTCH-POWER_TEXT")->GetPosition().y, 382.0f);
    EXPECT_FLOAT_EQ(Control("GAME_NOTCH-BRAKE")->GetPosition().y, 930.0f);  // brake 0: kept off the bottom

    train->ChangePowerNotch(-3);
    train->ChangeBrakeNotch(train->GetMaxBrakeNotch());
    Ticks(40);
    EXPECT_EQ(TextOf("GAME_NOTCH-BRAKE_TEXT"), "EB");
    EXPECT_FLOAT_EQ(Control("GAME_NOTCH-BRAKE_GAUGE")->GetPosition().y, 0.0f);
    // The handle's usual place, 50 px above the gauge top, would be -50 here. It is held at 50,
    // just as brake 0 gives 930 and not 1030.
    EXPECT_FLOAT_EQ(Control("GAME_NOTCH-BRAKE")->GetPosition().y, 50.0f);
    EXPECT_TRUE(Same(ImageColorOf("GAME_NOTCH-BRAKE_GAUGE"), ColorEmergency));
    train->ChangeBrakeNotch(-1);
    Ticks(1);
    EXPECT_EQ(TextOf("GAME_NOTCH-BRAKE_TEXT"), "B8");
}

TEST_F(GameDialogDisplayTest, StateTextsWhileRunningToAStop)
{
    CTrain::SRunState& run = *train->GetRunState();
    run.state = CTrain::Running;
    run.stop = train->GetStop(1);
    // The fraction is cut off, not rounded: 12.7 reads "12 m".
    run.stopDistance = 12.7;
    run.arrivalIn = -11.0f;
    run.limit = 80;
    // A next limit equal to the current one and very far off keeps the look-ahead out of this
    // first check.
    run.nextLimit = 80;
    run.nextLimitDistance = 1e9;
    GameController::Instance().GetScore()->points = 42;
    Ticks(40);
    EXPECT_EQ(TextOf("GAME_STATE_STATION"), "Birch  arrival");
    // Birch's arrival in the fixture is 3700 s, which is 1 h 1 min 40 s.
    EXPECT_EQ(TextOf("GAME_STATE_TARGETTIME"), "01:01:40");
    EXPECT_EQ(TextOf("GAME_STATE_DISTANCE"), "12 m");
    EXPECT_EQ(TextOf("GAME_STATE_LIMITSPEED"), "80.0");
    EXPECT_EQ(TextOf("GAME_STATE_CURRENTSPEED"), "0.0");
    EXPECT_EQ(TextOf("GAME_STATE_SCORE"), "42");
    EXPECT_TRUE(Same(TextColorOf("GAME_STATE_CURRENTTIME"), ColorBrake));  // 11 s late
    EXPECT_TRUE(Same(TextColorOf("GAME_STATE_LIMITSPEED"), ColorBrake));

    // A lower limit close ahead is shown instead, and no limit hides the text.
    run.nextLimit = 60;
    run.nextLimitDistance = 200.0;
    Ticks(1);
    EXPECT_EQ(TextOf("GAME_STATE_LIMITSPEED"), "60.0");
    run.limit = 0;
    run.nextLimit = 0;
    Ticks(40);
    // With no limit only the alpha goes to 0; the last text stays in the control.
    EXPECT_EQ(TextOf("GAME_STATE_LIMITSPEED"), "60.0");
    EXPECT_EQ(TextColorOf("GAME_STATE_LIMITSPEED").a, 0);

    // Short distances change to centimetres and lose their sign, so -0.4 reads "40 cm".
    run.stopDistance = -0.4;
    run.arrivalIn = -31.0f;
    Ticks(40);
    EXPECT_EQ(TextOf("GAME_STATE_DISTANCE"), "40 cm");
    EXPECT_TRUE(Same(TextColorOf("GAME_STATE_DISTANCE"), ColorGood));
    EXPECT_TRUE(Same(TextColorOf("GAME_STATE_CURRENTTIME"), ColorBad));
}

TEST_F(GameDialogDisplayTest, TheStopMessageStaysFiveSeconds)
{
    CTrain::SRunState& run = *train->GetRunState();
    run.stopDistance = -0.35;
    run.arrivalIn = -12.0f;
    GameController::SScore& score = *GameController::Instance().GetScore();
    score.flags = GameController::StationStop;
    Ticks(1);
    EXPECT_EQ(TextOf("GAME_MESSAGE_TEXT"), "35 cm  12 s,  station stop");
    // A target of 0 is the shown place, and 0.3 of the screen height, 324 px lower, is the hidden
    // one.
    EXPECT_EQ(Group("GAME_MESSAGE")->targetY, 0.0f);
    // With the flag cleared nothing raises the message again, so only its own time keeps it up:
    // 291 ticks after the first are still within 5 s, 311 are past it.
    score.flags = 0;
    Ticks(290);  // 4.85 s
    EXPECT_EQ(Group("GAME_MESSAGE")->targetY, 0.0f);
    Ticks(20);
    EXPECT_FLOAT_EQ(Group("GAME_MESSAGE")->targetY, 0.3f * 1080.0f);
}

TEST_F(GameDialogDisplayTest, AFaultOutranksAndLingersBriefly)
{
    GameController::SScore& score = *GameController::Instance().GetScore();
    score.flags = GameController::DoorRun | GameController::StationStop | GameController::LimitOver;
    Ticks(30);  // raised every frame
    EXPECT_EQ(TextOf("GAME_MESSAGE_TEXT"), "Doors open while moving");
    EXPECT_EQ(Group("GAME_MESSAGE")->targetY, 0.0f);
    Ticks(40);
    EXPECT_TRUE(Same(ImageColorOf("GAME_MESSAGE_DIALOG"), ColorMessageFault));
    // The flags are not zero here, so this also checks that Late does not renew the fault's time.
    score.flags = GameController::Late;  // late alone brings nothing new
    Ticks(10);  // the fault's 0.2 s, less the frame that raised it
    EXPECT_EQ(Group("GAME_MESSAGE")->targetY, 0.0f);
    Ticks(2);
    EXPECT_FLOAT_EQ(Group("GAME_MESSAGE")->targetY, 0.3f * 1080.0f);
    // The text outlives the message, so the panel does not change its words while it slides out.
    EXPECT_EQ(TextOf("GAME_MESSAGE_TEXT"), "Doors open while moving");
}

TEST_F(GameDialogDisplayTest, HintsFadeOutWhenSwitchedOff)
{
    // The driver's advice of power 3 against a handle at 0 lights the upward power hint.
    train->GetAICommands()->power = 3;
    Ticks(40);
    EXPECT_EQ(ImageColorOf("GAME_MANUAL_POWER_UP").a, 255);
    Click("GAME_BUTTON_MANUAL");
    EXPECT_FALSE(dialog->GetManualHints());
    Ticks(30);  // 0.5 s
    for (const char* id : {"GAME_MANUAL_POWER_UP", "GAME_MANUAL_POWER_DOWN", "GAME_MANUAL_BRAKE_UP",
                           "GAME_MANUAL_BRAKE_DOWN", "GAME_MANUAL_DOORL", "GAME_MANUAL_DOORR",
                           "GAME_MANUAL_REVERSER"})
        EXPECT_EQ(ImageColorOf(id).a, 0) << id;
    Ticks(30);
    EXPECT_TRUE(Same(ImageColorOf("GAME_BUTTON_MANUAL_CIRCLE"), ColorRingOff));
}
