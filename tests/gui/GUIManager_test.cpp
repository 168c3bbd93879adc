// The GUI manager's frame update (gravity smoothing, the touch list) and its
// dialog changes.
#include "GuiTestSupport.h"
#include "support/WorldReset.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIManager.h"
#include "engine/input/VInputManager.h"
#include "gui/GUIManager.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace guitest;

namespace {

// The GUIManager, touch device and motion sensor are singletons that outlive a test, so both SetUp
// and TearDown put the two devices back to rest.
class GUIManagerTest : public testing::Test
{
protected:
    // The world reset has run Init and LoadLanguage.
    void SetUp() override
    {
        Touch().ReleaseAll();
        VInputManager::GetMotion().SetAcceleration(hkvVec3());
        // LoadLanguage empties the manager's touch list. The fingers are lifted first, so the next
        // Update finds nothing to add.
        gui.LoadLanguage();
    }
    void TearDown() override
    {
        Touch().ReleaseAll();
        VInputManager::GetMotion().SetAcceleration(hkvVec3());
    }

    static IVMultiTouchInput& Touch() { return VInputManager::GetMultiTouch(); }

    // The slots of the touch list, in order.
    std::vector<int> Slots() const
    {
        std::vector<int> slots;
        for (int i = 0; i < gui.GetTouchCount(); ++i)
            slots.push_back(gui.GetTouch(i)->id);
        return slots;
    }

    // Members are built in this order: the world is reset before the manager is fetched, and both
    // come before SetUp.
    FreshWorld world;
    GUIManager& gui = GUIManager::Instance();
};

TEST_F(GUIManagerTest, GravityFollowsTheSensorAtTwicePerSecond)
{
    VInputManager::GetMotion().SetAcceleration(hkvVec3(0, 0, -1));
    // The sensor's z of -1 counts as gravity +1. One step closes 2 * 1/60 = 1/30 of the gap, here
    // from 0 to 1.
    gui.Update(1.0f / 60.0f);
    EXPECT_NEAR(gui.GetGravity().z, 1.0f / 30.0f, 1e-6f);
    EXPECT_EQ(gui.GetGravity().x, 0.0f);
    // Starts at 1 because the update above is the first of the 60. The tolerance below is tight
    // enough to tell the stepwise 0.869 from the smooth curve's 1 - e^-2 = 0.865.
    for (int i = 1; i < 60; ++i)
        gui.Update(1.0f / 60.0f);
    // 1 - (1 - 1/30)^60
    EXPECT_NEAR(gui.GetGravity().z, 0.869f, 1e-3f);
}

TEST_F(GUIManagerTest, TouchesAreTrackedInTheOrderFirstSeen)
{
    Touch().Press(0, 10, 10);  // A
    Touch().Press(1, 20, 20);  // B
    Touch().Press(2, 30, 30);  // C
    // A step of zero seconds still refreshes the touch list, so the touch tests leave gravity out
    // of play.
    gui.Update(0.0f);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2}));

    Touch().Release(1);
    Touch().Move(2, 35, 36);
    gui.Update(0.0f);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 2}));
    // The argument is a place in the list, not a device slot: with B gone, C (slot 2) has moved up
    // from place 2 to place 1 and kept its record.
    const GUIManager::STouch* c = gui.GetTouch(1);
    // The previous position is the one at the last Update, the start stays where the finger was
    // first seen.
    EXPECT_EQ(c->prevX, 30.0f);
    EXPECT_EQ(c->curX, 35.0f);
    EXPECT_EQ(c->curY, 36.0f);
    EXPECT_EQ(c->startX, 30.0f);

    // D comes while the player's handles stand at power 2, brake 1.
    CTrain* train = TrainManager::Instance().CreateTrain("Player");
    train->SetPowerNotchCount(4);
    train->SetBrakeNotchCount(7);
    train->ChangePowerNotch(2);
    train->ChangeBrakeNotch(1);
    TrainManager::Instance().SetPlayerTrain(train);
    // D reuses B's slot 1 but is listed last, since the order is that of first sight and not of
    // slot numbers.
    Touch().Press(1, 40, 41);
    gui.Update(0.0f);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 2, 1}));
    const GUIManager::STouch* d = gui.GetTouch(2);
    EXPECT_EQ(d->startX, 40.0f);
    EXPECT_EQ(d->startY, 41.0f);
    // A new touch has equal start, previous and current positions, so it shows no movement in its
    // first update.
    EXPECT_EQ(d->prevX, 40.0f);
    EXPECT_EQ(d->curY, 41.0f);
    EXPECT_EQ(d->powerAtStart, 2);
    EXPECT_EQ(d->brakeAtStart, 1);
    // A was first seen without a train.
    EXPECT_EQ(gui.GetTouch(0)->powerAtStart, 0);
    EXPECT_EQ(gui.GetTouch(0)->brakeAtStart, 0);
}

TEST_F(GUIManagerTest, AFingerHeldAcrossLoadLanguageIsANewTouchAtTheNextUpdate)
{
    Touch().Press(0, 100, 100);
    gui.Update(0.0f);
    ASSERT_EQ(gui.GetTouchCount(), 1);
    // Only the manager's list is cleared; the device still holds the finger down, which is why the
    // next Update picks it up again with a start of (150, 160) instead of (100, 100).
    gui.LoadLanguage();
    EXPECT_EQ(gui.GetTouchCount(), 0);
    Touch().Move(0, 150, 160);
    gui.Update(0.0f);
    ASSERT_EQ(gui.GetTouchCount(), 1);
    EXPECT_EQ(gui.GetTouch(0)->startX, 150.0f);
    EXPECT_EQ(gui.GetTouch(0)->startY, 160.0f);
}

TEST_F(GUIManagerTest, GetTouchOutsideTheListIsNull)
{
    // Slot 3 makes the difference between slot and place visible: the only valid index is 0.
    Touch().Press(3, 1, 2);
    gui.Update(0.0f);
    ASSERT_EQ(gui.GetTouchCount(), 1);
    for (int i : {-1, 1, 2, 1000, -1000})
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(gui.GetTouch(i), nullptr);
    }
    EXPECT_NE(gui.GetTouch(0), nullptr);
}

TEST_F(GUIManagerTest, SlotsOutsideTheDeviceAreNeverTracked)
{
    const int max = Touch().GetMaxTouchPoints();
    // Valid slots run from 0 to max - 1, so max itself is the first one past the end.
    for (int slot : {-1, max, max + 5})
    {
        SCOPED_TRACE(slot);
        Touch().Press(slot, 5, 5);
        EXPECT_FALSE(Touch().IsTouchActive(slot));
        EXPECT_EQ(Touch().GetTouchValue(slot, CT_TOUCH_ABS_X), 0.0f);
        Touch().Release(slot);
    }
    gui.Update(0.0f);
    EXPECT_EQ(gui.GetTouchCount(), 0);
}

TEST_F(GUIManagerTest, ShowDialogClosesTheCurrentOneOnlyOnceTheNextIsBuilt)
{
    GuiFiles files;
    files.Write("GUI\\Plain.xml", DialogXml("VDialog", ""));
    // Cut off inside a tag, so the file is found but cannot be parsed; Missing.xml below is never
    // written at all.
    files.Write("GUI\\Broken.xml", "<dialog class=\"VDialog\"><control");
    VGUIMainContext* context = gui.GetContext();
    ASSERT_NE(context, nullptr);
    // Start from zero open dialogs, or the counts below would include one left open by the
    // start-up.
    context->CloseAllDialogs();

    VDialog* first = gui.ShowDialog("GUI\\Plain.xml", nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(context->GetOpenDialogCount(), 1);
    // The second argument is the dialog to be replaced. The count stays at 1 because the first one
    // is closed, so its pointer is not used again.
    VDialog* second = gui.ShowDialog("GUI\\Plain.xml", first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(context->GetOpenDialogCount(), 1);
    EXPECT_EQ(context->GetOpenDialog(0), second);
    EXPECT_EQ(gui.GetFailedDialogFile(), nullptr);

    for (const char* file : {"GUI\\Missing.xml", "GUI\\Broken.xml"})
    {
        SCOPED_TRACE(file);
        testing::internal::CaptureStderr();
        EXPECT_EQ(gui.ShowDialog(file, second), nullptr);
        // Ends the capture before the ASSERT below can leave the test; gtest allows one stderr
        // capture at a time.
        const std::string output = testing::internal::GetCapturedStderr();
        ASSERT_EQ(context->GetOpenDialogCount(), 1);
        EXPECT_EQ(context->GetOpenDialog(0), second);
        EXPECT_NE(output.find(std::string("GUI file '") + file + "'"), std::string::npos) << output;
        EXPECT_NE(output.find(std::string("GUI: '") + file + "' cannot be shown; 'GUI\\Plain.xml' stays open"),
                  std::string::npos)
            << output;
        EXPECT_STREQ(gui.GetFailedDialogFile(), file);
    }

    // The same change asked again is refused without a word; another file,
    // or the same file from another dialog, is tried.
    testing::internal::CaptureStderr();
    EXPECT_EQ(gui.ShowDialog("GUI\\Broken.xml", second), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    // Broken.xml failed last with second as the current dialog. With null instead, the request
    // differs, so it is tried and reported again, this time without a dialog that stays open.
    EXPECT_EQ(gui.ShowDialog("GUI\\Broken.xml", nullptr), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("GUI: 'GUI\\Broken.xml' cannot be shown\n"),
              std::string::npos);

    // A change that works forgets the failure.
    VDialog* third = gui.ShowDialog("GUI\\Plain.xml", second);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(context->GetOpenDialogCount(), 1);
    EXPECT_EQ(gui.GetFailedDialogFile(), nullptr);
    context->Tick(0.0f);
}

// Init's result: both start-up files read and the launch dialog open.
TEST_F(GUIManagerTest, InitFailsWhenTheLaunchDialogCannotBeShown)
{
    GuiFiles files;
    struct SRow
    {
        const char* launch;  // the content of "GUI\Launch.xml"; null (first) for none
        bool started;
    };
    // The row without a file must come first, as a written file remains for the later rows. The
    // failing rows after the successful one also show that a failed Init leaves no earlier launch
    // dialog open.
    const SRow rows[] = {
        {nullptr, false},
        {"<dialog class=\"VDialog\"/>", true},
        {"<dialog class=\"VDialog\"", false},
        {"<dialog class=\"NoSuchDialog\"/>", false},
        {"<resources/>", false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.launch ? row.launch : "no file");
        if (row.launch)
            files.Write("GUI\\Launch.xml", row.launch);
        testing::internal::CaptureStderr();
        EXPECT_EQ(gui.Init(), row.started);
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_EQ(gui.GetContext()->GetOpenDialogCount(), row.started ? 1 : 0);
        // Compares both ways: the file is named on stderr exactly when Init fails.
        EXPECT_EQ(output.find("GUI\\Launch.xml") != std::string::npos, !row.started) << output;
    }
}

TEST_F(GUIManagerTest, TheScreenIsTheContextsClientRectangle)
{
    VGUIManager::GlobalManager().SetScreenSize(2048, 1536);
    EXPECT_EQ(gui.GetScreenWidth(), 2048.0f);
    EXPECT_EQ(gui.GetScreenHeight(), 1536.0f);
    // A second size shows that the getters follow the change and don't keep the first answer.
    VGUIManager::GlobalManager().SetScreenSize(1920, 1080);
    EXPECT_EQ(gui.GetScreenWidth(), 1920.0f);
}

}  // namespace
