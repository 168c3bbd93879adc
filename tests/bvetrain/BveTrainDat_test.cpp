// "Train.dat": pieces, headers, format identifiers, the sections' effects on
// the train, the cars and the motor tables, and the messages with their lines.
#include "BveTrainTestSupport.h"
#include "TrainProbe.h"

#include <functional>

namespace {

using TrainValue = std::function<float(const CTrain&)>;

// Writes small "Train.dat" files, loads each into a new train and compares what the train and the
// log then hold. A section's values are collected until the next header or the end of the file and
// applied there, which is why messages carry that later line. Two tests walk case tables through
// one loop of write, load and compare, and others build their files row by row to reach the limits
// of the motor and acceleration tables. Nearly all the loads must succeed even when a section is
// rejected; a folder without "Train.dat" is the case that fails.
struct SParameterCase
{
    const char* name;      // what the row shows
    const char* trainDat;  // the whole file
    // Integer getters are cast to float inside the row's lambda, so that notch counts and physical
    // values share one column and one comparison.
    TrainValue value;      // what is read back
    float expected;        // worked by hand from the file
};

// Values count from 0 within their section, and each delay or jerk row reads a different position
// of the same file, so two swapped positions would show. For "#Delay" the order is power up, power
// down, brake up, brake down. In "#Handle" value 1 is the power count and value 2 the brake count;
// a count of 0 or less becomes 8, and the brake getter adds one for emergency: 0 gives 8 + 1 = 9.
// At the int32 limit that extra one must not wrap to a negative number.
const SParameterCase kParameterCases[] = {
    {"deceleration from #Performance", "#Performance\n3.5\n0.35\n",
     [](const CTrain& t) { return t.GetMaxDeceleration(); }, 3.5f},
    {"deceleration from #Deceleration", "#Deceleration\n4\n", [](const CTrain& t) { return t.GetMaxDeceleration(); }, 4.0f},
    {"power delay up", "#Delay\n1.5\n0.5\n2\n0.25\n", [](const CTrain& t) { return t.GetPowerDelayUp(); }, 1.5f},
    {"power delay down", "#Delay\n1.5\n0.5\n2\n0.25\n", [](const CTrain& t) { return t.GetPowerDelayDown(); }, 0.5f},
    {"brake delay up", "#Delay\n1.5\n0.5\n2\n0.25\n", [](const CTrain& t) { return t.GetBrakeDelayUp(); }, 2.0f},
    {"brake delay down", "#Delay\n1.5\n0.5\n2\n0.25\n", [](const CTrain& t) { return t.GetBrakeDelayDown(); }, 0.25f},
    // Jerks arrive in cm/s^3 and the train keeps km/h/s per s: x 0.036.
    {"power jerk up", "#Move\n100\n200\n300\n400\n50\n60\n", [](const CTrain& t) { return t.GetPowerJerkUp(); }, 3.6f},
    {"power jerk down", "#Move\n100\n200\n300\n400\n50\n60\n", [](const CTrain& t) { return t.GetPowerJerkDown(); }, 7.2f},
    {"brake jerk up", "#Move\n100\n200\n300\n400\n50\n60\n", [](const CTrain& t) { return t.GetBrakeJerkUp(); }, 10.8f},
    {"brake jerk down", "#Move\n100\n200\n300\n400\n50\n60\n", [](const CTrain& t) { return t.GetBrakeJerkDown(); }, 14.4f},
    {"cylinder up rate", "#Move\n100\n200\n300\n400\n50\n60\n", [](const CTrain& t) { return t.GetCylinderUpRate(); }, 50.0f},
    {"cylinder down rate", "#Move\n100\n200\n300\n400\n50\n60\n", [](const CTrain& t) { return t.GetCylinderDownRate(); }, 60.0f},
    {"air brake speed is value 2", "#Brake\n1\n2\n15\n", [](const CTrain& t) { return t.GetAirBrakeSpeed(); }, 15.0f},
    {"service pressure", "#Pressure\n440\n550\n", [](const CTrain& t) { return t.GetCylinderServiceMax(); }, 440.0f},
    {"emergency pressure", "#Pressure\n440\n550\n", [](const CTrain& t) { return t.GetCylinderEmergencyMax(); }, 550.0f},
    // Without "#Pressure" the train keeps its own values (its model falls back on the deceleration).
    {"no #Pressure keeps the service pressure", "#Performance\n3.5\n",
     [](const CTrain& t) { return t.GetCylinderServiceMax(); }, 0.0f},
    {"no #Pressure keeps the emergency pressure", "#Performance\n3.5\n",
     [](const CTrain& t) { return t.GetCylinderEmergencyMax(); }, 0.0f},
    {"handle 0, 5, 0: 5 power notches", "#Handle\n0\n5\n0\n",
     [](const CTrain& t) { return float(t.GetPowerNotchCount()); }, 5.0f},
    {"handle 0, 5, 0: 8 service notches and emergency", "#Handle\n0\n5\n0\n",
     [](const CTrain& t) { return float(t.GetMaxBrakeNotch()); }, 9.0f},
    {"negative counts become 8", "#Handle\n1\n-3\n-1\n", [](const CTrain& t) { return float(t.GetPowerNotchCount()); },
     8.0f},
    // More notches than traction rows are passed on; the train uses its last row for them.
    {"12 power notches are kept", "#Handle\n1\n12\n7\n", [](const CTrain& t) { return float(t.GetPowerNotchCount()); },
     12.0f},
    {"a brake count at the int32 limit saturates", "#Handle\n0\n5\n2147483647\n",
     [](const CTrain& t) { return float(t.GetMaxBrakeNotch()); }, float(INT32_MAX)},
    {"upper-case header", "#DELAY\n3\n", [](const CTrain& t) { return t.GetPowerDelayUp(); }, 3.0f},
    {"not a number reads 0", "#Delay\nfast\n", [](const CTrain& t) { return t.GetPowerDelayUp(); }, 0.0f},
    {"a comment ends at the comma", "#Delay\n1 ; up, 2 is down\n",
     [](const CTrain& t) { return t.GetPowerDelayDown(); }, 2.0f},
    {"values across one line", "#Delay\n1,2,3,4\n", [](const CTrain& t) { return t.GetBrakeDelayDown(); }, 4.0f},
    {"identifiers dropped among values", "#Delay\nBVE2000000\n1\nOpenBVE\n2\nbve2060000\n",
     [](const CTrain& t) { return t.GetPowerDelayDown(); }, 2.0f},
    {"a later section wins", "#Delay\n1\n#Delay\n5\n", [](const CTrain& t) { return t.GetPowerDelayUp(); }, 5.0f},
    {"a section without values does nothing", "#Delay\n1\n#Delay\n", [](const CTrain& t) { return t.GetPowerDelayUp(); },
     1.0f},
};

}  // namespace

TEST_F(BveTrainFolderTest, SectionsSetTheTrainParameters)
{
    for (const SParameterCase& row : kParameterCases)
    {
        SCOPED_TRACE(row.name);
        // A new train for each row keeps an earlier row's values from leaking in. The rows without
        // "#Pressure" depend on it, since they expect the 0 a train starts with.
        train = std::make_unique<CTrain>("test");
        Write("Train.dat", row.trainDat);
        ASSERT_TRUE(Load());
        EXPECT_FLOAT_EQ(row.value(*train), row.expected);
        // No row here may log, not even those with odd input such as "fast" or negative counts, so
        // the loop runs without clearing the log.
        EXPECT_TRUE(LoggedMessages().empty());
    }
}

TEST_F(BveTrainFolderTest, AccelerationSetsAllEightRows)
{
    std::string all = "BVE2000000\n#Acceleration\n";
    // Row r holds the values 5r + 1 to 5r + 5, so notch 8 (row 7) must read back 36 to 40. The
    // line breaks after each fifth value are only for the eye: the delay rows above show that
    // commas and line ends separate values alike.
    for (int i = 0; i < 40; ++i)
        all += std::to_string(i + 1) + (i % 5 == 4 ? "\n" : ",");
    struct SCase
    {
        const char* name;
        std::string file;
        float row0[5];  // expected a0, a1, v1, v2, e of notch 1
        float row7[5];  // and of notch 8
    };
    const SCase cases[] = {
        {"40 values", all, {1, 2, 3, 4, 5}, {36, 37, 38, 39, 40}},
        {"5 values clear rows 1 to 7", "#Acceleration\n1,2,3,4,5\n", {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}},
        // Values past the 40th would be rows of notches above 8: never read.
        {"45 values", all + "91,92,93,94,95\n", {1, 2, 3, 4, 5}, {36, 37, 38, 39, 40}},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        train = std::make_unique<CTrain>("test");
        // Row 7 starts with nines, so the zeros expected after a file of 5 values can only come
        // from the load clearing the row, not from the state of a new train.
        train->SetNotchAcceleration(7, 9, 9, 9, 9, 9);
        Write("Train.dat", row.file);
        ASSERT_TRUE(Load());
        const CTrain::SAccelRow& first = train->GetNotchAcceleration(0);
        const CTrain::SAccelRow& last = train->GetNotchAcceleration(7);
        // The inner parentheses are needed: the preprocessor splits macro arguments at commas
        // inside braces. Comparing whole vectors also prints all five numbers when one differs.
        EXPECT_EQ((std::vector<float>{first.a0, first.a1, first.v1, first.v2, first.e}),
                  std::vector<float>(row.row0, row.row0 + 5));
        EXPECT_EQ((std::vector<float>{last.a0, last.a1, last.v1, last.v2, last.e}),
                  std::vector<float>(row.row7, row.row7 + 5));
        EXPECT_TRUE(LoggedMessages().empty());
    }
}

TEST_F(BveTrainFolderTest, CarsTakeLengthAxlesAndDriverPositions)
{
    // y runs along the train, positive ahead of the car's centre, and z is the height. The cockpit
    // section gives them in the order x, z, y and in millimetres.
    struct SCar
    {
        float x, y, z;  // driver position, m
    };
    struct SCase
    {
        const char* name;
        const char* file;
        float length;               // m
        std::vector<SCar> drivers;  // one per car, front to back
    };
    // In "#Car" value 1 and value 3 are the car counts and value 4 the length, so 1 and 2 make
    // three cars. The driver sits at cab y plus half the length: 1000 mm on a 20 m car gives 1 +
    // 10 = 11. The last car mirrors all three signs, the middle car keeps only the height, and a
    // single car counts as the first. The position uses the cab values known when "#Car" is
    // applied, so a later cockpit section changes nothing: 0 + 16 / 2 = 8.
    const SCase cases[] = {
        {"cockpit then three cars", "#Cockpit\n500\n2500\n1000\n#Car\n30\n1\n25\n2\n20\n", 20,
         {{0.5f, 11, 2.5f}, {0, 0, 2.5f}, {-0.5f, -11, -2.5f}}},
        {"#Cab is the same section", "#Cab\n500\n2500\n1000\n#Car\n30\n1\n25\n0\n20\n", 20, {{0.5f, 11, 2.5f}}},
        {"cars before the cockpit get cab values 0", "#Car\n30\n2\n25\n0\n16\n#Cockpit\n500\n2500\n1000\n", 16,
         {{0, 8, 0}, {0, -8, 0}}},
        // Without a length the cars keep 0; the car update guards the frame.
        {"no length", "#Car\n30\n2\n25\n0\n", 0, {{0, 0, 0}, {0, 0, 0}}},
        {"no cars", "#Car\n30\n0\n25\n0\n20\n", 20, {}},
        {"negative counts make no cars", "#Car\n30\n-5\n25\n2\n20\n", 20, {}},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        train = std::make_unique<CTrain>("test");
        Write("Train.dat", row.file);
        ASSERT_TRUE(Load());
        // Must stop the test on a mismatch, because the loop below indexes the expected drivers by
        // car number.
        ASSERT_EQ(train->GetCarCount(), int(row.drivers.size()));
        for (int i = 0; i < train->GetCarCount(); ++i)
        {
            SCOPED_TRACE(i);
            const CTrainCar& car = *train->GetCar(i);
            EXPECT_FLOAT_EQ(car.GetLength(), row.length);
            // Without other data both axles lie half a length from the centre, each given as a
            // positive distance: 10 m on a 20 m car.
            EXPECT_FLOAT_EQ(FrontAxle(car), row.length / 2);
            EXPECT_FLOAT_EQ(RearAxle(car), row.length / 2);
            EXPECT_FLOAT_EQ(car.GetDriverPosition().x, row.drivers[i].x);
            EXPECT_FLOAT_EQ(car.GetDriverPosition().y, row.drivers[i].y);
            EXPECT_FLOAT_EQ(car.GetDriverPosition().z, row.drivers[i].z);
        }
        EXPECT_TRUE(LoggedMessages().empty());
    }
}

TEST_F(BveTrainFolderTest, ImpossibleCarCountsMakeNoCars)
{
    const char* files[] = {
        "#Car\n30\n2147483647\n25\n2147483647\n20\n",  // the sum passes the int32 range
        "#Car\n30\n100000\n25\n0\n20\n",
    };
    for (const char* file : files)
    {
        SCOPED_TRACE(file);
        // Each file must give exactly one message, so the one from the previous round has to go
        // first.
        LogManager::Instance().Clear();
        train = std::make_unique<CTrain>("test");
        Write("Train.dat", file);
        ASSERT_TRUE(Load());
        EXPECT_EQ(train->GetCarCount(), 0);
        EXPECT_EQ(LoggedMessages(),
                  (std::vector<SLoggedMessage>{{Logged("train.dat"), 6, "Invalid car index."}}));
    }
}

TEST_F(BveTrainFolderTest, MotorTablesBecomeCurvesOfAThousandPoints)
{
    std::string p1 = "#Motor_P1\n";
    // A row's place sets its speed at 0.2 km/h a row, so ten silent rows put the next one at 10 x
    // 0.2 = 2 km/h.
    for (int r = 0; r < 10; ++r)
        p1 += "-1,0,0\n";
    p1 += "3,120,80\n";  // row 10: 2 km/h
    p1 += "-1,50,50\n";  // row 11: a negative index is silence
    p1 += "16,50,50\n";  // row 12: past the 16 motor sounds
    // P1 and P2 fill the same power table, and P2 must leave alone what P1 wrote: row 10 of sound
    // 3 is checked after both.
    const std::string p2 = "#Motor_P2\n0,10,20\n";  // row 0 of sound 0
    const std::string b1 = "#Motor_B1\n3,130,70\n";
    Write("Train.dat", p1 + p2 + b1 + "#Motor_B2\n3,140,60\n");
    ASSERT_TRUE(Load());

    // Table 0 is power and table 1 is brake. Sounds 0 to 15 get a full curve even when no row
    // names them, while higher indices stay empty. The asserts protect the indexing further down.
    for (int m = 0; m < CTrain::kSoundIndices; ++m)
    {
        SCOPED_TRACE(m);
        const int expected = m < 16 ? 1000 : 0;
        ASSERT_EQ(train->GetMotorCurve(0, m).GetCount(), expected);
        ASSERT_EQ(train->GetMotorCurve(1, m).GetCount(), expected);
    }
    // A row reads index, pitch, volume, the last two in hundredths: "3,120,80" gives sound 3 a
    // pitch of 1.2 and a volume of 0.8.
    const CTrain::SMotorPoint& point = train->GetMotorCurve(0, 3)[10];
    EXPECT_FLOAT_EQ(point.speed, 2.0f);
    EXPECT_FLOAT_EQ(point.volume, 0.8f);
    EXPECT_FLOAT_EQ(point.pitch, 1.2f);
    EXPECT_FLOAT_EQ(train->GetMotorCurve(0, 3)[999].speed, 199.8f);
    EXPECT_FLOAT_EQ(train->GetMotorCurve(0, 0)[0].pitch, 0.1f);
    EXPECT_FLOAT_EQ(train->GetMotorCurve(0, 0)[0].volume, 0.2f);
    // The second brake section writes the same table and wins.
    EXPECT_FLOAT_EQ(train->GetMotorCurve(1, 3)[0].pitch, 1.4f);
    EXPECT_FLOAT_EQ(train->GetMotorCurve(1, 3)[0].volume, 0.6f);
    for (int m = 0; m < 16; ++m)
    {
        SCOPED_TRACE(m);
        // Checked on all 16 sounds, since an index clamped to 0 or 15 instead of dropped would
        // leave 0.5 in one of those curves.
        for (int r : {11, 12})
        {
            EXPECT_EQ(train->GetMotorCurve(0, m)[r].volume, 0.0f);
            EXPECT_EQ(train->GetMotorCurve(0, m)[r].pitch, 0.0f);
        }
    }
}

TEST_F(BveTrainFolderTest, MotorTablesStopAtTheThousandthRow)
{
    // The number of values in the surplus row: 1 cuts it short after the index, 3 makes it whole.
    // Neither may write past the curve's end.
    for (int extra : {1, 3})
    {
        SCOPED_TRACE(extra);
        train = std::make_unique<CTrain>("test");
        std::string file = "#Motor_P1\n";
        for (int r = 0; r < 1000; ++r)
            file += "1,100,50\n";
        file += extra == 1 ? "2\n" : "2,100,100\n";  // a 1001st row, whole or cut
        Write("Train.dat", file);
        ASSERT_TRUE(Load());
        ASSERT_EQ(train->GetMotorCurve(0, 1).GetCount(), 1000);
        EXPECT_FLOAT_EQ(train->GetMotorCurve(0, 1)[999].volume, 0.5f);
        // Only the surplus row names sound 2, so any volume in this curve would come from it.
        for (const CTrain::SMotorPoint& point : train->GetMotorCurve(0, 2))
            EXPECT_EQ(point.volume, 0.0f);
    }
}

TEST_F(BveTrainFolderTest, MessagesCarryTheLineOfTheNextHeader)
{
    struct SCase
    {
        const char* name;
        const char* file;
        std::vector<SLoggedMessage> expected;  // file names added below
    };
    const SCase cases[] = {
        {"an older format identifier is a nameless section", "BVE1200000\n#Delay\n1\n#Handle\n0\n4\n4\n",
         {{"", 2, "Invalid class."}}},
        {"unknown section reported at the next header", "#Delay\n1\n#Speed\n1\n2\n#Handle\n0\n4\n",
         {{"", 6, "Invalid class."}}},
        {"unknown section reported at the end of the file", "#Delay\n1\n#Speed\n1\n", {{"", 4, "Invalid class."}}},
        {"unknown section without values says nothing", "#Speed\n#Delay\n1\n", {}},
        {"identifiers in upper case are dropped", "\xEF\xBB\xBFOPENBVE\n#Delay\n1\n", {}},
        {"ignored sections", "#Device\n1\n2\n#\n5\n", {}},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        LogManager::Instance().Clear();
        train = std::make_unique<CTrain>("test");
        Write("Train.dat", row.file);
        ASSERT_TRUE(Load());
        std::vector<SLoggedMessage> expected = row.expected;
        for (SLoggedMessage& m : expected)
            m.file = Logged("train.dat");
        EXPECT_EQ(LoggedMessages(), expected);
    }
}

TEST_F(BveTrainFolderTest, MissingTrainDatFailsAndReadsNothingElse)
{
    Write("Sound.cfg", "[Run]\n0 = run0.wav\n");
    Write("run0.wav", TinyWav());
    Write("Motor0.wav", TinyWav());
    EXPECT_FALSE(Load());
    EXPECT_EQ(LoggedMessages(), (std::vector<SLoggedMessage>{{Logged("train.dat"), 0, "File does not exist."}}));
    EXPECT_EQ(FilledSoundSlots(*train), 0);
    EXPECT_EQ(train->GetMotorCurve(0, 0).GetCount(), 0);
    EXPECT_FALSE(CBveTrainParser().Load(kFolder, nullptr));
}
