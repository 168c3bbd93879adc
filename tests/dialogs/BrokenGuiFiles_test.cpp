// GUI files of the bundle damaged one at a time: a broken launch file fails
// the start, and a dialog change to a broken file, asked by the dialog on
// screen, leaves that dialog open and reports the file once, however often
// the dialog asks again.
#include "DialogTest.h"

#include "engine/file/VFileAccessManager.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "gui/GUIManager.h"
#include "ui/MenuSelection.h"

#include <fstream>
#include <ostream>

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s

// Occurrences of text in output.
int Count(const std::string& output, const std::string& text)
{
    int count = 0;
    for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
        ++count;
    return count;
}

class BrokenGuiFilesTest : public DialogTest
{
protected:
    // Cuts a GUI file of the test's bundle in the middle of its first
    // element, so that it is no longer well-formed XML.
    void Break(const char* name) const
    {
        const std::filesystem::path file = bundle / kEngineData / "GUI" / name;
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::size_t cut = text.find("<dialog");
        ASSERT_NE(cut, std::string::npos) << name;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text.substr(0, cut + 20);
    }
};

TEST_F(BrokenGuiFilesTest, ABrokenLaunchFileFailsTheStartAndNamesTheFile)
{
    Break("Launch.xml");
    testing::internal::CaptureStderr();
    const bool started = MountBundle(1920, 1080);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(started);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_NE(output.find("GUI file 'GUI\\Launch.xml': not well-formed XML"), std::string::npos) << output;
    EXPECT_STREQ(GUIManager::Instance().GetFailedDialogFile(), "GUI\\Launch.xml");
}

class BrokenChangeTest;

// One dialog change of the game, from the dialog that asks for it to a file
// that is broken.
struct SChange
{
    const char* name;
    const char* broken;                // the file the change opens
    void (BrokenChangeTest::*reach)(); // from the start to the change, asked more than once
    const char* stays;                 // the class of the dialog left open
};

void PrintTo(const SChange& change, std::ostream* out) { *out << change.name; }

class BrokenChangeTest : public BrokenGuiFilesTest, public testing::WithParamInterface<SChange>
{
public:
    // With a settings file the launch dialog opens the menu after the
    // logos, and asks again at every frame after.
    void AfterTheLogos()
    {
        WriteSettings(0, 1, 400.0f);
        TickFor(10.0f, kFrame);
    }
    // Without one it asks for the language; each tap on a language asks anew.
    void OnTheLanguagePanel()
    {
        TickFor(8.0f, kFrame);
        Click("LANGUAGE_BUTTON_ENG");
        Click("LANGUAGE_BUTTON_GER");
    }
    // The menu departs with a package's scenario and train, twice.
    void FromTheMenu()
    {
        WriteZip(Documents() / "Pack.zip",
                 {{"scenarios.txt", "#List { #Scenario { Name = One; File = one.txt; } #Train { Name = T; File = t.txt; } }"}});
        GUIManager::Instance().ShowDialog("GUI\\Menu.xml", Top());
        Click("MAIN_BUTTON_START");
        List("START-MAP_LIST")->SelectItem(0);
        Click("START-MAP_BUTTON_NEXT");
        Click("START-TRACK_BUTTON_NEXT");
        Click("START-TRACK_BUTTON_NEXT");
    }
    // The loading dialog loads, fades and opens the game, asking at every
    // frame after.
    void FromTheLoadingScreen()
    {
        const std::filesystem::path package = root / "Package.zip";
        WriteZip(package, {{"routes.txt", "missing.csv\n"}});
        ASSERT_TRUE(Vision::File.AddFileSystem("map_package", package.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":map_package/"));
        MapInfoParser.LoadList();
        ASSERT_TRUE(MapInfoParser.HasRoutes());
        SelectedScenarioFile = MapInfoParser.GetScenario(0)->file;
        SelectedTrainFile = String();
        ASSERT_NE(GUIManager::Instance().ShowDialog("GUI\\Loading.xml", Top()), nullptr);
        TickFor(4.0f, kFrame);
    }
};

TEST_P(BrokenChangeTest, TheDialogOnScreenStaysAndTheFileIsReportedOnce)
{
    const SChange& change = GetParam();
    Break(change.broken);
    StartGame();
    testing::internal::CaptureStderr();
    (this->*change.reach)();
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TopClass(), change.stays);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(GUIManager::Instance().GetContext()->GetOpenDialogCount(), 1);
    const std::string file = std::string("GUI\\") + change.broken;
    EXPECT_EQ(Count(output, "GUI file '" + file + "': not well-formed XML"), 1) << output;
    EXPECT_EQ(Count(output, "GUI: '" + file + "' cannot be shown; '" + Top()->GetFileName() + "' stays open"), 1)
        << output;
    EXPECT_EQ(GUIManager::Instance().GetFailedDialogFile(), file);
    // The dialog left open still runs.
    Tick(kFrame);
    EXPECT_EQ(TopClass(), change.stays);
}

const SChange kChanges[] = {
    {"LaunchToMenuAfterTheLogos", "Menu.xml", &BrokenChangeTest::AfterTheLogos, "LaunchDialog"},
    {"LaunchToMenuOnALanguage", "Menu.xml", &BrokenChangeTest::OnTheLanguagePanel, "LaunchDialog"},
    {"MenuToLoading", "Loading.xml", &BrokenChangeTest::FromTheMenu, "MenuDialog"},
    {"LoadingToGame", "Game.xml", &BrokenChangeTest::FromTheLoadingScreen, "LoadingDialog"},
};

INSTANTIATE_TEST_SUITE_P(Changes, BrokenChangeTest, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<SChange>& info) { return std::string(info.param.name); });

}  // namespace
