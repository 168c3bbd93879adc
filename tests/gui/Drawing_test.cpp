// What a dialog puts into the frame's GUI draw list: file order, hidden
// controls left out, lists clipped, and texts rasterised only on change.
#include "GuiTestSupport.h"
#include "support/WorldReset.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VListControl.h"
#include "engine/gui/VTextLabel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace guitest;

namespace {

// Each test opens a dialog with Show, paints it with Paint and reads the quads back. Members are
// destroyed in reverse order, so the list and the context are gone before the files they were
// loaded from are unmounted.
class DrawingTest : public testing::Test
{
protected:
    // Every call overwrites the same file and opens one more dialog. Earlier dialogs stay open and
    // are painted too, unless the test closes them first.
    VDialog* Show(const std::string& controls)
    {
        files.Write("GUI\\Draw.xml", DialogXml("VDialog", controls));
        return context->ShowDialog("GUI\\Draw.xml");
    }
    // The result refers to the fixture's one list, which the next call fills again. Copy what has
    // to outlast another Paint.
    const std::vector<VGUIQuad>& Paint()
    {
        list.Begin(1920, 1080);
        context->Paint(list);
        return list.GetQuads();
    }
    // Callers downcast the result with static_cast, so the ID asked for has to belong to a control
    // of that class in the XML.
    VWindowBase* Find(VDialog* dialog, const char* id) { return dialog->Items().FindItemById(VGUIManager::GetID(id)); }

    FreshWorld world;  // first: resets before the others and after they left
    GuiFiles files;
    TestContext context;
    VGUIDrawList list;
};

TEST_F(DrawingTest, ControlsAreDrawnInFileOrderAndHiddenOnesAreLeftOut)
{
    // Five controls give two quads: BLUE is hidden, CLEAR has alpha 0, and NOTHING has neither a
    // colour nor an image. RED and GREEN remain.
    VDialog* dialog = Show(
        "<control class=\"VImageControl\" ID=\"RED\" x=\"0\" y=\"0\" width=\"100\" height=\"100\" color=\"255,0,0\"/>"
        "<control class=\"VPushButton\" ID=\"BLUE\" x=\"50\" y=\"0\" width=\"100\" height=\"100\" color=\"0,0,255\" "
        "visible=\"false\"/>"
        "<control class=\"VImageControl\" ID=\"GREEN\" x=\"50\" y=\"50\" width=\"100\" height=\"100\" color=\"0,255,0\"/>"
        "<control class=\"VImageControl\" ID=\"CLEAR\" x=\"0\" y=\"0\" width=\"100\" height=\"100\" color=\"0,0,0,0\"/>"
        "<control class=\"VImageControl\" ID=\"NOTHING\" x=\"0\" y=\"0\" width=\"100\" height=\"100\"/>");
    ASSERT_NE(dialog, nullptr);
    const std::vector<VGUIQuad>& quads = Paint();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, VColorRef(255, 0, 0));
    EXPECT_EQ(quads[1].color, VColorRef(0, 255, 0));
    // The rectangle holds edges, not sizes: GREEN starts at 50 and is 100 high, so its bottom is
    // 50 + 100 = 150.
    EXPECT_EQ(quads[1].rect.left, 50.0f);
    EXPECT_EQ(quads[1].rect.bottom, 150.0f);

    // Once shown, BLUE lands between RED and GREEN at index 1, because the order comes from the
    // file and not from when a control became visible.
    Find(dialog, "BLUE")->SetStatus(ITEMSTATUS_VISIBLE, true);
    ASSERT_EQ(Paint().size(), 3u);
    EXPECT_EQ(Paint()[1].color, VColorRef(0, 0, 255));
}

TEST_F(DrawingTest, AButtonShowsTheStateOfItsStatus)
{
    // Each state has a shade of its own, so the colour of the single quad tells which state was
    // drawn.
    VDialog* dialog = Show(
        "<control class=\"VPushButton\" ID=\"B\" x=\"0\" y=\"0\" width=\"100\" height=\"100\" color=\"10,10,10\">"
        "<mouseover color=\"20,20,20\"/><selected color=\"30,30,30\"/><disabled color=\"40,40,40\"/></control>");
    ASSERT_NE(dialog, nullptr);
    VWindowBase* button = Find(dialog, "B");
    // The cases also fix which state wins when several bits are set: "selected" has the focus bit
    // too and still gives 30, and "disabled" keeps the selected bit and still gives 40.
    struct Case
    {
        const char* name;
        int set;         // status bits set, the others of the three cleared
        std::uint8_t shade;
    } cases[] = {
        {"normal", ITEMSTATUS_ENABLED, 10},
        {"touched", ITEMSTATUS_ENABLED | ITEMSTATUS_HASFOCUS, 20},
        {"selected", ITEMSTATUS_ENABLED | ITEMSTATUS_SELECTED | ITEMSTATUS_HASFOCUS, 30},
        {"disabled", ITEMSTATUS_SELECTED, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetStatus changes only the bits in its mask, so all three are cleared first. Otherwise
        // "disabled" would inherit the enabled bit from the case before it.
        button->SetStatus(ITEMSTATUS_ENABLED | ITEMSTATUS_SELECTED | ITEMSTATUS_HASFOCUS, false);
        button->SetStatus(c.set, true);
        ASSERT_EQ(Paint().size(), 1u);
        EXPECT_EQ(Paint()[0].color, VColorRef(c.shade, c.shade, c.shade));
    }
    // A touch resting on the button shows its mouse-over state.
    button->SetStatus(ITEMSTATUS_SELECTED, false);
    // The last case left the button selected and disabled. Both are undone, since either would win
    // over the mouse-over shade and give 30 or 40 instead of 20.
    button->SetStatus(ITEMSTATUS_ENABLED, true);
    // The context takes in touches during Frame, so the press and the release below each need a
    // frame before their effect can be painted.
    context.Touch().Press(0, 50, 50);
    context.Frame();
    EXPECT_EQ(Paint()[0].color, VColorRef(20, 20, 20));
    context.Touch().Release(0);
    context.Frame();
    // Back to the normal shade: a touch that came and went leaves the button neither selected nor
    // in its mouse-over state.
    EXPECT_EQ(Paint()[0].color, VColorRef(10, 10, 10));
}

TEST_F(DrawingTest, AListDrawsItsRowsWithinItsRectangle)
{
    VDialog* dialog = Show("<control class=\"VListControl\" ID=\"L\" x=\"100\" y=\"100\" width=\"300\" height=\"250\" "
                           "itemheight=\"100\" backgroundcolor=\"0,0,0,200\"/>");
    ASSERT_NE(dialog, nullptr);
    auto* rows = static_cast<VListControl*>(Find(dialog, "L"));
    // Five rows of 100 px need 500 px where the list has 250, so there is something to clip.
    for (int i = 0; i < 5; ++i)
        rows->AddItem("row");
    Paint();
    ASSERT_GE(list.GetQuads().size(), 1u);
    EXPECT_EQ(list.GetQuads()[0].clip, 0);  // the background lies on the screen's clip
    // The list's own clip is the last one added. Its edges are 100 + 300 = 400 on the right and
    // 100 + 250 = 350 at the bottom.
    const VRectanglef& clip = list.GetClipRects().back();
    EXPECT_EQ(clip.left, 100.0f);
    EXPECT_EQ(clip.top, 100.0f);
    EXPECT_EQ(clip.right, 400.0f);
    EXPECT_EQ(clip.bottom, 350.0f);
    // The check stands here and not at the top so that the background and the clip are tested even
    // without the font.
    if (VGUIFont::GetDefaultFontFile().empty())
        GTEST_SKIP() << "Noto Sans CJK is not installed; the rows' texts are not drawn";
    // Three of five rows reach into the 250 px: the third only in part.
    ASSERT_EQ(list.GetQuads().size(), 4u);
    // Quad 0 is the background, 1 to 3 are the rows. A quad's clip is an index into the clip
    // rectangles, hence size - 1. The third row spans y 300 to 400 while the clip ends at 350.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(list.GetQuads()[i].clip, static_cast<int>(list.GetClipRects().size()) - 1);
}

TEST_F(DrawingTest, ATextIsRasterisedOnlyWhenItChanges)
{
    if (VGUIFont::GetDefaultFontFile().empty())
        GTEST_SKIP() << "Noto Sans CJK is not installed";
    VDialog* dialog = Show("<control class=\"VTextLabel\" ID=\"T\" x=\"0\" y=\"0\" width=\"400\" height=\"100\" "
                           "text=\"Speed 0 km/h\"/>");
    ASSERT_NE(dialog, nullptr);
    auto* label = static_cast<VTextLabel*>(Find(dialog, "T"));
    // The steps build on each other, as all change the same label. The new wrap width costs a
    // raster only because the step before it turned wrapping on, so the order matters.
    struct Step
    {
        const char* name;
        void (*change)(VTextLabel&);
        long rasterised;  // new rasters at the next three draws
    } steps[] = {
        {"first draw", [](VTextLabel&) {}, 1},
        {"nothing changed", [](VTextLabel&) {}, 0},
        {"the same text again", [](VTextLabel& l) { l.SetText("Speed 0 km/h"); }, 0},
        {"a new colour", [](VTextLabel& l) { l.GetTextStates().SetColor(VColorRef(1, 2, 3)); }, 0},
        {"a new text", [](VTextLabel& l) { l.SetText("Speed 1 km/h"); }, 1},
        {"a new scale", [](VTextLabel& l) { l.GetTextStates().SetFontScaling(1.5f); }, 1},
        {"wrapping on", [](VTextLabel& l) { l.GetTextStates().SetTextWrap(true); }, 1},
        {"a new wrap width", [](VTextLabel& l) { l.SetSize(300, 100); }, 1},
        {"a new position", [](VTextLabel& l) { l.SetPosition(10, 10); }, 0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change(*label);
        // The counter belongs to the class and not to one label, so only its growth counts. It is
        // read after the change, so an expected 1 means that the raster is made while drawing, not
        // inside the setter.
        const long before = VGUIFont::GetRasterizeCount();
        // Three draws tell a cached text from one rasterised each time: a new text must give 1,
        // not 3.
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(Paint().size(), 1u);
        EXPECT_EQ(VGUIFont::GetRasterizeCount() - before, step.rasterised);
    }
}

TEST_F(DrawingTest, TextsAreAlignedWithinTheirControl)
{
    if (VGUIFont::GetDefaultFontFile().empty())
        GTEST_SKIP() << "Noto Sans CJK is not installed";
    struct Case
    {
        const char* align;
        const char* valign;
        // -2 means flush with the far edge: 100 + 600 = 700 less the text's width, or 200 + 300 =
        // 500 less its height.
        float expectLeft;   // -1: centred
        float expectTop;    // -1: centred
    } cases[] = {
        {"left", "top", 100, 200}, {"right", "bottom", -2, -2}, {"center", "center", -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.align);
        // Without this the labels of earlier cases would still be painted and the count of one
        // quad would fail from the second case on.
        context->CloseAllDialogs();
        VDialog* dialog = Show(std::string("<control class=\"VTextLabel\" ID=\"T\" x=\"100\" y=\"200\" width=\"600\" "
                                           "height=\"300\" text=\"Gleis\" align=\"") +
                               c.align + "\" valign=\"" + c.valign + "\"/>");
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(Paint().size(), 1u);
        const VRectanglef r = Paint()[0].rect;
        const float w = r.GetSizeX(), h = r.GetSizeY();
        ASSERT_GT(w, 0.0f);
        // The text's size depends on the font, so the expected place is worked out from the quad
        // itself. Centred texts lie on whole pixels: a width of 201 gives 100 + 199.5 = 299.5,
        // rounded to 300.
        const float left = c.expectLeft == -1 ? std::round(100 + (600 - w) / 2) : c.expectLeft == -2 ? 700 - w : c.expectLeft;
        const float top = c.expectTop == -1 ? std::round(200 + (300 - h) / 2) : c.expectTop == -2 ? 500 - h : c.expectTop;
        EXPECT_EQ(r.left, left);
        EXPECT_EQ(r.top, top);
    }
}

}  // namespace
