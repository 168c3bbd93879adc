// Texts fitted to a width ("fit"="shrink") in Noto Sans CJK: one that fits
// is laid out as without fitting; one a bit too wide is drawn at the largest
// smaller size at which it fits; one too wide even at the least size is cut
// at a character with an ellipsis after it, and stays inside. The expected
// sizes and cuts are worked here from the font's own widths, measured with
// fitting off. A label fits its text only when its file asks, and lays it
// out again only when it changes.
#include "GuiTestSupport.h"
#include "support/WorldReset.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VTextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace guitest;

namespace {

constexpr int kPixelSize = 38;  // px: the in-game panel's station name at 1080 lines
constexpr int kLeastSize = 27;  // px: 70 % of it (26.6), rounded up
const char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Every character of text is whole: a lead byte with as many continuation
// bytes as it announces.
bool IsWholeUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if (!IsContinuation(text[i + k]))
                return false;
        i += length;
    }
    return true;
}

// The first and one past the last row of the image that hold ink.
std::pair<int, int> InkRows(const VGUITextImage& image)
{
    int first = image.height, last = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] != 0)
            {
                first = std::min(first, y);
                last = std::max(last, y + 1);
            }
    return {first, last};
}

// The ellipsis a cut line in that font ends with: the font's "…" when its
// dots reach down past the top of its full stop, drawn on the same line;
// three full stops otherwise.
std::string EllipsisDrawnBy(const VGUIFont& font, int pixelSize)
{
    const auto rows = [&](const char* text) {
        VGUITextKey key;
        key.text = text;
        key.font = &font;
        key.pixelSize = pixelSize;
        VGUITextImage image;
        font.Rasterize(key, image);
        return InkRows(image);
    };
    return rows("\xE2\x80\xA6").second > rows(".").first ? "\xE2\x80\xA6" : "...";
}

class TextFitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (VGUIFont::GetDefaultFontFile().empty())
            GTEST_SKIP() << "Noto Sans CJK is not installed";
        font = std::make_unique<VGUIFont>("fit", VGUIFont::GetDefaultFontFile(), VGUIFont::kDefaultFaceIndex,
                                          kPixelSize);
        ellipsis = EllipsisDrawnBy(*font, kLeastSize);
    }

    VGUITextKey Key(const std::string& text, int pixelSize, int fitWidth) const
    {
        VGUITextKey key;
        key.text = text;
        key.font = font.get();
        key.pixelSize = pixelSize;
        key.fitWidth = fitWidth;
        return key;
    }
    VGUITextLayout LaidOut(const std::string& text, int pixelSize, int fitWidth = 0) const
    {
        VGUITextLayout layout;
        font->LayOut(Key(text, pixelSize, fitWidth), layout);
        return layout;
    }
    // The font's own width of the text at a size, fitting off.
    int Width(const std::string& text, int pixelSize) const { return LaidOut(text, pixelSize).width; }

    // The largest size from 70 % of the text's size up at which the text
    // fits, or that least size.
    int ExpectedSize(const std::string& text, int width) const
    {
        for (int size = kPixelSize; size > kLeastSize; --size)
            if (Width(text, size) <= width)
                return size;
        return kLeastSize;
    }
    // The longest start of text, in whole characters, that fits width with
    // the ellipsis at that size, less the blanks it ends with.
    std::string ExpectedCut(const std::string& text, int pixelSize, int width) const
    {
        std::size_t kept = 0;
        for (std::size_t end = 1; end <= text.size(); ++end)
            if ((end == text.size() || !IsContinuation(text[end])) &&
                Width(text.substr(0, end) + ellipsis, pixelSize) <= width)
                kept = end;
        while (kept > 0 && text[kept - 1] == ' ')
            --kept;
        return text.substr(0, kept);
    }
    // The pixels of the layout as drawn, and those of a plain text at a size.
    VGUITextImage Raster(const VGUITextLayout& layout) const
    {
        VGUITextImage image;
        font->Rasterize(layout, image);
        return image;
    }
    VGUITextImage Raster(const std::string& text, int pixelSize) const { return Raster(LaidOut(text, pixelSize)); }

    std::unique_ptr<VGUIFont> font;
    std::string ellipsis;  // what the font's cut lines end with
};

TEST_F(TextFitTest, ATextThatFitsIsLaidOutAsWithoutFitting)
{
    for (const std::string text : {"Harbour Ferry  arrival", "\xEC\x84\x9C\xEC\x9A\xB8\xEC\x97\xAD  \xEB\x8F\x84\xEC\xB0\xA9"})
    {
        SCOPED_TRACE(text);
        const VGUITextLayout plain = LaidOut(text, kPixelSize);
        ASSERT_GT(plain.width, 0);
        for (int fitWidth : {plain.width, plain.width + 1, 700})
        {
            SCOPED_TRACE(fitWidth);
            const VGUITextLayout fitted = LaidOut(text, kPixelSize, fitWidth);
            EXPECT_EQ(fitted.pixelSize, kPixelSize);
            EXPECT_EQ(fitted.width, plain.width);
            EXPECT_EQ(fitted.height, plain.height);
            ASSERT_EQ(fitted.lines.size(), 1u);
            EXPECT_EQ(fitted.GetShownLine(0), text);
            EXPECT_FALSE(fitted.lines[0].cut);
        }
    }
}

TEST_F(TextFitTest, ATextABitTooWideIsDrawnAtTheLargestSizeThatFits)
{
    const struct
    {
        const char* what;
        std::string text;
        int percent;  // of the text's own width: the width to fit
    } cases[] = {
        {"a long station name", "Hollow Creek Junction for the Harbour Ferry Terminal  arrival", 82},
        {"one pixel too wide", "Harbour Ferry Terminal  depart", 99},
        {"German", "M\xC3\xBChlheim-K\xC3\xA4rlich S\xC3\xBC\x64\x62\x61hnhof  Ankunft", 90},
        {"Korean", "\xEC\x88\x98\xEB\x8F\x84\xEA\xB6\x8C \xEC\xA0\x84\xEC\xB2\xA0 1\xED\x98\xB8\xEC\x84\xA0 "
                   "\xED\x95\x98\xED\x96\x89 \xEA\xB8\x89\xED\x96\x89  \xEB\x8F\x84\xEC\xB0\xA9", 85},
        {"two lines, the second the widest", "Next stop\nHollow Creek Junction for the Harbour Ferry", 75},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int fitWidth = Width(c.text, kPixelSize) * c.percent / 100;
        const int size = ExpectedSize(c.text, fitWidth);
        ASSERT_LT(size, kPixelSize);
        ASSERT_LE(Width(c.text, size), fitWidth) << "the case must not need a cut";
        const VGUITextLayout fitted = LaidOut(c.text, kPixelSize, fitWidth);
        const VGUITextLayout plain = LaidOut(c.text, size);
        EXPECT_EQ(fitted.pixelSize, size);
        EXPECT_EQ(fitted.width, plain.width);
        EXPECT_EQ(fitted.lineHeight, plain.lineHeight);
        EXPECT_EQ(fitted.height, plain.height);
        ASSERT_EQ(fitted.lines.size(), plain.lines.size());
        for (std::size_t i = 0; i < fitted.lines.size(); ++i)
        {
            EXPECT_EQ(fitted.GetShownLine(i), plain.GetLine(i));
            EXPECT_FALSE(fitted.lines[i].cut);
        }
        // Drawn at that size, pixel for pixel.
        const VGUITextImage drawn = Raster(fitted);
        const VGUITextImage expected = Raster(c.text, size);
        EXPECT_EQ(drawn.width, expected.width);
        EXPECT_EQ(drawn.height, expected.height);
        EXPECT_TRUE(drawn.pixels == expected.pixels);
    }
}

TEST_F(TextFitTest, AVeryLongTextIsCutWithAnEllipsisAtTheLeastSizeAndStaysInside)
{
    const struct
    {
        const char* what;
        std::string text;
        int fitWidth;         // px; 0: the width of fitsWith and the ellipsis
        const char* fitsWith; // a start of the text, with the blank after it
    } cases[] = {
        {"English", "Hollow Creek Junction for the Harbour Ferry Terminal and the Old Quarry Sidings  arrival", 500,
         nullptr},
        {"the blank before the cut dropped", "Hollow Creek Junction for the Harbour Ferry Terminal", 0,
         "Hollow Creek Junction "},
        {"German", "\xC3\x9C\x62\x65rf\xC3\xBChrung M\xC3\xBChlheim-K\xC3\xA4rlich \xE2\x80\x93 Gro\xC3\x9F"
                   "e Stra\xC3\x9F\x65  Abfahrt", 300, nullptr},
        {"Korean", "\xEC\x88\x98\xEB\x8F\x84\xEA\xB6\x8C \xEC\xA0\x84\xEC\xB2\xA0 1\xED\x98\xB8\xEC\x84\xA0 "
                   "\xED\x95\x98\xED\x96\x89 \xEA\xB8\x89\xED\x96\x89 \xEC\x84\x9C\xEC\x9A\xB8\xEC\x97\xAD "
                   "\xEB\xB0\xA9\xEB\xA9\xB4  \xEB\x8F\x84\xEC\xB0\xA9", 260, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int fitWidth = c.fitsWith ? Width(c.fitsWith + ellipsis, kLeastSize) : c.fitWidth;
        ASSERT_GT(Width(c.text, kLeastSize), fitWidth) << "the case must need a cut";
        const std::string kept = ExpectedCut(c.text, kLeastSize, fitWidth);
        ASSERT_FALSE(kept.empty());
        if (c.fitsWith)
        {
            EXPECT_EQ(kept + " ", c.fitsWith);
        }
        const VGUITextLayout fitted = LaidOut(c.text, kPixelSize, fitWidth);
        EXPECT_EQ(fitted.pixelSize, kLeastSize);
        EXPECT_EQ(fitted.ellipsis, ellipsis);
        ASSERT_EQ(fitted.lines.size(), 1u);
        EXPECT_TRUE(fitted.lines[0].cut);
        EXPECT_EQ(fitted.GetLine(0), kept);
        EXPECT_EQ(fitted.GetShownLine(0), kept + ellipsis);
        EXPECT_EQ(fitted.width, Width(kept + ellipsis, kLeastSize));
        EXPECT_LE(fitted.width, fitWidth);
        // Drawn as the cut line with its ellipsis, at the least size.
        const VGUITextImage drawn = Raster(fitted);
        const VGUITextImage expected = Raster(kept + ellipsis, kLeastSize);
        EXPECT_EQ(drawn.width, expected.width);
        EXPECT_TRUE(drawn.pixels == expected.pixels);
    }
}

TEST_F(TextFitTest, ACutNeverSplitsACharacterAtAnyWidth)
{
    // Two-, three- and one-byte characters mixed: every width cuts between them.
    const std::string text = "\xC3\x9C\x62\x65r \xEC\x84\x9C\xEC\x9A\xB8\xEC\x97\xAD\xE2\x80\x93\xC3\xA4\xC3\xB6 "
                             "\xEA\xB8\x89\xED\x96\x89 Stra\xC3\x9F\x65 \xEB\x8F\x84\xEC\xB0\xA9";
    ASSERT_GT(Width(text, kLeastSize), 300);
    const int ellipsisWidth = Width(ellipsis, kLeastSize);
    for (int fitWidth = 2; fitWidth <= 300; fitWidth += 3)
    {
        SCOPED_TRACE(fitWidth);
        const VGUITextLayout fitted = LaidOut(text, kPixelSize, fitWidth);
        ASSERT_EQ(fitted.lines.size(), 1u);
        const std::string kept(fitted.GetLine(0));
        EXPECT_TRUE(IsWholeUtf8(kept));
        EXPECT_EQ(kept, ExpectedCut(text, kLeastSize, fitWidth));
        // Narrower than the ellipsis, the ellipsis alone is left.
        EXPECT_EQ(fitted.width, fitWidth < ellipsisWidth ? ellipsisWidth : Width(kept + ellipsis, kLeastSize));
        EXPECT_LE(fitted.width, std::max(fitWidth, ellipsisWidth));
    }
}

TEST_F(TextFitTest, ACutLineEndsInTheFontsEllipsisOnlyWhenItSitsOnTheBaseline)
{
    // Noto Sans CJK centres the dots of its ellipsis; DejaVu Sans does not.
    std::vector<std::unique_ptr<VGUIFont>> fonts;
    fonts.push_back(std::make_unique<VGUIFont>("cjk", VGUIFont::GetDefaultFontFile(), VGUIFont::kDefaultFaceIndex,
                                               kPixelSize));
    if (access(kDejaVuSans, R_OK) == 0)
        fonts.push_back(std::make_unique<VGUIFont>("latin", kDejaVuSans, 0, kPixelSize));
    for (const auto& other : fonts)
    {
        SCOPED_TRACE(other->GetName());
        const std::string expected = EllipsisDrawnBy(*other, kLeastSize);
        VGUITextKey key = Key("Hollow Creek Junction for the Harbour Ferry Terminal", kPixelSize, 200);
        key.font = other.get();
        VGUITextLayout fitted;
        other->LayOut(key, fitted);
        ASSERT_EQ(fitted.lines.size(), 1u);
        EXPECT_TRUE(fitted.lines[0].cut);
        EXPECT_EQ(fitted.ellipsis, expected);
        EXPECT_LE(fitted.width, 200);
    }
}

class TextFitLabelTest : public testing::Test
{
protected:
    VTextLabel* Show(const std::string& attributes)
    {
        context->CloseAllDialogs();
        files.Write("GUI\\Fit.xml",
                    DialogXml("VDialog", "<control class=\"VTextLabel\" ID=\"T\" x=\"100\" y=\"200\" width=\"300\" "
                                         "height=\"60\" valign=\"center\" text=\"" +
                                             std::string(kLongText) + "\" " + attributes + "/>"));
        VDialog* dialog = context->ShowDialog("GUI\\Fit.xml");
        return dialog ? static_cast<VTextLabel*>(dialog->Items().FindItemById(VGUIManager::GetID("T"))) : nullptr;
    }
    const std::vector<VGUIQuad>& Paint()
    {
        drawn.Begin(1920, 1080);
        context->Paint(drawn);
        return drawn.GetQuads();
    }

    static constexpr const char* kLongText = "Hollow Creek Junction for the Harbour Ferry Terminal";
    static constexpr float kWidth = 300;  // px of the label
    FreshWorld world;  // first: resets before the others and after they left
    GuiFiles files;
    TestContext context;
    VGUIDrawList drawn;
};

TEST_F(TextFitLabelTest, OnlyALabelThatAsksForItFitsItsTextAndStaysInside)
{
    if (VGUIFont::GetDefaultFontFile().empty())
        GTEST_SKIP() << "Noto Sans CJK is not installed";
    const struct
    {
        const char* attributes;
        bool fitted;
    } cases[] = {
        {"", false},
        {"fit=\"none\"", false},
        {"fit=\"shrink\"", true},
        {"fit=\"shrink\" align=\"right\"", true},
        {"fit=\"shrink\" align=\"center\" fontscale=\"0.6\"", true},
        {"fit=\"shrink\" wrap=\"true\"", false},  // a wrapped text breaks into lines instead
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        VTextLabel* label = Show(c.attributes);
        ASSERT_NE(label, nullptr);
        const VRectanglef box = label->GetBoundingBox();
        const std::vector<VGUIQuad>& quads = Paint();
        ASSERT_EQ(quads.size(), 1u);
        const VGUITextLayout& layout = label->GetTextStates().GetState(VWS_NORMAL).layout;
        EXPECT_EQ(layout.key.fitWidth, c.fitted ? static_cast<int>(kWidth) : 0);
        if (c.fitted)
        {
            EXPECT_GE(quads[0].rect.left, box.left);
            EXPECT_LE(quads[0].rect.right, box.right);
            EXPECT_GE(quads[0].rect.top, box.top);
            EXPECT_LE(quads[0].rect.bottom, box.bottom);
        }
        else if (!label->GetTextStates().GetState(VWS_NORMAL).textWrap)
        {
            // Off, the long text keeps its size and runs out of the label.
            EXPECT_EQ(layout.pixelSize, layout.key.pixelSize);
            EXPECT_GT(quads[0].rect.right, box.right);
        }
    }
}

TEST_F(TextFitLabelTest, AFittedTextIsLaidOutAgainOnlyWhenItChanges)
{
    if (VGUIFont::GetDefaultFontFile().empty())
        GTEST_SKIP() << "Noto Sans CJK is not installed";
    VTextLabel* label = Show("fit=\"shrink\"");
    ASSERT_NE(label, nullptr);
    Paint();
    const long before = VGUIFont::GetLayOutCount();
    const long rasters = VGUIFont::GetRasterizeCount();
    for (int frame = 0; frame < 3; ++frame)
        Paint();
    EXPECT_EQ(VGUIFont::GetLayOutCount(), before);
    EXPECT_EQ(VGUIFont::GetRasterizeCount(), rasters);
    label->GetTextStates().SetText("Hollow Creek Junction for the Harbour Ferry Terminal  depart");
    Paint();
    Paint();
    EXPECT_EQ(VGUIFont::GetLayOutCount(), before + 1);
    EXPECT_EQ(VGUIFont::GetRasterizeCount(), rasters + 1);
    // A wider control fits the text anew.
    label->GetTextStates().GetLayout(VWS_NORMAL, 2 * kWidth);
    EXPECT_EQ(VGUIFont::GetLayOutCount(), before + 2);
}

TEST_F(TextFitLabelTest, AnUnknownFitIsReportedAndTheDialogDoesNotOpen)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(Show("fit=\"squeeze\""), nullptr);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("'T': fit = 'squeeze' is none of none, shrink"), std::string::npos) << report;
}

}  // namespace
