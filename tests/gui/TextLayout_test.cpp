// Where texts break into lines, with a font whose every character is 10 px
// wide: after words and separators, a run cut only when it alone is wider
// than the line, never inside a character. How a text fitted to a width
// picks its size from a font whose widths grow with it, and where a line too
// wide even then is cut for its ellipsis.
#include "engine/gui/VGUITextLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kCharWidth = 10;  // px of every character of the test font

class CFixedWidth : public IVGUITextMeasure
{
public:
    int GetWidth(std::string_view run) const override
    {
        int characters = 0;
        for (char c : run)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return characters * kCharWidth;
    }
};

std::vector<std::string> Lines(const std::string& text, int wrapWidth, int maxLines = 100)
{
    const CFixedWidth measure;
    std::vector<std::string> lines;
    for (const VGUITextLine& line : BreakTextLines(text, wrapWidth, maxLines, measure))
    {
        const std::string_view shown = std::string_view(text).substr(line.start, line.length);
        EXPECT_EQ(line.width, measure.GetWidth(shown)) << shown;
        lines.emplace_back(shown);
    }
    return lines;
}

TEST(TextLayout, LinesBreakAfterWordsAndSeparatorsAndCutOnlyARunLongerThanTheLine)
{
    struct Case
    {
        const char* what;
        const char* text;
        int wrapWidth;  // px: 100 holds ten characters
        std::vector<std::string> lines;
    } cases[] = {
        {"a text that fits", "short", 100, {"short"}},
        {"exactly the width", "0123456789", 100, {"0123456789"}},
        {"no wrapping", "a long line that is not wrapped", 0, {"a long line that is not wrapped"}},
        {"after words", "one two three four", 100, {"one two", "three four"}},
        {"blanks at the break dropped", "one   two three", 100, {"one   two", "three"}},
        {"after '_' and '\\'", "Example_Line_South\\Day\\321_Spring", 100,
         {"Example_", "Line_", "South\\Day\\", "321_Spring"}},
        {"after '/'", "maps/valley/line.csv", 100, {"maps/", "valley/", "line.csv"}},
        {"a run wider than the line", "abcdefghijklmnopqrstuvwxy", 100, {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {"a word first moves to its own line", "ab abcdefghijklmno", 100, {"ab", "abcdefghij", "klmno"}},
        {"a separator past the width is no break", "abcdefghij_k", 100, {"abcdefghij", "_k"}},
        {"line feeds", "first\n\nthird line that wraps", 100, {"first", "", "third line", "that wraps"}},
        {"line feeds unwrapped", "a\nb", 0, {"a", "b"}},
        {"a line feed at the end", "a\n", 0, {"a", ""}},
        {"leading blanks kept", " - a message", 200, {" - a message"}},
        {"two-byte characters", "ÄÖÜäöüßÄÖÜäö", 100, {"ÄÖÜäöüßÄÖÜ", "äö"}},
        {"three-byte characters", "가나다 라마바사 아자차카타파하", 100, {"가나다 라마바사", "아자차카타파하"}},
        {"a line narrower than a character", "abc", 5, {"a", "b", "c"}},
        {"an empty text", "", 100, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lines(c.text, c.wrapWidth), c.lines);
    }
}

TEST(TextLayout, NoMoreLinesThanAskedFor)
{
    EXPECT_EQ(Lines("a\nb\nc", 0, 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Lines("aaaaaaaaaabbbbbbbbbbcccccccccc", 100, 2), (std::vector<std::string>{"aaaaaaaaaa", "bbbbbbbbbb"}));
}

TEST(TextLayout, BrokenCharactersAndHugeRunsEndWithoutCuttingBytesApart)
{
    // Continuation bytes without a lead byte form one character together.
    EXPECT_EQ(Lines(std::string(30, '\x80'), 100), (std::vector<std::string>{std::string(30, '\x80')}));
    // A run of 100 000 characters gives lines of ten until the limit.
    const std::vector<std::string> lines = Lines(std::string(100000, 'x'), 100, 50);
    ASSERT_EQ(lines.size(), 50u);
    for (const std::string& line : lines)
        EXPECT_EQ(line, std::string(10, 'x'));
}

TEST(TextLayout, AFittedTextIsNeverShrunkBelowSevenTenthsOfItsSize)
{
    // 70 % rounded up to a whole pixel, at least one.
    const struct
    {
        int pixelSize, least;
    } cases[] = {{100, 70}, {40, 28}, {38, 27}, {25, 18}, {10, 7}, {3, 3}, {2, 2}, {1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pixelSize);
        EXPECT_EQ(LeastFitPixelSize(c.pixelSize), c.least);
    }
}

TEST(TextLayout, AFittedTextTakesTheLargestSizeAtWhichItFits)
{
    struct Case
    {
        const char* what;
        std::function<int(int)> widestAt;  // px of the text at a size
        int pixelSize;                     // its own size
        int width;                         // px to fit
        int size;                          // px chosen
    } cases[] = {
        {"fits at its size", [](int s) { return 10 * s; }, 40, 400, 40},
        {"a pixel too wide", [](int s) { return 10 * s; }, 40, 399, 39},
        {"shrunk further", [](int s) { return 10 * s; }, 40, 330, 33},
        {"fits at the least size", [](int s) { return 10 * s; }, 40, 280, 28},
        {"fits at none", [](int s) { return 10 * s; }, 40, 279, 28},
        // Widths not in proportion to the size: the proportional guess (31
        // and 35) is a size too large or too small.
        {"wider at small sizes", [](int s) { return 10 * s + 60; }, 40, 360, 30},
        {"narrower at small sizes", [](int s) { return 10 * s - 60; }, 40, 300, 36},
        {"a jump in the widths", [](int s) { return s < 35 ? 10 * s : 10 * s + 50; }, 40, 390, 34},
        {"too small to shrink", [](int s) { return 10 * s; }, 2, 10, 2},
        {"a one-pixel font", [](int s) { return 10 * s; }, 1, 5, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<int> asked;
        const auto widestAt = [&](int size) {
            asked.push_back(size);
            return c.widestAt(size);
        };
        EXPECT_EQ(FitPixelSize(c.pixelSize, c.width, widestAt), c.size);
        // Only sizes it may choose are measured.
        for (int size : asked)
        {
            EXPECT_LE(size, c.pixelSize);
            EXPECT_GE(size, LeastFitPixelSize(c.pixelSize));
        }
    }
}

TEST(TextLayout, ALineTooWideIsCutAtACharacterForItsEllipsis)
{
    const CFixedWidth measure;
    const std::string ellipsis = "\xE2\x80\xA6";  // one character of 10 px
    struct Case
    {
        const char* what;
        std::string text;
        std::size_t start;       // of the line in the text
        int width;               // px to fit
        std::string_view ends;   // what follows the kept bytes
        std::string shown;       // kept bytes
        bool cut;
    } cases[] = {
        {"a line that fits is kept", "abcdefghij", 0, 100, ellipsis, "abcdefghij", false},
        {"a pixel too narrow", "abcdefghij", 0, 99, ellipsis, "abcdefgh", true},
        {"between two characters", "abcdefghij", 0, 55, ellipsis, "abcd", true},
        {"the blanks before the cut dropped", "ab  cdef", 0, 45, ellipsis, "ab", true},
        {"two-byte characters", "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC", 0, 35, ellipsis,
         "\xC3\x84\xC3\x96", true},
        {"three-byte characters", "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88", 0, 35,
         ellipsis, "\xEA\xB0\x80\xEB\x82\x98", true},
        {"only the ellipsis fits", "abc", 0, 15, ellipsis, "", true},
        {"not even the ellipsis fits", "abc", 0, 5, ellipsis, "", true},
        {"a line after others", "first\nsecond line", 6, 50, ellipsis, "seco", true},
        {"three full stops", "abcdefghij", 0, 55, "...", "ab", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::size_t feed = c.text.find('\n', c.start);
        const std::size_t length = (feed == std::string::npos ? c.text.size() : feed) - c.start;
        const VGUITextLine line{c.start, length, measure.GetWidth(std::string_view(c.text).substr(c.start, length))};
        const VGUITextLine fitted = CutLine(c.text, line, c.width, c.ends, measure);
        EXPECT_EQ(fitted.start, c.start);
        EXPECT_EQ(c.text.substr(fitted.start, fitted.length), c.shown);
        EXPECT_EQ(fitted.cut, c.cut);
        const std::string drawn = c.shown + (c.cut ? std::string(c.ends) : "");
        EXPECT_EQ(fitted.width, measure.GetWidth(drawn));
    }
}

}  // namespace
