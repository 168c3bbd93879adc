// Where texts break into lines, with a font whose every character is 10 px
// wide: after words and separators, a run cut only when it alone is wider
// than the line, never inside a character.
#include "engine/gui/VGUITextLayout.h"

#include <gtest/gtest.h>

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

}  // namespace
