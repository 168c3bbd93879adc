// A list's rows: each as tall as its laid-out lines (at least the item
// height), one below the other, hit by taps and scrolled over as laid out,
// drawn where the accessor says, and laid out again only for what changed.
#include "GuiTestSupport.h"
#include "support/WorldReset.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VListControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace guitest;

namespace {

// Show writes the same position and width as literals into its XML, so a change here has to be
// made there too.
constexpr float kLeft = 100, kTop = 100, kWidth = 400;  // px of the list in every test

// Expected geometry is worked out from the font's measured line height L and line skip S, not from
// fixed pixel numbers, so the tests hold for whichever version of the default font is installed.
class ListRowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the bodies can rely on
        // measurable text.
        if (VGUIFont::GetDefaultFontFile().empty())
            GTEST_SKIP() << "Noto Sans CJK is not installed; texts have no size";
    }

    // A list at (100, 100), 400 px wide, of the default 32 px font.
    VListControl* Show(float itemHeight, float height)
    {
        files.Write("GUI\\Rows.xml",
                    DialogXml("VDialog", "<control class=\"VListControl\" ID=\"L\" x=\"100\" y=\"100\" width=\"400\" "
                                         "height=\"" + std::to_string(height) + "\" itemheight=\"" +
                                             std::to_string(itemHeight) + "\" wrap=\"true\"/>"));
        VDialog* dialog = context->ShowDialog("GUI\\Rows.xml");
        EXPECT_NE(dialog, nullptr);
        // The cast is unchecked: it holds because the XML above gives the ID L to a VListControl.
        // Callers test for null before using the list.
        return dialog ? static_cast<VListControl*>(dialog->Items().FindItemById(VGUIManager::GetID("L"))) : nullptr;
    }
    // The font's height of one line and its line skip, from a text of one line.
    static void LineMetrics(VListControl& list, float& lineHeight, float& lineSkip)
    {
        // Measured on a copy, so the probe text does not end up in the template of the list under
        // test.
        VTextStateSet probe = list.GetItemTemplate();
        probe.SetText("X");
        const VGUITextLayout& layout = probe.GetLayout(VWS_NORMAL, kWidth);
        lineHeight = static_cast<float>(layout.lineHeight);
        lineSkip = static_cast<float>(layout.lineSkip);
        // A failed ASSERT leaves just this function; the calling test goes on with the values it
        // has, which is why callers start L and S at 0.
        ASSERT_GT(lineHeight, 0.0f);
        ASSERT_GT(lineSkip, 0.0f);
    }
    void Frame()
    {
        context.Frame();
        drawn.Begin(1920, 1080);
        context->Paint(drawn);
    }

    FreshWorld world;  // first: resets before the others and after they left
    GuiFiles files;
    TestContext context;
    VGUIDrawList drawn;
};

TEST_F(ListRowsTest, EachRowHoldsItsLinesWithTheMarginOfAOneLineRow)
{
    const char* const texts[] = {"one", "two\nlines", "three\nlines\nhere", "", "last"};
    const int lines[] = {1, 2, 3, 0, 1};
    // 64 px leaves room around a line, while 20 px is meant to be less than a line of the 32 px
    // font, where the 1 px minimum margin takes over.
    for (float itemHeight : {64.0f, 20.0f})
    {
        SCOPED_TRACE(itemHeight);
        context->CloseAllDialogs();
        VListControl* list = Show(itemHeight, 300);
        ASSERT_NE(list, nullptr);
        float L = 0, S = 0;
        LineMetrics(*list, L, S);
        for (const char* text : texts)
            list->AddItem(text);
        // Around its text a row keeps what a one-line row leaves around its
        // line, at least 1 px; an empty row is the item height.
        const float margin = std::max(1.0f, itemHeight - L);
        float top = kTop;
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(texts[i]);
            // If L and S were both 46, item height 64 would give margin 18 and rows of 64, 110,
            // 156, 64 and 64 px; item height 20 would give margin 1 and rows of 47, 93, 139, 20
            // and 47 px.
            const float height = lines[i] == 0 ? itemHeight : std::max(itemHeight, L + S * (lines[i] - 1) + margin);
            const VRectanglef row = list->GetRowRect(i);
            EXPECT_FLOAT_EQ(row.left, kLeft);
            EXPECT_FLOAT_EQ(row.right, kLeft + kWidth);
            EXPECT_NEAR(row.top, top, 1e-3f);
            EXPECT_NEAR(row.bottom, top + height, 1e-3f);
            top += height;
        }
        EXPECT_NEAR(list->GetContentHeight(), top - kTop, 1e-3f);
        // Scrolling covers what exceeds the 300 px list: with the rows above, 458 - 300 = 158 px,
        // or 346 - 300 = 46 px.
        EXPECT_NEAR(list->GetMaxScroll(), std::max(0.0f, top - kTop - 300), 1e-3f);
    }
}

TEST_F(ListRowsTest, ATapSelectsTheItemWhoseRowItHits)
{
    // 600 px is meant to hold all five rows unscrolled, so a tap's y maps straight to a row and
    // space is left under the last one.
    VListControl* list = Show(64, 600);
    ASSERT_NE(list, nullptr);
    float L = 0, S = 0;
    LineMetrics(*list, L, S);
    for (const char* text : {"one", "two\nlines", "three\nlines\nhere", "four", "five"})
        list->AddItem(text);
    const float margin = std::max(1.0f, 64 - L);
    // With L = S = 46 this is 100 + 64 + 110 = 274. The tap on the third line then falls at 389,
    // which rows of a uniform 64 px would assign to index 4 instead of 2.
    const float row2 = kTop + 64 + (L + S + margin);  // top of the three-line row
    struct Case
    {
        const char* what;
        float y;
        int selected;  // -1: none
    } cases[] = {
        {"the first row", kTop + 10, 0},
        {"the second line of the second row", kTop + 64 + S + L / 2, 1},
        {"the third line of the third row", row2 + 2 * S + L / 2, 2},
        {"the row after it", row2 + L + 2 * S + margin + 5, 3},
        {"below the last row", kTop + 590, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared before each tap; otherwise the previous case's selection could pass for a hit.
        list->SelectItem(-1);
        context.Tap(kLeft + 50, c.y);
        const VListControlItem* chosen = list->GetSelectedItem();
        EXPECT_EQ(chosen ? chosen->GetIndex() : -1, c.selected);
    }
}

TEST_F(ListRowsTest, ScrollingReachesTheLastRowAndTheAccessorGivesWhatIsDrawn)
{
    VListControl* list = Show(64, 300);
    ASSERT_NE(list, nullptr);
    float L = 0, S = 0;
    LineMetrics(*list, L, S);
    for (int i = 0; i < 12; ++i)
        list->AddItem(("item\n" + std::to_string(i)).c_str());
    // Every item has two lines, so all rows share one height and the content is simply 12 times
    // that.
    const float row = L + S + std::max(1.0f, 64 - L);
    EXPECT_NEAR(list->GetMaxScroll(), 12 * row - 300, 1e-3f);
    // The top, a position that cuts through the first row, and one far past the end that must be
    // clamped to the maximum scroll.
    for (float scroll : {0.0f, 37.0f, 1e6f})
    {
        SCOPED_TRACE(scroll);
        list->SetScrollPosition(scroll);
        Frame();
        const std::vector<VListItemRects> rects = list->GetVisibleItemRects();
        // Stops here on an empty result, since front() and back() below need an element.
        ASSERT_FALSE(rects.empty());
        // The rows that reach into the list, one below the other.
        EXPECT_LT(rects.front().row.top, kTop + 1);
        EXPECT_GT(rects.front().row.bottom, kTop);
        EXPECT_GT(rects.back().row.bottom, kTop + 299);
        EXPECT_LT(rects.back().row.top, kTop + 300);
        if (scroll > 1e5f)
        {
            EXPECT_EQ(rects.back().index, 11);
            EXPECT_NEAR(rects.back().row.bottom, kTop + 300, 1e-3f);
        }
        // The texts drawn are those that show, in that order, each inside its row.
        std::vector<VRectanglef> texts;
        for (const VGUIQuad& quad : drawn.GetQuads())
            if (quad.text)
                texts.push_back(quad.rect);
        // Counts separately from i: a row can reach into the list while its text lies outside, and
        // such a row has no drawn text to compare.
        std::size_t shown = 0;
        for (std::size_t i = 0; i < rects.size(); ++i)
        {
            SCOPED_TRACE(rects[i].index);
            if (i > 0)
            {
                EXPECT_EQ(rects[i].index, rects[i - 1].index + 1);
                EXPECT_NEAR(rects[i].row.top, rects[i - 1].row.bottom, 1e-3f);
            }
            if (!rects[i].shownText.IsEmpty())
            {
                ASSERT_LT(shown, texts.size());
                EXPECT_EQ(texts[shown].left, rects[i].text.left);
                EXPECT_EQ(texts[shown].top, rects[i].text.top);
                EXPECT_EQ(texts[shown].right, rects[i].text.right);
                EXPECT_EQ(texts[shown].bottom, rects[i].text.bottom);
                // The shown part is the text clipped to the list, which spans kTop to kTop + 300.
                EXPECT_GE(rects[i].shownText.top, std::max(kTop, rects[i].text.top));
                EXPECT_LE(rects[i].shownText.bottom, std::min(kTop + 300, rects[i].text.bottom));
                ++shown;
            }
            EXPECT_NEAR(rects[i].text.GetSizeY(), L + S, 1e-3f);
            EXPECT_GE(rects[i].text.top, rects[i].row.top);
            EXPECT_LE(rects[i].text.bottom, rects[i].row.bottom);
        }
        // Catches texts drawn beyond those the accessor reports.
        EXPECT_EQ(shown, texts.size());
    }
}

TEST_F(ListRowsTest, RowsAreLaidOutAgainOnlyForWhatChanged)
{
    VListControl* list = Show(64, 300);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 8; ++i)
        list->AddItem(("a text long enough to wrap in the row of item " + std::to_string(i)).c_str());
    // The steps run in order on one list, so each count depends on the state the earlier steps
    // left; reordering them can change the numbers. The first expects 8 although eight rows of at
    // least 64 px exceed the 300 px list, so rows out of view are measured too.
    struct Step
    {
        const char* what;
        void (*change)(VListControl&);
        long laidOut;  // texts measured over the next three frames
    } steps[] = {
        {"the first frame", [](VListControl&) {}, 8},
        {"nothing changed", [](VListControl&) {}, 0},
        {"another selection", [](VListControl& l) { l.SelectItem(3); }, 0},
        {"scrolled", [](VListControl& l) { l.SetScrollPosition(50); }, 0},
        {"a new colour", [](VListControl& l) { l.GetItem(2)->GetTextStates().SetColor(VColorRef(1, 2, 3)); }, 0},
        {"one new text", [](VListControl& l) { l.GetItem(5)->SetText("short"); }, 1},
        {"the same text again", [](VListControl& l) { l.GetItem(5)->SetText("short"); }, 0},
        {"a new width", [](VListControl& l) { l.SetSize(300, 300); }, 8},
        {"a new font size", [](VListControl& l) { l.ScaleItemFonts(1.5f); }, 8},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change(*list);
        // The counter is shared by all fonts and keeps running, hence the difference. It is read
        // after the change, so just the layouts made during the frames count.
        const long before = VGUIFont::GetLayOutCount();
        // Three frames expose repeated work: eight rows laid out on every frame would count 24,
        // not 8.
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_EQ(VGUIFont::GetLayOutCount() - before, step.laidOut);
    }
}

}  // namespace
