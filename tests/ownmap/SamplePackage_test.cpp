// The sample map package as the build zips it: its map file and every
// object and sound it names load without a single message.
#include "OwnMapTestSupport.h"

#include "formats/own/CMoxMapParser.h"
#include "world/Object.h"
#include "world/Sound.h"
#include "world/SoundInstance.h"

namespace {

const char kPackage[] = RAILUX_BUNDLE_DIR "/Data/Vision/Samples/Engine/Railux1.2/Maps/valley_line.zip";

class SamplePackageTest : public OwnFormatTest
{
protected:
    void SetUp() override
    {
        OwnFormatTest::SetUp();
        ASSERT_TRUE(Vision::File.AddFileSystem("map_package", kPackage)) << kPackage;
        Vision::File.AddSearchPath(":map_package/");
    }

    int Instances(const char* path)
    {
        CObject* object = SceneManager::Instance().LoadObject(String(path));
        return object ? object->GetInstanceCount() : -1;
    }
};

TEST_F(SamplePackageTest, MapLoadsWithoutMessages)
{
    Array<String> defines;
    defines.PushBack(String("SUMMER"));
    CMoxMapParser reader;
    ASSERT_TRUE(reader.Load("\\map.txt", defines));
    EXPECT_EQ(LoggedMessages(), std::vector<SLogged>{});

    CRail* main = RailManager::Instance().Find(String("Main"));
    CRail* down = RailManager::Instance().Find(String("Down"));
    ASSERT_NE(main, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(main->GetLastPosition(), 8000);
    EXPECT_EQ(down->GetFirstPosition(), 0);
    EXPECT_EQ(down->GetLastPosition(), 8000);
    // The down track lies 6.4 m to the right of the up track where it is straight.
    hkvVec3 a;
    hkvVec3 b;
    ASSERT_TRUE(main->GetPoint(int32_t(200), a));
    ASSERT_TRUE(down->GetPoint(int32_t(200), b));
    EXPECT_NEAR((b - a).getLength(), 6.4f, 1e-3f);
    // A line of about 8 km with its curves: the end lies off the straight line.
    ASSERT_TRUE(main->GetPoint(int32_t(8000), a));
    EXPECT_GT(std::abs(a.x), 1.0f);
    EXPECT_LT(a.getLength(), 8000.0f);

    EXPECT_EQ(Instances("\\objects\\platform.moxo"), 4);
    EXPECT_EQ(Instances("\\objects\\shelter.moxo"), 4);
    // 25 m of rail at 0, 25, ... 7975 m on both tracks; a pole every 50 m.
    EXPECT_EQ(Instances("\\objects\\rails.csv"), 2 * 320);
    EXPECT_EQ(Instances("\\objects\\pole.moxo"), 160);
    // Trees every 60 m whose 60 m reach fits the rail (0 to 7920: 133),
    // every 85 m below 4000 m (48) and again from 4300 m to 7915 m (43).
    EXPECT_EQ(Instances("\\objects\\tree.moxo"), 133 + 48 + 43);

    int sources = 0;
    for (int i = 0; i < SceneManager::Instance().GetSoundCount(); ++i)
    {
        CSound* sound = SceneManager::Instance().GetSound(i);
        EXPECT_EQ(sound->GetInstanceFlags() & 1, 1);
        sources += sound->GetFirstInstance()->GetSourceCount();
    }
    EXPECT_EQ(sources, 5);
}

}  // namespace
