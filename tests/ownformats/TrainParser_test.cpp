/*
 * Checks how CMoxTrainParser turns a train text file into a CTrain: notch and brake figures, cars,
 * sound slots and motor curves. The fixture writes the text to one fixed path, creates a train and
 * loads into it; the probe functions then read the values back as plain records and short strings.
 * One long test covers a complete file, and tables of small texts cover index limits, refused
 * names and message lines. A bad statement is logged and reading goes on, so the tests compare
 * both the log and what reached the train.
 */
#include "formats/own/CMoxTrainParser.h"

#include "OwnFormatsTest.h"
#include "WorldProbe.h"

namespace {

class TrainFileTest : public OwnFormatsTest
{
protected:
    // Loads the text as "trains/ec/train.txt" into a new train.
    CTrain* Load(const std::string& text, bool* result = nullptr)
    {
        // Files named in the text are looked up beside this one, so tests put their objects and
        // sounds under trains/ec before calling Load.
        Write("trains/ec/train.txt", text);
        CTrain* train = TrainManager::Instance().CreateTrain("EC");
        CMoxTrainParser reader;
        const bool loaded = reader.Load("Trains\\EC\\Train.txt", train);
        if (result)
            *result = loaded;
        return train;
    }
};

TEST_F(TrainFileTest, SpecificationsCarsSoundsAndMotorCurves)
{
    // One letter is enough content: the test asks which file a body comes from, not what its
    // geometry is. missing.csv and none.wav are left unwritten on purpose.
    Write("trains/ec/body.csv", "b");
    Write("trains/ec/cab.csv", "c");
    Write("trains/ec/motor0.wav", TinyWav());
    Write("trains/ec/door.wav", TinyWav());
    bool result = false;
    CTrain* train = Load(
        "#Specifications {\n"
        "  Deceleration = 3.5; AirBrakeSpeed = 5; Handle = 1; FrictionCoefficient = 0.3;\n"
        "  #PowerNotch { Count = 4; ControlDelay = 0.25, 0.5; ControlJerk = 20, 30;\n"
        "    #Acceleration { Notch[0] = 2.5, 2.4, 30, 60, 1.5; Notch[3] = 3, 2, 40, 80, 2; }\n"
        "  }\n"
        "  #BrakeNotch { Count = 7; ControlDelay = 0.1, 0.2; ControlJerk = 40, 50; }\n"
        "  #Pressure { CylinderMax = 340, 440; CylinderDelta = 200, 100; Reservoir = 800; }\n"
        "}\n"
        "#TrainSet {\n"
        "  #Car { Objects = cab.csv, missing.csv; Length = 20.5; Axles = -7.5, 6; View = 0.5, 2.1, 8.0; Mass = 30; }\n"
        "  #Car { Objects = body.csv; Length = 19; }\n"
        "}\n"
        "#Sounds { Motor[0] = motor0.wav; Door[LeftOpen] = door.wav; Run[1] = none.wav; }\n"
        "#Motorgraph {\n"
        "  #Power { #Motor0 { Key = 0, 1, 0.5; Key = 50, 0.8, 1.2; } }\n"
        "  #Brake { #Motor2 { Key = 10, 0.5, 1; } }\n"
        "}\n",
        &result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(Logged().empty());

    EXPECT_EQ(train->GetPowerNotchCount(), 4);
    // The brake maximum is one above the Count in the file, 7 + 1 = 8, while the power count is
    // taken as it is.
    EXPECT_EQ(train->GetMaxBrakeNotch(), 8);
    const SDelays d = Delays(*train);
    EXPECT_FLOAT_EQ(d.deceleration, 3.5f);
    EXPECT_FLOAT_EQ(d.airBrakeSpeed, 5.0f);
    EXPECT_FLOAT_EQ(d.powerDelay[0], 0.25f);
    EXPECT_FLOAT_EQ(d.powerDelay[1], 0.5f);
    // Jerks come in 0.01 m/s^3: 20 is 0.2 m/s^3, 0.72 km/h/s per s.
    EXPECT_FLOAT_EQ(d.powerJerk[0], 0.72f);
    EXPECT_FLOAT_EQ(d.powerJerk[1], 1.08f);
    EXPECT_FLOAT_EQ(d.brakeDelay[1], 0.2f);
    // The same factor, 0.01 * 3.6 = 0.036, turns 40 into 1.44 and 50 into 1.8.
    EXPECT_FLOAT_EQ(d.brakeJerk[0], 1.44f);
    EXPECT_FLOAT_EQ(d.brakeJerk[1], 1.8f);
    EXPECT_FLOAT_EQ(d.cylinderMax[0], 340.0f);
    EXPECT_FLOAT_EQ(d.cylinderMax[1], 440.0f);
    EXPECT_FLOAT_EQ(d.cylinderDelta[0], 200.0f);
    EXPECT_FLOAT_EQ(d.cylinderDelta[1], 100.0f);
    // AccelRow returns a copy; binding it to a const reference keeps that copy alive until the end
    // of the test.
    const CTrain::SAccelRow& row0 = AccelRow(*train, 0);
    EXPECT_FLOAT_EQ(row0.a0, 2.5f);
    EXPECT_FLOAT_EQ(row0.a1, 2.4f);
    EXPECT_FLOAT_EQ(row0.v1, 30.0f);
    EXPECT_FLOAT_EQ(row0.v2, 60.0f);
    EXPECT_FLOAT_EQ(row0.e, 1.5f);
    // Row 3 is the last one allowed with a Count of 4.
    EXPECT_FLOAT_EQ(AccelRow(*train, 3).v2, 80.0f);

    ASSERT_EQ(train->GetCarCount(), 2);
    const CTrainCar* cab = train->GetCar(0);
    EXPECT_FLOAT_EQ(cab->GetLength(), 20.5f);
    // Axles lists the rear axle first, as a negative offset, and then the front one. The car
    // stores the rear one as a positive distance, so -7.5 becomes 7.5.
    EXPECT_FLOAT_EQ(FrontAxle(*cab), 6.0f);
    EXPECT_FLOAT_EQ(RearAxle(*cab), 7.5f);
    // View is given as side, height, forward, but the stored vector has forward in y and height in
    // z, so the second and third numbers change places.
    EXPECT_FLOAT_EQ(cab->GetDriverPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(cab->GetDriverPosition().y, 8.0f);
    EXPECT_FLOAT_EQ(cab->GetDriverPosition().z, 2.1f);
    // Two objects are listed, but the file that does not exist adds no body and no message.
    ASSERT_EQ(cab->GetBodyCount(), 1);
    EXPECT_TRUE(BodyIs(*cab, 0, "trains\\ec\\cab.csv"));
    ASSERT_EQ(train->GetCar(1)->GetBodyCount(), 1);
    EXPECT_TRUE(BodyIs(*train->GetCar(1), 0, "trains\\ec\\body.csv"));
    EXPECT_FLOAT_EQ(train->GetCar(1)->GetLength(), 19.0f);

    // Motor sounds loop and door sounds play once. A sound file that cannot be found leaves its
    // slot empty without a message.
    EXPECT_EQ(SoundSlot(*train, CTrain::Motor, 0), "trains\\ec\\motor0.wav+looped");
    EXPECT_EQ(SoundSlot(*train, CTrain::DoorLeftOpen, 0), "trains\\ec\\door.wav");
    EXPECT_EQ(SoundSlot(*train, CTrain::Run, 1), "");

    EXPECT_EQ(MotorCurve(*train, 0, 0), (std::vector<std::string>{"0.000000/1.000000/0.500000",
                                                                   "50.000000/0.800000/1.200000"}));
    EXPECT_EQ(MotorCurve(*train, 1, 2), (std::vector<std::string>{"10.000000/0.500000/1.000000"}));
    // Two points for power motor 0 and one for brake motor 2 make 3, so no point has landed in
    // another curve.
    EXPECT_EQ(MotorPointCount(*train), 3);
}

TEST_F(TrainFileTest, SoundKeysFillTheirSlots)
{
    struct SCase
    {
        const char* key;
        // The slot is named by group and index together; a key with a word in brackets, such as
        // Door[RightClose], mostly has a group of its own and index 0.
        int group;         // -1: no slot filled
        int index;
        bool looped;
        const char* message;  // "" for none
    };
    // Numbered keys have their own limits: Motor accepts 15 but not 16, Klaxon 2 but not 3. Keys
    // with a single slot ignore the brackets, so Switch[9] fills index 0. Case does not matter,
    // but spaces do in places: "Flange[ 3]" is read as 3, while "Reverser[ Up ]" matches no word
    // and "Motor [0]" is not recognised as a key at all. Lamp is the exception among the words,
    // with On and Off as indices 0 and 1 of one group.
    const SCase cases[] = {
        {"Motor[15]", CTrain::Motor, 15, true, ""},
        {"Motor[16]", -1, 0, false, "Invalid sound index."},
        {"Run[-1]", -1, 0, false, "Invalid sound index."},
        {"Run[7]", CTrain::Run, 7, true, ""},
        {"Flange[ 3]", CTrain::Flange, 3, true, ""},
        {"Switch", CTrain::SwitchSound, 0, true, ""},
        {"Switch[9]", CTrain::SwitchSound, 0, true, ""},
        {"AirBrake[ReleaseFull]", CTrain::AirBrakeReleaseFull, 0, false, ""},
        {"AirBrake[Full]", -1, 0, false, "Invalid sound index."},
        {"Door[RightClose]", CTrain::DoorRightClose, 0, false, ""},
        {"Klaxon[2]", CTrain::Klaxon, 2, false, ""},
        {"Klaxon[3]", -1, 0, false, "Invalid sound index."},
        {"Noise", CTrain::Noise, 0, true, ""},
        {"reverser[up]", CTrain::ReverserUp, 0, false, ""},
        {"Reverser[ Up ]", -1, 0, false, "Invalid sound index."},
        {"Reverser", -1, 0, false, "Invalid sound index."},
        {"PowerNotch[Min]", CTrain::PowerNotchMin, 0, false, ""},
        {"BrakeNotch[Max]", CTrain::BrakeNotchMax, 0, false, ""},
        {"Lamp[On]", CTrain::Lamp, 0, false, ""},
        {"Lamp[Off]", CTrain::Lamp, 1, false, ""},
        {"Buzzer", CTrain::Buzzer, 0, false, ""},
        {"Horn", -1, 0, false, "Invalid function."},
        {"Motor [0]", -1, 0, false, "Invalid function."},
    };
    Write("trains/ec/s.wav", TinyWav());
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.key);
        LogManager::Instance().Clear();
        CTrain* train = Load("#Sounds {\n" + std::string(row.key) + " = s.wav; }");
        Messages expected;
        if (*row.message)
            expected.push_back(std::string("trains\\ec\\train.txt|1|") + row.message);
        EXPECT_EQ(Logged(), expected);
        // Counting over the whole table shows that a key fills exactly the expected slot and no
        // second one, and that a refused key fills none.
        int filled = 0;
        for (int g = 0; g < CTrain::kSoundGroups; ++g)
            for (int i = 0; i < CTrain::kSoundIndices; ++i)
                filled += SoundSlot(*train, g, i).empty() ? 0 : 1;
        EXPECT_EQ(filled, row.group < 0 ? 0 : 1);
        if (row.group >= 0)
        {
            EXPECT_EQ(SoundSlot(*train, row.group, row.index),
                      std::string("trains\\ec\\s.wav") + (row.looped ? "+looped" : ""));
        }
    }
}

TEST_F(TrainFileTest, AccelerationRowsStayInsideTheTable)
{
    struct SCase
    {
        const char* label;
        const char* text;
        int row;           // row expected to be written, -1 for none
        int notchCount;    // after the load
        const char* message;
    };
    // An index must be below both the notch count read so far and the table size. Count therefore
    // has to come before #Acceleration: in the first row the count is still 0 when Notch[0]
    // arrives, and the later Count = 5 does not bring the row back. With 10 notches index 7 is
    // accepted and 8 refused, as the table ends there. A negative Count is refused and the earlier
    // value stays.
    const SCase cases[] = {
        {"before Count", "#PowerNotch { #Acceleration { Notch[0] = 1; } Count = 5; }", -1, 5, "Invalid notch index."},
        {"index at the count", "#PowerNotch { Count = 2; #Acceleration { Notch[2] = 1; } }", -1, 2,
         "Invalid notch index."},
        {"index 8 with 10 notches", "#PowerNotch { Count = 10; #Acceleration { Notch[8] = 1; } }", -1, 10,
         "Invalid notch index."},
        {"index 7 with 10 notches", "#PowerNotch { Count = 10; #Acceleration { Notch[7] = 1; } }", 7, 10, ""},
        {"negative index", "#PowerNotch { Count = 3; #Acceleration { Notch[-1] = 1; } }", -1, 3,
         "Invalid notch index."},
        {"no brackets is row 0", "#PowerNotch { Count = 1; #Acceleration { notch = 1; } }", 0, 1, ""},
        {"another name", "#PowerNotch { Count = 1; #Acceleration { Row[0] = 1; } }", -1, 1, "Invalid function."},
        {"negative count kept out", "#PowerNotch { Count = 3; Count = -1; }", -1, 3, "Invalid notch count."},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.label);
        LogManager::Instance().Clear();
        CTrain* train = Load("#Specifications { " + std::string(row.text) + " }");
        EXPECT_EQ(train->GetPowerNotchCount(), row.notchCount);
        // Walks the whole table, not just the expected row. When row.row is -1 no index matches
        // it, so each a0 must still be 0.
        for (int r = 0; r < CTrain::kAccelRows; ++r)
            EXPECT_FLOAT_EQ(AccelRow(*train, r).a0, r == row.row ? 1.0f : 0.0f) << "row " << r;
        Messages expected;
        if (*row.message)
            expected.push_back(std::string("trains\\ec\\train.txt|0|") + row.message);
        EXPECT_EQ(Logged(), expected);
    }
}

// Count = 4 gives a maximum of 5. The refused -2 must leave that 5 in place.
TEST_F(TrainFileTest, BrakeCountBelowZeroIsRefused)
{
    CTrain* train = Load("#Specifications { #BrakeNotch { Count = 4; Count = -2; } }");
    EXPECT_EQ(train->GetMaxBrakeNotch(), 5);
    EXPECT_EQ(Logged(), (Messages{"trains\\ec\\train.txt|0|Invalid notch count."}));
}

TEST_F(TrainFileTest, MotorNodesOutsideTheCurveTableAddNothing)
{
    struct SCase
    {
        const char* node;
        int kind;
        int motor;  // curve expected to get the point; -1 for none
    };
    // The number after "Motor" picks the curve, and no number means 0. Curve 24 is the last one.
    // Numbers outside the table are not an error: the node is accepted, its keys add no points and
    // nothing is logged, unlike an index out of range under #Sounds. The row with 2147483647, the
    // largest 32-bit int, covers a number at the very edge of the type.
    const SCase cases[] = {
        {"#Power { #Motor3 { Key = 1, 1, 1; } }", 0, 3},
        {"#Brake { #Motor { Key = 1, 1, 1; } }", 1, 0},
        {"#Power { #motor24 { Key = 1, 1, 1; } }", 0, 24},
        {"#Power { #Motor25 { Key = 1, 1, 1; } }", 0, -1},
        {"#Power { #Motor30 { Key = 1, 1, 1; } }", 0, -1},
        {"#Brake { #Motor-1 { Key = 1, 1, 1; } }", 1, -1},
        {"#Brake { #Motor2147483647 { Key = 1, 1, 1; } }", 1, -1},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.node);
        CTrain* train = Load("#Motorgraph { " + std::string(row.node) + " }");
        // The total is checked before the single curve, so a point written to a wrong curve in the
        // table cannot pass unnoticed.
        EXPECT_EQ(MotorPointCount(*train), row.motor < 0 ? 0 : 1);
        if (row.motor >= 0)
        {
            EXPECT_EQ(MotorCurve(*train, row.kind, row.motor).size(), 1u);
        }
        EXPECT_TRUE(Logged().empty());
    }
}

TEST_F(TrainFileTest, ProblemsAreReportedWithTheirLine)
{
    struct SCase
    {
        const char* label;
        const char* text;
        Messages expected;
    };
    const SCase cases[] = {
        {"child node of Sounds", "#Sounds {\n#Extra { Motor[0] = a.wav; }\n}", {"1|Invalid node."}},
        {"unknown top-level node", "#Train { }", {"0|Invalid node."}},
        {"node at depth 3", "#Motorgraph { #Power { #Motor1 {\n#Deep { } } } }", {"1|Invalid node."}},
        {"Acceleration outside PowerNotch", "#Specifications { #BrakeNotch {\n#Acceleration { } } }",
         {"1|Invalid node."}},
        {"Car outside TrainSet", "#Specifications {\n#Car { } }", {"1|Invalid node."}},
        {"non-motor node under Power", "#Motorgraph { #Power { #Moto1 { } } }", {"0|Invalid node."}},
        {"statement in TrainSet", "#TrainSet {\nLength = 1; }", {"1|Invalid function."}},
        {"statement in Motorgraph", "#Motorgraph { Key = 1; }", {"0|Invalid function."}},
        {"statement in Power", "#Motorgraph { #Power {\n\nKey = 1; } }", {"2|Invalid function."}},
        {"unknown key of a car", "#TrainSet { #Car { Width = 3; } }", {"0|Invalid function."}},
        {"unknown key of the train", "#Specifications { Speed = 3; }", {"0|Invalid function."}},
        {"other key in a motor node", "#Motorgraph { #Brake { #Motor1 { Point = 1; } } }", {"0|Invalid function."}},
        {"no '='", "#Specifications {\nDeceleration 3; }", {"1|Syntax error."}},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.label);
        LogManager::Instance().Clear();
        bool result = false;
        Load(row.text, &result);
        EXPECT_TRUE(result);
        Messages expected;
        for (const std::string& message : row.expected)
            expected.push_back("trains\\ec\\train.txt|" + message);
        EXPECT_EQ(Logged(), expected);
    }
}

// The empty car in the middle must keep its own place with length 0; otherwise the 3 would end up
// in the wrong car.
TEST_F(TrainFileTest, CarStatementsGoToTheirOwnCar)
{
    CTrain* train = Load("#TrainSet { #Car { Length = 1; } #Car { } #Car { Length = 3; } }");
    ASSERT_EQ(train->GetCarCount(), 3);
    EXPECT_FLOAT_EQ(train->GetCar(0)->GetLength(), 1.0f);
    EXPECT_FLOAT_EQ(train->GetCar(1)->GetLength(), 0.0f);
    EXPECT_FLOAT_EQ(train->GetCar(2)->GetLength(), 3.0f);
}

TEST_F(TrainFileTest, MissingFileLeavesTheTrainAsItWas)
{
    CTrain* train = TrainManager::Instance().CreateTrain("X");
    CMoxTrainParser reader;
    EXPECT_FALSE(reader.Load("Trains\\None.txt", train));
    EXPECT_EQ(Logged(), (Messages{"trains\\none.txt|0|File does not exist."}));
    EXPECT_EQ(train->GetCarCount(), 0);
}

}  // namespace
