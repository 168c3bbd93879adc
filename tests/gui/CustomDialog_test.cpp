// The dialog base: layout of the 1920 x 1080 files on other screens,
// localised texts by ID name, groups and slides; and the list's font.
#include "GuiTestSupport.h"
#include "support/WorldReset.h"

#include "engine/gui/VGUIManager.h"
#include "engine/gui/VImageControl.h"
#include "engine/gui/VPushButton.h"
#include "engine/gui/VTextLabel.h"
#include "gui/GUIManager.h"
#include "ui/CustomDialog.h"
#include "ui/CustomListCtrl.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace guitest;

namespace {

// A label class derived from the engine's: not an exact VTextLabel.
class DerivedLabel : public VTextLabel
{
    // The macro pair gives the class its own runtime type, so GetClassType differs from
    // VTextLabel's, and lets the dialog file create it by the name "DerivedLabel".
    V_DECLARE_DYNCREATE(DerivedLabel)
};
V_IMPLEMENT_DYNCREATE(DerivedLabel, VTextLabel)

std::string Control(const char* cls, const char* id, float x, float y, float w, float h, const char* extra = "")
{
    // The buffer limits one control line to 511 characters. snprintf cuts off anything longer,
    // which would lose the closing "/>" and leave broken XML, so keep extra short.
    char text[512];
    // Nine significant digits are enough to bring a float back unchanged from text. The band edge
    // test needs this: its centres must land exactly on the edge after the file is read.
    std::snprintf(text, sizeof text, "<control class=\"%s\" ID=\"%s\" x=\"%.9g\" y=\"%.9g\" width=\"%.9g\" height=\"%.9g\" %s/>\n",
                  cls, id, x, y, w, h, extra);
    return text;
}

// gtest builds a new fixture for each test, but the GUI manager, its texts and the screen size are
// global and outlive it. SetUp and TearDown therefore put back by hand what the members do not
// own.
class CustomDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The controls in the file are created by class name, so the class must be registered
        // before a test shows a dialog that names DerivedLabel.
        V_RUNTIME_CLASS(DerivedLabel).RegisterWithModule(VisionEnginePlugin::GetModule());
        GUIManager::Instance().ClearTexts();
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the dialog may still be open and be
        // laid out once more here. Without the reset the next test would start on this test's
        // screen.
        VGUIManager::GlobalManager().SetScreenSize(1920, 1080);
        GUIManager::Instance().ClearTexts();
    }

    // Writes a dialog file with the given controls and shows it on a screen of the given size. The
    // path is the same on each call, so a second call in one test replaces the first file.
    CustomDialog* Show(int width, int height, const std::string& controls)
    {
        // The size must be set before the dialog is shown, because the first layout and the font
        // scaling are worked out from it.
        VGUIManager::GlobalManager().SetScreenSize(width, height);
        files.Write("GUI\\Custom.xml", DialogXml("CustomDialog", controls));
        // The cast is unchecked and holds because the XML above names CustomDialog as the dialog's
        // class. A null result stays null, which is why the tests assert on it before they go on.
        return static_cast<CustomDialog*>(context->ShowDialog("GUI\\Custom.xml"));
    }
    // Looks a control up by the name written in its ID attribute. The tests use the result without
    // a null check, so pass only names that are in the dialog's file.
    static VWindowBase* Find(VDialog* dialog, const char* id)
    {
        return dialog->Items().FindItemById(VGUIManager::GetID(id));
    }

    FreshWorld world;  // first: resets before the others and after they left
    GuiFiles files;
    TestContext context;
};

// The centre of the scaled control picks the band. LAYOUT_LEFT has its centre at 213.3, below B,
// and stays at 100 * g = 142.22. LAYOUT_CENTRE moves by E: 1223.11 - 341.33 = 881.78. LAYOUT_RIGHT
// keeps its distance to the right edge: 2048 - (2730.67 - 2560) = 1877.33.
TEST_F(CustomDialogTest, ControlsAreScaledAndKeepToTheirEdge)
{
    struct Case
    {
        const char* id;
        float x, width;   // authored
        float expectX;    // on 2048 x 1536: g 1.4222, D 2730.67, B 491.52, E 341.33
    } cases[] = {
        {"LAYOUT_CENTRE", 860, 200, 881.78f},
        {"LAYOUT_RIGHT", 1800, 100, 1877.33f},
        {"LAYOUT_LEFT", 100, 100, 142.22f},
    };
    std::string controls;
    for (const Case& c : cases)
        controls += Control("VImageControl", c.id, c.x, 300, c.width, 50);
    CustomDialog* dialog = Show(2048, 1536, controls);
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        VWindowBase* control = Find(dialog, c.id);
        EXPECT_NEAR(control->GetPosition().x, c.expectX, 0.01f);
        // Height alone sets the scale, so y has no bands and no shift: 300 * 1.4222 = 426.67.
        EXPECT_NEAR(control->GetPosition().y, 426.67f, 0.01f);
        EXPECT_NEAR(control->GetSize().x, c.width * 1.42222f, 0.01f);
        EXPECT_NEAR(control->GetSize().y, 71.11f, 0.01f);
    }
}

TEST_F(CustomDialogTest, ACentreOnABandEdgeGoesToTheLeftBandOrTheMiddle)
{
    // At height 1080 (g = 1) on a screen 2400 wide: D = 1920, E = -240.
    const float B = 0.18f * 1920.0f;
    // B is 345.6 and this edge 1574.4. Each control is 200 wide, so an x of edge - 100 puts its
    // centre exactly on the edge, and edge - 99 one pixel past it.
    const float rightEdge = 1920.0f - B;
    CustomDialog* dialog = Show(2400, 1080,
                                Control("VImageControl", "EDGE_LEFT", B - 100.0f, 0, 200, 10) +
                                    Control("VImageControl", "EDGE_RIGHT", rightEdge - 100.0f, 0, 200, 10) +
                                    Control("VImageControl", "EDGE_PAST_RIGHT", rightEdge - 99.0f, 0, 200, 10));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(Find(dialog, "EDGE_LEFT")->GetPosition().x, B - 100.0f);               // left: stays
    EXPECT_FLOAT_EQ(Find(dialog, "EDGE_RIGHT")->GetPosition().x, rightEdge - 100.0f + 240); // centred
    // One pixel further right and the control belongs to the right band: it starts 1920 - 1475.4 =
    // 444.6 before the design's right edge and keeps that distance on the screen, at 1955.4.
    EXPECT_FLOAT_EQ(Find(dialog, "EDGE_PAST_RIGHT")->GetPosition().x, 2400 - (1920 - (rightEdge - 99.0f)));
}

// With g = 2/3 the scaled design is 1280 wide, just as the screen, so E is 0 and the three band
// rules give the same result, x * g.
TEST_F(CustomDialogTest, OnA16By9ScreenEveryBandOnlyScales)
{
    CustomDialog* dialog = Show(1280, 720,
                                Control("VImageControl", "BAND_LEFT", 30, 0, 60, 10) +
                                    Control("VImageControl", "BAND_MIDDLE", 900, 0, 60, 10) +
                                    Control("VImageControl", "BAND_RIGHT", 1800, 0, 60, 10));
    ASSERT_NE(dialog, nullptr);
    EXPECT_NEAR(Find(dialog, "BAND_LEFT")->GetPosition().x, 20.0f, 1e-3f);
    EXPECT_NEAR(Find(dialog, "BAND_MIDDLE")->GetPosition().x, 600.0f, 1e-3f);
    EXPECT_NEAR(Find(dialog, "BAND_RIGHT")->GetPosition().x, 1200.0f, 1e-3f);
}

TEST_F(CustomDialogTest, OnlyExactButtonsAndLabelsTakeTextsAndFontScale)
{
    GUIManager& gui = GUIManager::Instance();
    // The texts must be in the manager before Show, since they are put into the controls while the
    // dialog is being set up. TEXT_UNKNOWN gets none on purpose.
    gui.AddText(0, "TEXT_BUTTON", "Button text");
    gui.AddText(0, "TEXT_LABEL", "Label text");
    gui.AddText(0, "TEXT_DERIVED", "Derived text");
    const char* scaled = "text=\"file\" fontscale=\"1.5\"";
    CustomDialog* dialog = Show(1280, 720,
                                Control("VPushButton", "TEXT_BUTTON", 0, 0, 10, 10, scaled) +
                                    Control("VTextLabel", "TEXT_LABEL", 0, 0, 10, 10, scaled) +
                                    Control("DerivedLabel", "TEXT_DERIVED", 0, 0, 10, 10, scaled) +
                                    Control("VTextLabel", "TEXT_UNKNOWN", 0, 0, 10, 10, scaled));
    ASSERT_NE(dialog, nullptr);
    struct Case
    {
        const char* id;
        const char* text;
        float scaling;  // g = 2/3 times the file's 1.5, or untouched
    } cases[] = {
        {"TEXT_BUTTON", "Button text", 1.0f},
        {"TEXT_LABEL", "Label text", 1.0f},
        {"TEXT_DERIVED", "file", 1.5f},
        {"TEXT_UNKNOWN", "file", 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        VWindowBase* control = Find(dialog, c.id);
        EXPECT_STREQ(control->GetText(), c.text);
        // Only an exact button takes the first cast. The derived label goes through the VTextLabel
        // branch, which is valid for it as a base class.
        VTextStateSet& states = control->GetClassType() == &V_RUNTIME_CLASS(VPushButton)
                                    ? static_cast<VPushButton*>(control)->GetTextStates()
                                    : static_cast<VTextLabel*>(control)->GetTextStates();
        // Each window state holds its own text and scaling, so a change that reached only the
        // normal state would pass the GetText check above and fail here.
        for (int s = 0; s < VWS_STATE_COUNT; ++s)
        {
            EXPECT_NEAR(states.GetState(static_cast<VWindowState>(s)).fontScaling, c.scaling, 1e-6f);
            EXPECT_EQ(states.GetState(static_cast<VWindowState>(s)).text, c.text);
        }
    }
}

TEST_F(CustomDialogTest, RelocalizeChangesTheTextsButNotTheScale)
{
    GUIManager& gui = GUIManager::Instance();
    gui.AddText(0, "RELOC_LABEL", "First");
    CustomDialog* dialog =
        Show(1280, 720, Control("VTextLabel", "RELOC_LABEL", 0, 0, 10, 10, "text=\"file\" fontscale=\"1.5\""));
    ASSERT_NE(dialog, nullptr);
    auto* label = static_cast<VTextLabel*>(Find(dialog, "RELOC_LABEL"));
    EXPECT_STREQ(label->GetText(), "First");
    gui.ClearTexts();
    gui.AddText(0, "RELOC_LABEL", "Second");
    dialog->Relocalize();
    EXPECT_STREQ(label->GetText(), "Second");
    // Still 1.5 * 2/3. If Relocalize applied the screen factor again, this would be 0.667.
    EXPECT_NEAR(label->GetTextStates().GetState(VWS_DISABLED).fontScaling, 1.0f, 1e-6f);
    gui.ClearTexts();
    dialog->Relocalize();
    EXPECT_STREQ(label->GetText(), "Second");  // no text anywhere: the shown one stays
}

// The match is a plain prefix test on the ID name. STAR and MAI are shorter than the group names
// they resemble, and OTHER_START has the name in the wrong place, so none of them joins.
TEST_F(CustomDialogTest, AGroupTakesTheControlsWhoseIdNamesStartWithItsName)
{
    CustomDialog* dialog = Show(1920, 1080,
                                Control("VImageControl", "START-MAP_LIST", 10, 20, 1, 1) +
                                    Control("VImageControl", "START-TRACK_LIST", 30, 40, 1, 1) +
                                    Control("VImageControl", "STAR", 50, 60, 1, 1) +
                                    Control("VImageControl", "MAI", 70, 80, 1, 1) +
                                    Control("VImageControl", "OTHER_START", 90, 100, 1, 1));
    ASSERT_NE(dialog, nullptr);
    // Adding a group records each member's present position as its offset and moves it at once to
    // group position plus offset: 10 + 1000 = 1010 and 20 + 5 = 25.
    dialog->AddGroup("START", 1000, 5);
    dialog->AddGroup("MAIN", 0, 0);
    dialog->AddGroup("NOTHING", 0, 0);
    // A group that matches no control is still created and counted.
    ASSERT_EQ(dialog->GetGroupCount(), 3);
    ASSERT_EQ(dialog->GetGroup(0)->controls.GetCount(), 2);
    EXPECT_EQ(dialog->GetGroup(0)->controls[0].offsetX, 10.0f);
    EXPECT_EQ(dialog->GetGroup(0)->controls[1].offsetY, 40.0f);
    EXPECT_EQ(dialog->GetGroup(1)->controls.GetCount(), 0);
    EXPECT_EQ(dialog->GetGroup(2)->controls.GetCount(), 0);
    EXPECT_EQ(Find(dialog, "START-MAP_LIST")->GetPosition(), hkvVec2(1010, 25));
    EXPECT_EQ(Find(dialog, "START-TRACK_LIST")->GetPosition(), hkvVec2(1030, 45));
    EXPECT_EQ(Find(dialog, "STAR")->GetPosition(), hkvVec2(50, 60));
    EXPECT_EQ(Find(dialog, "MAI")->GetPosition(), hkvVec2(70, 80));
}

// A tick places the controls by the time elapsed before it and only then adds its own step. The
// tick that finds the duration used up places nothing, so the target itself is not reached: the
// last position is 960 + 100 = 1060, not 100.
TEST_F(CustomDialogTest, ASlideStopsShortOfItsTarget)
{
    CustomDialog* dialog = Show(1920, 1080, Control("VImageControl", "PANEL_A", 100, 50, 1, 1));
    ASSERT_NE(dialog, nullptr);
    dialog->AddGroup("PANEL", 1920, 0);
    VWindowBase* a = Find(dialog, "PANEL_A");
    dialog->SlideGroup("PANEL", 0, 0, 1.0f);
    const float expected[] = {2020, 1060, 1060, 1060};  // t = 0, then 0.5, then the slide is over
    for (float x : expected)
    {
        dialog->OnTick(0.5f);
        EXPECT_FLOAT_EQ(a->GetPosition().x, x);
        EXPECT_FLOAT_EQ(a->GetPosition().y, 50.0f);
    }
}

TEST_F(CustomDialogTest, ASlideDuringASlideJumpsToTheOldTargetFirst)
{
    CustomDialog* dialog = Show(1920, 1080, Control("VImageControl", "PANEL_A", 100, 50, 1, 1));
    ASSERT_NE(dialog, nullptr);
    dialog->AddGroup("PANEL", 1920, 0);
    VWindowBase* a = Find(dialog, "PANEL_A");
    dialog->SlideGroup("PANEL", 0, 0, 1.0f);
    // The first tick draws the start of the slide, t = 0. The second draws t = 0.25, where the
    // group is at 1920 * 0.75 = 1440 and the control, with its offset of 100, at 1540.
    dialog->OnTick(0.25f);
    dialog->OnTick(0.25f);
    EXPECT_FLOAT_EQ(a->GetPosition().x, 1540.0f);  // a quarter of the way
    // The new slide starts from the old target 0, not from the 1440 reached so far, so its first
    // tick shows 0 + 100 and its second, halfway to -1920, shows -960 + 100.
    dialog->SlideGroup("PANEL", -1920, 0, 1.0f);
    dialog->OnTick(0.5f);
    EXPECT_FLOAT_EQ(a->GetPosition().x, 100.0f);  // at the old target
    dialog->OnTick(0.5f);
    EXPECT_FLOAT_EQ(a->GetPosition().x, -860.0f);
}

TEST_F(CustomDialogTest, SlidingFindsTheFirstGroupOfANameOnly)
{
    CustomDialog* dialog = Show(1920, 1080, Control("VImageControl", "PANEL_A", 100, 50, 1, 1));
    ASSERT_NE(dialog, nullptr);
    dialog->AddGroup("PANEL", 0, 0);
    dialog->AddGroup("PANEL", 500, 0);  // moves the control again, to 600
    // An unknown name is ignored: the checks below find only the change made by the next call.
    dialog->SlideGroup("NO_SUCH_GROUP", 7, 7, 1.0f);
    dialog->SlideGroup("PANEL", 1000, 0, 1.0f);
    EXPECT_EQ(dialog->GetGroup(0)->targetX, 1000.0f);
    // The second group keeps the target that AddGroup gave it, its own position, and a duration of
    // 0, as no slide was started on it.
    EXPECT_EQ(dialog->GetGroup(1)->targetX, 500.0f);
    EXPECT_EQ(dialog->GetGroup(1)->duration, 0.0f);
}

TEST_F(CustomDialogTest, ANewScreenSizeLaysTheDialogOutAgain)
{
    CustomDialog* dialog = Show(1920, 1080,
                                Control("VImageControl", "PANEL_A", 100, 50, 200, 100) +
                                    Control("VTextLabel", "LONE", 900, 500, 120, 80, "fontscale=\"1.5\""));
    ASSERT_NE(dialog, nullptr);
    dialog->AddGroup("PANEL", 1920, 0);  // waits one screen to the right
    VGUIManager::GlobalManager().SetScreenSize(1280, 720);
    VWindowBase* a = Find(dialog, "PANEL_A");
    // Both the group's position and the control's offset in it are scaled: 1920 becomes 1280, one
    // new screen width, and 100 becomes 66.67. Scaling only the offset would leave the panel too
    // far out.
    EXPECT_NEAR(a->GetPosition().x, 1280 + 100 * 2.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(a->GetSize().x, 200 * 2.0f / 3.0f, 1e-3f);
    auto* lone = static_cast<VTextLabel*>(Find(dialog, "LONE"));
    EXPECT_NEAR(lone->GetPosition().x, 600.0f, 1e-3f);
    EXPECT_NEAR(lone->GetTextStates().GetState(VWS_NORMAL).fontScaling, 1.0f, 1e-5f);
    dialog->SlideGroup("PANEL", 0, 0, 1.0f);
    // 120 ticks make two seconds, twice the slide's duration, so the slide is over when the
    // position is checked against the scaled offset.
    for (int i = 0; i < 120; ++i)
        dialog->OnTick(1.0f / 60.0f);
    EXPECT_NEAR(a->GetPosition().x, 100 * 2.0f / 3.0f, 0.5f);
}

TEST_F(CustomDialogTest, AListScalesItsItemFontToTheScreen)
{
    CustomDialog* dialog = Show(1280, 720, Control("CustomListCtrl", "LIST", 0, 0, 500, 500, "fontscale=\"1.5\""));
    ASSERT_NE(dialog, nullptr);
    auto* list = static_cast<CustomListCtrl*>(Find(dialog, "LIST"));
    for (int s = 0; s < VWS_STATE_COUNT; ++s)
    {
        const VTextState& state = list->GetItemTemplate().GetState(static_cast<VWindowState>(s));
        EXPECT_NEAR(state.fontScaling, 1.0f, 1e-6f);
        EXPECT_TRUE(state.textWrap);
        // A changed font scaling makes a stored text layout stale, so it must be marked invalid to
        // be worked out anew.
        EXPECT_FALSE(state.layoutValid);
    }
    // A new item takes its font from the template as it is at that moment. Later changes to the
    // template by OnDialogReady do not reach it, as the last checks show.
    VListControlItem* before = list->AddItem("before");
    EXPECT_NEAR(before->GetTextStates().GetState(VWS_SELECTED).fontScaling, 1.0f, 1e-6f);
    // The screen grows from 720 to 2160 lines: the resize scales the template
    // and the item by 3. Ready again at height 2160 (g = 2, times the
    // mouse-over scaling now 3): the template takes 6, the item added before
    // keeps its font.
    VGUIManager::GlobalManager().SetScreenSize(3840, 2160);
    EXPECT_NEAR(list->GetItemTemplate().GetState(VWS_MOUSEOVER).fontScaling, 3.0f, 1e-5f);
    EXPECT_NEAR(before->GetTextStates().GetState(VWS_NORMAL).fontScaling, 3.0f, 1e-5f);
    list->OnDialogReady();
    EXPECT_NEAR(list->GetItemTemplate().GetState(VWS_NORMAL).fontScaling, 6.0f, 1e-5f);
    EXPECT_NEAR(before->GetTextStates().GetState(VWS_NORMAL).fontScaling, 3.0f, 1e-5f);
    EXPECT_NEAR(list->AddItem("after")->GetTextStates().GetState(VWS_NORMAL).fontScaling, 6.0f, 1e-5f);
}


TEST_F(CustomDialogTest, AListFollowsANewScreenSizeWithItsItems)
{
    CustomDialog* dialog = Show(1920, 1080,
                                Control("CustomListCtrl", "LIST", 0, 0, 600, 600, "itemheight=\"60\" fontscale=\"1.5\""));
    ASSERT_NE(dialog, nullptr);
    auto* list = static_cast<CustomListCtrl*>(Find(dialog, "LIST"));
    VListControlItem* item = list->AddItem("an item");
    // At height 1080 the screen factor is 1, so the file's 1.5 stays as it is.
    EXPECT_NEAR(list->GetItemHeight(), 90.0f, 1e-3f);  // 60 px times the scaling 1.5
    // From 1080 to 720 lines: every scaling falls by 2 / 3, the rows with it.
    VGUIManager::GlobalManager().SetScreenSize(1280, 720);
    for (int s = 0; s < VWS_STATE_COUNT; ++s)
    {
        SCOPED_TRACE(s);
        const VWindowState state = static_cast<VWindowState>(s);
        EXPECT_NEAR(list->GetItemTemplate().GetState(state).fontScaling, 1.0f, 1e-5f);
        EXPECT_NEAR(item->GetTextStates().GetState(state).fontScaling, 1.0f, 1e-5f);
        EXPECT_FALSE(item->GetTextStates().GetState(state).layoutValid);
    }
    // The row height follows the font scaling alone: 60 * 1.0. Scaling the 60 by the screen as
    // well would give 40.
    EXPECT_NEAR(list->GetItemHeight(), 60.0f, 1e-3f);
    EXPECT_NEAR(list->GetSize().y, 400.0f, 1e-3f);
    EXPECT_NEAR(list->AddItem("a new one")->GetTextStates().GetState(VWS_NORMAL).fontScaling, 1.0f, 1e-5f);
}

}  // namespace
