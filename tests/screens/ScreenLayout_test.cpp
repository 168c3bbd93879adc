// The checker of laid-out texts on a dialog of the test's own, drawn by the
// engine at 1920 x 1080: what it counts as shown, and each kind of fault it
// reports with the controls it names.
#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VGUITextImage.h"
#include "engine/gui/VListControl.h"
#include "engine/gui/VTextLabel.h"
#include "gui/GUIManager.h"
#include "support/ScreenLayout.h"
#include "support/TestBundle.h"
#include "support/WorldReset.h"
#include "ui/DialogControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Texts at "text" (34 px). Each PROBE_ control is one case; OTHER_ controls
// belong to another panel.
const char kProbeDialog[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<dialog class="CustomDialog" x="0" y="0" width="1920" height="1080">
  <control class="VTextLabel" ID="PROBE_FITS" x="100" y="100" width="600" height="80" text="Fits well" font="text" textcolor="255,255,255" align="left" valign="center"/>
  <control class="VImageControl" ID="PROBE_GLASS" x="100" y="100" width="600" height="80" color="255,0,0,0"/>
  <control class="VTextLabel" ID="PROBE_TOO_LONG" x="100" y="200" width="120" height="80" text="A caption far too long" font="text" textcolor="255,255,255" align="left" valign="center"/>
  <control class="VTextLabel" ID="PROBE_LEFT" x="100" y="300" width="400" height="80" text="Left half" font="text" textcolor="255,255,255" align="right" valign="center"/>
  <control class="VTextLabel" ID="PROBE_RIGHT" x="380" y="300" width="400" height="80" text="Right half" font="text" textcolor="255,255,255" align="left" valign="center"/>
  <control class="VTextLabel" ID="PROBE_CLEAR" x="100" y="300" width="600" height="80" text="Transparent" font="text" textcolor="255,255,255,0" align="left" valign="center"/>
  <control class="VTextLabel" ID="PROBE_HIDDEN" x="100" y="300" width="600" height="80" text="Hidden" font="text" textcolor="255,255,255" align="left" valign="center" visible="false"/>
  <control class="VTextLabel" ID="PROBE_OFF" x="-1000" y="300" width="100" height="80" text="Slid away with a long text" font="text" textcolor="255,255,255" align="left" valign="center"/>
  <control class="VTextLabel" ID="PROBE_COVERED" x="100" y="400" width="600" height="80" text="Under a picture" font="text" textcolor="255,255,255" align="left" valign="center"/>
  <control class="VImageControl" ID="PROBE_PICTURE" x="200" y="400" width="200" height="80" color="255,0,0,255"/>
  <control class="VTextLabel" ID="PROBE_EDGE" x="1800" y="900" width="120" height="80" text="Off the edge" font="text" textcolor="255,255,255" align="left" valign="center"/>
  <control class="VTextLabel" ID="PROBE_SHRINKS" x="100" y="500" width="300" height="80" text="A caption a bit too long" font="text" fit="shrink" textcolor="255,255,255" align="left" valign="center"/>
  <control class="VTextLabel" ID="PROBE_CUT" x="100" y="600" width="300" height="80" text="A caption far too long to shrink into its place" font="text" fit="shrink" textcolor="255,255,255" align="left" valign="center"/>
  <control class="CustomListCtrl" ID="PROBE_LIST" x="1000" y="100" width="400" height="400" itemheight="50" font="text" textcolor="255,255,255" wrap="true"/>
  <control class="VTextLabel" ID="OTHER_SHOWN" x="1000" y="700" width="600" height="80" text="Other panel" font="text" textcolor="255,255,255" align="left" valign="center"/>
  <control class="VImageControl" ID="OTHER_GLASS" x="1000" y="800" width="600" height="80" color="255,0,0,0"/>
  <control class="VImageControl" ID="OTHER_AWAY" x="-700" y="800" width="600" height="80" color="255,0,0,255"/>
</dialog>
)";

// Lays out kProbeDialog through the engine as an ordinary dialog file, so the tests measure real
// glyphs in real controls. SetUp opens the dialog afresh for each test, which is why a test may
// change a label's alignment or offset without disturbing the others.
class ScreenLayoutTest : public testing::Test, protected TestBundle
{
protected:
    void SetUp() override
    {
        ResetWorld();
        if (!MakeBundle("railux-layout"))
            GTEST_SKIP() << "the bundle is not built";
        // The widths of the probe texts depend on the font, and with them which captions run out
        // of their controls.
        if (VGUIFont::GetDefaultFontFile().empty())
            GTEST_SKIP() << "Noto Sans CJK is not installed";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the dialog is loaded from it.
        std::ofstream(bundle / kEngineData / "GUI" / "Probe.xml") << kProbeDialog;
        ASSERT_TRUE(MountBundle(1920, 1080));
        GUIManager::Instance().ShowDialog("GUI\\Probe.xml", TopDialog());
        ASSERT_NE(TopDialog(), nullptr);
        VListControl* list = FindList(*TopDialog(), "PROBE_LIST");
        ASSERT_NE(list, nullptr);
        // The dialog file gives the list no items. The second text is the one that wraps in the
        // 400 px wide control, and it becomes row 1.
        for (const char* item : {"Short", "A much longer item that has to wrap onto more lines", "After"})
            list->AddItem(item);
    }
    void TearDown() override
    {
        // gtest runs TearDown after a skip in SetUp too, when there may be no context yet.
        if (GUIManager::Instance().GetContext())
            GUIManager::Instance().GetContext()->CloseAllDialogs();
        ResetWorld();
    }

    // The fault lines of the probe that begin with owner's text and hold what.
    static int CountFaults(const std::vector<std::string>& faults, const std::string& owner, const std::string& what)
    {
        // rfind with position 0 matches at the start of the line only, and the space and quote
        // after the owner's name keep a longer ID with the same beginning from counting.
        int count = 0;
        for (const std::string& line : faults)
            if (line.rfind(owner + " \"", 0) == 0 && line.find(what) != std::string::npos)
                ++count;
        return count;
    }

    const VRectanglef screen{0, 0, 1920, 1080};
};

// The five expected faults come from four controls. PROBE_EDGE gives two because its right edge,
// 1800 + 120 = 1920, is also the screen's, so a caption too long for the control leaves both.
// PROBE_LEFT ends at x = 500 and PROBE_RIGHT begins at x = 380, so their captions, aligned towards
// each other, meet in between; the pair is expected once, under PROBE_LEFT.
TEST_F(ScreenLayoutTest, EachFaultIsReportedWithTheControlsItConcerns)
{
    const std::vector<std::string> faults = FindTextLayoutFaults(*TopDialog(), screen);
    struct SFault
    {
        const char* owner;
        const char* what;
    } expected[] = {
        {"PROBE_TOO_LONG", "leaves its control (100,200)-(220,280)"},
        {"PROBE_LEFT", "meets PROBE_RIGHT"},
        {"PROBE_COVERED", "lies under PROBE_PICTURE (200,400)-(400,480)"},
        {"PROBE_EDGE", "leaves its control (1800,900)-(1920,980)"},
        {"PROBE_EDGE", "leaves the screen (0,0)-(1920,1080)"},
    };
    std::string all;
    for (const std::string& line : faults)
        all += "\n  " + line;
    for (const SFault& fault : expected)
        EXPECT_EQ(CountFaults(faults, fault.owner, fault.what), 1) << fault.owner << " " << fault.what << all;
    // Nothing else: not the transparent, hidden and slid-away texts, not
    // the texts under transparent pictures, not the texts fitted to their
    // controls, and no list item: the list's rows grow with their wrapped
    // texts, the long item's over two item heights.
    EXPECT_EQ(faults.size(), std::size(expected)) << all;
    EXPECT_GT(FindList(*TopDialog(), "PROBE_LIST")->GetRowRect(1).GetSizeY(), 2 * 50.0f);
}

// Both captions ask to be shrunk into a control 300 px wide. The test first shows that they need
// fitting at all, then that LaidOutText reports the fitted raster and not the full-size one.
TEST_F(ScreenLayoutTest, FittedTextsAreCheckedAsTheyAreDrawn)
{
    struct SFitted
    {
        const char* id;
        bool cut;  // the text is cut, not only shrunk
    } fitted[] = {{"PROBE_SHRINKS", false}, {"PROBE_CUT", true}};
    for (const SFitted& probe : fitted)
    {
        SCOPED_TRACE(probe.id);
        VTextLabel* label = static_cast<VTextLabel*>(FindControl(*TopDialog(), probe.id));
        ASSERT_NE(label, nullptr);
        const VRectanglef box = label->GetBoundingBox();
        // At its own size the text would run out of its control.
        VTextStateSet unfitted = label->GetTextStates();
        // unfitted is a copy, so the label keeps its own fit for the checks below.
        unfitted.GetState(VWS_NORMAL).fit = VTF_NONE;
        // The copy may bring along a layout made for the shrunk text; marked invalid, it is not
        // taken for the unfitted one.
        unfitted.GetState(VWS_NORMAL).layoutValid = false;
        EXPECT_GT(LaidOutText(unfitted, VWS_NORMAL, box).raster.GetSizeX(), box.GetSizeX());
        // Fitted, it is checked at the place and size it is drawn at.
        const SLaidOutText laidOut = LaidOutText(label->GetTextStates(), VWS_NORMAL, box);
        const VGUITextLayout& layout = label->GetTextStates().GetState(VWS_NORMAL).layout;
        EXPECT_EQ(laidOut.raster.GetSizeX(), static_cast<float>(layout.width));
        EXPECT_LE(laidOut.raster.GetSizeX(), box.GetSizeX());
        // The key holds the size asked for, the layout the size used. Both probes must come out
        // smaller, so a text that ends up cut has been shrunk as well.
        EXPECT_LT(layout.pixelSize, layout.key.pixelSize);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_EQ(layout.lines[0].cut, probe.cut);
    }
}

// Of the three OTHER_ controls only one counts: OTHER_GLASS has alpha 0, and OTHER_AWAY spans x
// from -700 to -100, left of the screen. The PROBE_ controls carry the panel's prefix and are
// passed over even where they are shown.
TEST_F(ScreenLayoutTest, OnlyShownControlsThatDrawCountBesideAPanel)
{
    const std::vector<std::string> strays = FindControlsBesidePanel(*TopDialog(), screen, "PROBE");
    ASSERT_EQ(strays.size(), 1u);
    EXPECT_EQ(strays[0], "OTHER_SHOWN (1000,700)-(1600,780) is shown beside the PROBE panel");
}

// Rasterizes the caption on its own to learn its size, then works out where the raster's corner
// belongs for each alignment and compares LaidOutText with that. PROBE_FITS has no fit set, so its
// raster must keep one size throughout.
TEST_F(ScreenLayoutTest, TextsAreAlignedInTheirControlsAsTheGuiDrawsThem)
{
    VTextLabel* label = static_cast<VTextLabel*>(FindControl(*TopDialog(), "PROBE_FITS"));
    ASSERT_NE(label, nullptr);
    VTextStateSet& states = label->GetTextStates();
    VTextState& state = states.GetState(VWS_NORMAL);
    VGUITextKey key;
    key.text = state.text;
    key.font = state.font;
    key.pixelSize = state.font->ScaledPixelSize(state.fontScaling);
    VGUITextImage image;
    state.font->Rasterize(key, image);
    ASSERT_TRUE(image.HasPixels());
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // The control's own rectangle as left, top, right, bottom: 600 x 80 from (100,100).
    const VRectanglef rect(100, 100, 700, 180);
    struct SAlign
    {
        VTextAlign x, y;
        float offsetX, offsetY;  // px
        float left, top;         // expected raster corner
    } aligns[] = {
        {VTA_LEFT, VTA_LEFT, 0, 0, 100, 100},
        {VTA_CENTER, VTA_CENTER, 0, 0, std::round(100 + (600 - w) / 2), std::round(100 + (80 - h) / 2)},
        {VTA_RIGHT, VTA_RIGHT, 0, 0, 700 - w, 180 - h},
        {VTA_LEFT, VTA_RIGHT, 7, -3, 107, 177 - h},
    };
    // The vertical alignment uses the same enum, with VTA_LEFT for the top and VTA_RIGHT for the
    // bottom. In the last case the offset moves the corner from 100 to 107 and from 180 - h to 177
    // - h. A centred corner is expected on a whole pixel.
    for (const SAlign& align : aligns)
    {
        SCOPED_TRACE(std::to_string(align.x) + "," + std::to_string(align.y));
        states.SetAlignment(align.x, align.y);
        // state refers into states, so this offset reaches the call below.
        state.offset = {align.offsetX, align.offsetY};
        const SLaidOutText laidOut = LaidOutText(states, VWS_NORMAL, rect);
        EXPECT_EQ(laidOut.raster.left, align.left);
        EXPECT_EQ(laidOut.raster.top, align.top);
        EXPECT_EQ(laidOut.raster.GetSizeX(), w);
        EXPECT_EQ(laidOut.raster.GetSizeY(), h);
        // The glyphs lie within the raster, clear of the space above and below.
        EXPECT_GE(laidOut.ink.left, laidOut.raster.left);
        // Strict here and at the bottom, while the sides may touch the raster's edge.
        EXPECT_GT(laidOut.ink.top, laidOut.raster.top);
        EXPECT_LE(laidOut.ink.right, laidOut.raster.right);
        EXPECT_LT(laidOut.ink.bottom, laidOut.raster.bottom);
    }
}

}  // namespace
