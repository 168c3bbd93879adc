// "Extensions.cfg": bodies of the cars, corrected lengths and axles, car and
// coupler headers in any letter case, and the messages with their lines.
#include "BveTrainTestSupport.h"
#include "TrainProbe.h"

namespace {

// Loads a train whose cars come from "Train.dat" and checks how "Extensions.cfg" changes them
// afterwards. A table pairs each small file with the state of one car and the exact messages; a
// faulty line is reported and skipped while the load still succeeds. The remaining tests check
// what a length correction leaves alone, a folder without the file, and the sharing of one object
// among cars.
struct SCarState
{
    float length;                     // m
    float frontAxle;                  // m
    float rearAxle;                   // m
    std::vector<std::string> bodies;  // object files, lower-cased, in the train folder
};

// When a row names a car or coupler that does not exist, it checks car 0 instead, which must still
// have its 20 m length, 10 m axles and no bodies.
struct SExtensionsCase
{
    const char* name;
    const char* file;                    // Extensions.cfg on a train of four 20 m cars
    int car;                             // the car checked
    SCarState expected;
    std::vector<SLoggedMessage> messages;  // a file of the folder; empty for Extensions.cfg
};

// Car and coupler numbers both run from 0 to 3 on this train, so 4 is the first one refused. Axles
// are given as rear, front positions from the centre and kept as distances: "-7, 9" becomes front
// 9 and rear 7. A length alone does not move them: 15 m still leaves 10 and 10. Messages carry the
// line of the faulty key itself, with headers and comment lines counted.
const SExtensionsCase kExtensionsCases[] = {
    {"exterior bodies", "[Exterior]\n0 = body.csv, pantograph.csv\n", 0, {20, 10, 10, {"body.csv", "pantograph.csv"}},
     {}},
    {"exterior of a car the train lacks", "[Exterior]\n4 = body.csv\n", 0, {20, 10, 10, {}},
     {{"", 2, "Invalid car index."}}},
    // The object reader reports the missing file and gives an object without meshes.
    {"exterior file that is missing", "[Exterior]\n1 = absent.csv\n", 1, {20, 10, 10, {"absent.csv"}},
     {{"absent.csv", 0, "File does not exist."}}},
    {"car object, length and axles", "[Car1]\nObject = body.csv\nLength = 18.5\nAxles = -8.5, 8.5\n", 1,
     {18.5f, 8.5f, 8.5f, {"body.csv"}}, {}},
    {"axles front then rear from rear, front", "[Car2]\nAxles = -7, 9\n", 2, {20, 9, 7, {}}, {}},
    // Zero axles are kept; the car update guards the frame.
    {"zero axles", "[Car0]\nAxles = 0, 0\n", 0, {20, 0, 0, {}}, {}},
    {"car header in lower case", "[car3]\nLength = 15\n", 3, {15, 10, 10, {}}, {}},
    {"car header in capitals", "[CAR3]\nLength = 15\n", 3, {15, 10, 10, {}}, {}},
    {"reversed is accepted", "[Car0]\nReversed = True\n", 0, {20, 10, 10, {}}, {}},
    {"unknown car key", "[Car0]\nWidth = 3\n", 0, {20, 10, 10, {}}, {{"", 2, "Invalid function."}}},
    {"a car the train lacks", "[Car7]\nLength = 5\nAxles = 1, 1\n", 0, {20, 10, 10, {}},
     {{"", 2, "Invalid car index."}, {"", 3, "Invalid car index."}}},
    {"coupler distances", "[Coupler3]\nDistances = 0.5, 0.5\n", 0, {20, 10, 10, {}}, {}},
    {"coupler header in lower case", "[coupler0]\nDistances = 0.5, 0.5\n", 0, {20, 10, 10, {}}, {}},
    {"coupler behind the last car", "[Coupler4]\nDistances = 0.5, 0.5\n", 0, {20, 10, 10, {}},
     {{"", 2, "Invalid car index."}}},
    {"unknown coupler key", "[Coupler0]\nLength = 1\n", 0, {20, 10, 10, {}}, {{"", 2, "Invalid function."}}},
    {"unknown header", "[Cab]\nObject = body.csv\n", 0, {20, 10, 10, {}}, {{"", 2, "Invalid class."}}},
    {"no header", "Object = body.csv\n", 0, {20, 10, 10, {}}, {{"", 1, "Invalid class."}}},
    {"a key without a value", "[Car0]\n; note\nReversed\n", 0, {20, 10, 10, {}}, {{"", 3, "Syntax error."}}},
    {"a value without a key", "[Car0]\n= body.csv\n", 0, {20, 10, 10, {}}, {{"", 2, "Syntax error."}}},
    {"keys in other letter case", "[Car0]\nOBJECT = body.csv\nlength = 12\n", 0, {12, 10, 10, {"body.csv"}}, {}},
};

}  // namespace

TEST_F(BveTrainFolderTest, ExtensionsCorrectCarsAndAttachBodies)
{
    // The cars and objects stay the same for all rows; only "Extensions.cfg" is rewritten inside
    // the loop.
    WriteCars(4);
    Write("body.csv", TinyCsv());
    Write("pantograph.csv", TinyCsv());
    for (const SExtensionsCase& row : kExtensionsCases)
    {
        SCOPED_TRACE(row.name);
        LogManager::Instance().Clear();
        train = std::make_unique<CTrain>("test");
        Write("Extensions.cfg", row.file);
        ASSERT_TRUE(Load());
        ASSERT_EQ(train->GetCarCount(), 4);
        const CTrainCar& car = *train->GetCar(row.car);
        EXPECT_FLOAT_EQ(car.GetLength(), row.expected.length);
        EXPECT_FLOAT_EQ(FrontAxle(car), row.expected.frontAxle);
        EXPECT_FLOAT_EQ(RearAxle(car), row.expected.rearAxle);
        // An object file that is missing still counts as a body, so the number is compared before
        // the paths, and a mismatch stops the test before the list is indexed.
        ASSERT_EQ(car.GetBodyCount(), int(row.expected.bodies.size()));
        for (int b = 0; b < car.GetBodyCount(); ++b)
            EXPECT_TRUE(BodyIs(car, b, Logged(row.expected.bodies[b].c_str())));
        std::vector<SLoggedMessage> messages = row.messages;
        // The table is constant and holds bare file names, so a copy gets the folder path in the
        // form the log uses.
        for (SLoggedMessage& m : messages)
            m.file = Logged(m.file.empty() ? "extensions.cfg" : m.file.c_str());
        EXPECT_EQ(LoggedMessages(), messages);
    }
}

// "Train.dat" places driver and axles from its own 20 m length, and the later correction to 10 m
// must not redo that: recalculated values would be 1 + 10 / 2 = 6 for the driver and 5 for the
// axle.
TEST_F(BveTrainFolderTest, ExtensionsLengthLeavesTheDriverPosition)
{
    Write("Train.dat", "#Cockpit\n0\n2000\n1000\n#Car\n0\n2\n0\n0\n20\n");
    Write("Extensions.cfg", "[Car0]\nLength = 10\n");
    ASSERT_TRUE(Load());
    EXPECT_FLOAT_EQ(train->GetCar(0)->GetLength(), 10.0f);
    EXPECT_FLOAT_EQ(train->GetCar(0)->GetDriverPosition().y, 11.0f);  // 1 m + 20 m / 2, as Train.dat gave
    EXPECT_FLOAT_EQ(FrontAxle(*train->GetCar(0)), 10.0f);
}

// Unlike "Train.dat", this file is optional: its absence neither fails the load nor leaves a
// message.
TEST_F(BveTrainFolderTest, WithoutExtensionsTheCarsHaveNoBodies)
{
    WriteCars(3);
    ASSERT_TRUE(Load());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(train->GetCar(i)->GetBodyCount(), 0);
    EXPECT_TRUE(LoggedMessages().empty());
}

// The three lines spell one file in three letter cases. They must lead to a single scene object,
// known by its lower-case path, that all three cars use.
TEST_F(BveTrainFolderTest, OneObjectFileIsReadOnceForManyCars)
{
    WriteCars(3);
    Write("Body.csv", TinyCsv());
    Write("Extensions.cfg", "[Exterior]\n0 = body.csv\n1 = BODY.CSV\n2 = Body.csv\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(SceneManager::Instance().GetObjectCount(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(BodyIs(*train->GetCar(i), 0, Logged("body.csv")));
}
