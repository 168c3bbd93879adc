// Published third-party train folders, read with their car objects: the
// cars, notches and sounds they give, and a log that holds only what these
// files really lack or get wrong (run and flange indices past 7, files they
// name that are absent).
#include "BveTrainTestSupport.h"
#include "TrainProbe.h"

#include <cstdio>
#include <map>

namespace {

const std::string kRealData = RAILUX_REALDATA_DIR;

class BveTrainRealDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::is_directory(kRealData + "/metropolis") || !std::filesystem::is_directory(kRealData + "/mtr-m"))
            GTEST_SKIP() << "no real data at " << kRealData;
        ResetWorld();
        ASSERT_TRUE(Vision::File.AddFileSystem("bvetrain_real", kRealData.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":bvetrain_real"));
        VFmodManager::GlobalManager().InitSilent();
        mounted = true;
    }

    void TearDown() override
    {
        if (!mounted)
            return;
        train.reset();
        ResetWorld();
    }

    // The messages filed under the train folder's own three files; every
    // other message must come from a car object and, when it says a file
    // does not exist, name a file that really is absent.
    std::vector<SLoggedMessage> FolderMessages(const std::string& folder)
    {
        std::vector<SLoggedMessage> own;
        std::map<std::string, int> tally;  // object messages by text, printed
        for (const SLoggedMessage& m : LoggedMessages())
        {
            if (m.file.rfind(folder + "\\", 0) == 0 && m.file.find_first_of("\\/", folder.size() + 1) == std::string::npos)
            {
                own.push_back(m);
                continue;
            }
            ++tally[m.text];
            // What the object reader reports of commands and files it cannot use.
            EXPECT_TRUE(m.text == "File does not exist." || m.text == "Syntax error." || m.text == "Invalid function." ||
                        m.text == "Invalid face index." || m.text == "Invalid vertex index.")
                << m;
            if (m.text == "File does not exist.")
            {
                EXPECT_FALSE(Vision::File.Exists(m.file.c_str())) << m;
            }
        }
        for (const auto& [text, count] : tally)
            std::printf("%s: %d x %s\n", folder.c_str(), count, text.c_str());
        return own;
    }

    bool mounted = false;
    std::unique_ptr<CTrain> train = std::make_unique<CTrain>("test");
};

void ExpectDriver(const CTrainCar& car, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(car.GetDriverPosition().x, x);
    EXPECT_FLOAT_EQ(car.GetDriverPosition().y, y);
    EXPECT_FLOAT_EQ(car.GetDriverPosition().z, z);
}

}  // namespace

TEST_F(BveTrainRealDataTest, MetropolisSixCarsWithBodiesAndSounds)
{
    const std::string folder = "metropolis\\alstom-metropolis-c751a";
    ASSERT_TRUE(CBveTrainParser().Load(folder.c_str(), train.get()));

    EXPECT_EQ(train->GetPowerNotchCount(), 8);
    EXPECT_EQ(train->GetMaxBrakeNotch(), 9);
    EXPECT_FLOAT_EQ(train->GetMaxDeceleration(), 4.2f);
    EXPECT_FLOAT_EQ(train->GetNotchAcceleration(0).a0, 0.495f);
    EXPECT_FLOAT_EQ(train->GetNotchAcceleration(7).a1, 3.2f);
    EXPECT_FLOAT_EQ(train->GetPowerJerkUp(), 18.0f);  // 500 x 0.036
    EXPECT_FLOAT_EQ(train->GetAirBrakeSpeed(), 10.0f);
    EXPECT_FLOAT_EQ(train->GetCylinderEmergencyMax(), 600.0f);

    // Six 23 m motor cars from Train.dat; Extensions.cfg corrects lengths and axles.
    ASSERT_EQ(train->GetCarCount(), 6);
    const float lengths[] = {23.65f, 22.8f, 22.8f, 22.8f, 22.8f, 23.65f};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        const CTrainCar& car = *train->GetCar(i);
        EXPECT_FLOAT_EQ(car.GetLength(), lengths[i]);
        EXPECT_FLOAT_EQ(FrontAxle(car), 9.0f);
        EXPECT_FLOAT_EQ(RearAxle(car), 9.0f);
        ASSERT_EQ(car.GetBodyCount(), 1);
        EXPECT_TRUE(BodyIs(car, 0, folder + "\\../alstom-metropolis-content/extensions/exterior/" +
                                       std::to_string(i) + ".animated"));
    }
    // Cab 1000, 2350, -500 mm on 23 m cars: 11 m ahead of the first car's centre.
    ExpectDriver(*train->GetCar(0), 1.0f, 11.0f, 2.35f);
    ExpectDriver(*train->GetCar(3), 0.0f, 0.0f, 2.35f);
    ExpectDriver(*train->GetCar(5), -1.0f, -11.0f, -2.35f);

    // The caches key on the text of the path, so the probes write it as the files do.
    const std::string sound = folder + "\\../alstom-metropolis-content/sound/";
    for (int m = 0; m < 6; ++m)
        EXPECT_TRUE(SlotHolds(*train, CTrain::Motor, m, sound + "motor/" + std::to_string(m) + ".wav")) << m;
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_TRUE(SlotHolds(*train, CTrain::Run, i, sound + "run/underground.wav")) << i;
        EXPECT_TRUE(SlotHolds(*train, CTrain::Flange, i, sound + "flange/flange.wav")) << i;
    }
    EXPECT_TRUE(SlotHolds(*train, CTrain::SwitchSound, 0, sound + "switch/point.wav"));
    EXPECT_TRUE(SlotHolds(*train, CTrain::Klaxon, 0, sound + "horn/primary.wav"));
    EXPECT_EQ(train->GetSound(CTrain::Klaxon, 2), nullptr);  // music.wav is absent
    EXPECT_TRUE(SlotHolds(*train, CTrain::DoorLeftOpen, 0, sound + "door/open.wav"));
    EXPECT_TRUE(SlotHolds(*train, CTrain::DoorRightClose, 0, sound + "door/close.wav"));
    EXPECT_TRUE(SlotHolds(*train, CTrain::Noise, 0, sound + "blower/loop.wav"));
    EXPECT_EQ(FilledSoundSlots(*train), 6 + 8 + 8 + 1 + 1 + 4 + 1);

    // The motor tables give motor sound 1 its pitch of 1.0 and volume 1.28 from 0 km/h.
    EXPECT_FLOAT_EQ(train->GetMotorCurve(0, 1)[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(train->GetMotorCurve(0, 1)[0].volume, 1.28f);

    const std::string cfg = folder + "\\sound.cfg";
    EXPECT_EQ(FolderMessages(folder), (std::vector<SLoggedMessage>{{cfg, 31, "Invalid sound index."},
                                                                   {cfg, 32, "Invalid sound index."},
                                                                   {cfg, 43, "Invalid sound index."},
                                                                   {cfg, 44, "Invalid sound index."}}));
}

TEST_F(BveTrainRealDataTest, MtrEightCarsAndTheSoundsThatArePresent)
{
    const std::string folder = "mtr-m";
    ASSERT_TRUE(CBveTrainParser().Load(folder.c_str(), train.get()));

    EXPECT_EQ(train->GetPowerNotchCount(), 3);
    EXPECT_EQ(train->GetMaxBrakeNotch(), 4);
    EXPECT_FLOAT_EQ(train->GetNotchAcceleration(2).v2, 30.0f);
    EXPECT_FLOAT_EQ(train->GetNotchAcceleration(3).a0, 0.0f);  // three rows given
    EXPECT_FLOAT_EQ(train->GetPowerDelayUp(), 1.75f);
    EXPECT_FLOAT_EQ(train->GetCylinderServiceMax(), 280.0f);

    // Six motor and two trailer cars of 25 m, no Extensions.cfg: no bodies.
    ASSERT_EQ(train->GetCarCount(), 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ(train->GetCar(i)->GetLength(), 25.0f);
        EXPECT_EQ(train->GetCar(i)->GetBodyCount(), 0);
    }
    // "#CAB" 1050, 2250, -1000 mm: 11.5 m ahead of the first car's centre.
    ExpectDriver(*train->GetCar(0), 1.05f, 11.5f, 2.25f);
    ExpectDriver(*train->GetCar(7), -1.05f, -11.5f, -2.25f);

    // Only 7 of the wave files it names are here; names match in any letter case.
    EXPECT_TRUE(SlotHolds(*train, CTrain::Run, 0, "mtr-m\\tik_tunnel.wav"));
    EXPECT_TRUE(SlotHolds(*train, CTrain::Flange, 0, "mtr-m\\flange0.wav"));
    EXPECT_TRUE(SlotHolds(*train, CTrain::SwitchSound, 0, "mtr-m\\point.wav"));
    EXPECT_TRUE(SlotHolds(*train, CTrain::AirBrakeReleaseFull, 0, "mtr-m\\brk-out.wav"));
    EXPECT_TRUE(SlotHolds(*train, CTrain::DoorLeftOpen, 0, "mtr-m\\dooropnr.wav"));
    EXPECT_TRUE(SlotHolds(*train, CTrain::DoorRightOpen, 0, "mtr-m\\dooropnr.wav"));
    EXPECT_TRUE(SlotHolds(*train, CTrain::Lamp, 0, "mtr-m\\door_closed_lamp_on.wav"));
    EXPECT_TRUE(SlotHolds(*train, CTrain::Buzzer, 0, "mtr-m\\door_closed_lamp_on.wav"));
    EXPECT_EQ(FilledSoundSlots(*train), 8);

    EXPECT_EQ(FolderMessages(folder),
              (std::vector<SLoggedMessage>{{"mtr-m\\sound.cfg", 10, "Invalid sound index."}}));
}
