// The loading dialog from the bundle's "GUI\Loading.xml": the load in the
// tick that passes half a second, the fade over the next second and the
// hand-over to the in-game dialog.
#include "DialogTest.h"

#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/gui/VGUIManager.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "gui/GUIManager.h"
#include "ui/DialogControls.h"
#include "ui/LoadingDialog.h"
#include "ui/MenuSelection.h"

namespace {

class LoadingDialogTest : public DialogTest
{
protected:
    // A package whose one route file is missing: its load leaves a message
    // in the log, which shows when the load ran. withList = false: a package
    // with neither list.
    void OpenLoading(bool withList)
    {
        StartGame();
        const std::filesystem::path package = root / "Package.zip";
        if (withList)
            WriteZip(package, {{"routes.txt", "missing.csv\n"}});
        else
            WriteZip(package, {{"readme.txt", "no list"}});
        ASSERT_TRUE(Vision::File.AddFileSystem("map_package", package.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":map_package/"));
        MapInfoParser.LoadList();
        ASSERT_EQ(MapInfoParser.HasRoutes(), withList);
        SelectedScenarioFile = withList ? MapInfoParser.GetScenario(0)->file : String();
        SelectedTrainFile = String();
        LogManager::Instance().Clear();
        GUIManager::Instance().ShowDialog("GUI\\Loading.xml", Top());
        ASSERT_EQ(TopClass(), "LoadingDialog");
    }
    static bool Loaded() { return LogManager::Instance().GetFileCount() > 0; }
    static bool Replaced() { return TopClass() != "LoadingDialog"; }
};

TEST_F(LoadingDialogTest, LoadsAfterHalfASecondThenFadesAndOpensTheGame)
{
    OpenLoading(true);
    struct STick
    {
        float dt;
        bool loaded;    // the load has run by the end of this tick
        int alpha;      // of "LOADING_IMAGE"
        bool replaced;  // "GUI\Game.xml" was opened in its place
    };
    const STick ticks[] = {
        {0.3f, false, 255, false},
        {0.3f, true, 255, false},  // passes 0.5 s: the load, nothing else
        {0.5f, true, 128, false},  // 1.5 s: 255 - 127
        {0.5f, true, 0, false},    // exactly 2 s: 255 - 255, no change yet
        {0.01f, true, 0, true},
    };
    int n = 0;
    for (const STick& tick : ticks)
    {
        SCOPED_TRACE(++n);
        Tick(tick.dt);
        EXPECT_EQ(Loaded(), tick.loaded);
        ASSERT_EQ(Replaced(), tick.replaced);
        if (!tick.replaced)
        {
            EXPECT_EQ(Alpha("LOADING_IMAGE"), tick.alpha);
        }
    }
    if (Top())
    {
        EXPECT_EQ(Top()->GetFileName(), "GUI\\Game.xml");
    }
}

TEST_F(LoadingDialogTest, ALongFirstTickLoadsAndTheFadeBeginsInTheNext)
{
    OpenLoading(true);
    Tick(0.9f);
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(Alpha("LOADING_IMAGE"), 255);
    EXPECT_FLOAT_EQ(static_cast<LoadingDialog*>(Top())->GetTimer(), 1.0f);
    Tick(0.25f);
    EXPECT_EQ(Alpha("LOADING_IMAGE"), 192);  // 255 - 63
}

TEST_F(LoadingDialogTest, ThePackagesLoadingImageReplacesTheFilesOne)
{
    StartGame();
    VTextureObject* fileImage = VGUIManager::GlobalManager().LoadTexture("GUI\\loading.png");
    VTextureObject* packageImage = VGUIManager::GlobalManager().LoadTexture("GUI\\button.png");
    ASSERT_NE(packageImage, nullptr);
    GUIManager::Instance().ShowDialog("GUI\\Loading.xml", Top());
    VImageStates* states = ImageStatesOf(Control("LOADING_IMAGE"));
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->GetState(VWS_NORMAL).texture, fileImage);
    GUIManager::Instance().SetLoadingImage(packageImage);
    GUIManager::Instance().ShowDialog("GUI\\Loading.xml", Top());
    states = ImageStatesOf(Control("LOADING_IMAGE"));
    ASSERT_NE(states, nullptr);
    for (int i = 0; i < VWS_STATE_COUNT; ++i)
        EXPECT_EQ(states->GetState(static_cast<VWindowState>(i)).texture, packageImage) << i;
}

TEST_F(LoadingDialogTest, APackageWithNeitherListLoadsNothingAndStillGoesOn)
{
    OpenLoading(false);
    Tick(0.6f);
    EXPECT_FALSE(Loaded());
    Tick(1.1f);
    EXPECT_FALSE(Loaded());
    EXPECT_TRUE(Replaced());
}

}  // namespace
