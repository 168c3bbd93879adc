/*
 * Checks the three statement splitters and AppendStatementPieces, which cuts a range of text at a
 * separator. The tables pass one statement to Parse and read the results back through the getters,
 * with ReadPieces collecting the pieces and probing the indices beside them. Splitters keep state
 * between calls, so the table rows use a fresh one each, while separate cases cover what Clear
 * leaves behind. The cutting function is compared with a simple character loop on random ranges.
 */
#include "parser/CAssignmentStyle.h"
#include "parser/CFunctionBve2Style.h"
#include "parser/CFunctionStyle.h"
#include "parser/StatementPieces.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// The pieces a splitter holds, read through its getter, including the two
// indices just outside the list (which must give the empty text).
template <typename Get>
Texts ReadPieces(int count, Get get)
{
    Texts pieces;
    for (int i = 0; i < count; ++i)
        pieces.emplace_back(get(i).GetBuffer());
    EXPECT_TRUE(get(-1).IsEmpty());
    EXPECT_TRUE(get(count).IsEmpty());
    return pieces;
}

struct SAssignmentCase
{
    const char* statement;
    // Ends the name at its first occurrence; later ones belong to the value, so "A = B = C" gives
    // the single value "B = C".
    const char* keys;
    // A zero here turns cutting off, which keeps the comma in "door,open.wav".
    char separator;
    const char* name;
    Texts values;
};

TEST(CAssignmentStyle, SplitsNameAndValues)
{
    // Once the key is found, n separators give n + 1 values, empty ones included: "Count=" has one
    // empty value and "Key = a," has two. Without the key there are no values at all, which tells
    // "Key" from "Count=".
    const SAssignmentCase cases[] = {
        {"Name = Example", "=", ',', "Name", {"Example"}},
        {"Count=", "=", ',', "Count", {""}},
        {"Values = 1, 2, , 3", "=", ',', "Values", {"1", "2", "", "3"}},
        {"Key = a,", "=", ',', "Key", {"a", ""}},
        {"Key = ,a", "=", ',', "Key", {"", "a"}},
        {"Key", "=", ',', "Key", {}},
        {"A = B = C", "=", ',', "A", {"B = C"}},
        {"Open Left = door,open.wav", "=", '\0', "Open Left", {"door,open.wav"}},
        {"\tName \t=\t x \r", "=", ',', "Name", {"x \r"}},  // only blanks are trimmed
        {"Vertex 1, 2,3", " ", ',', "Vertex", {"1", "2", "3"}},
        {"AddFace,0,1,2", ",", ',', "AddFace", {"0", "1", "2"}},
        {"", "=", ',', "", {}},
    };
    for (const SAssignmentCase& row : cases)
    {
        SCOPED_TRACE(row.statement);
        // Parse appends to values already held, so a splitter shared by the rows would carry
        // values over.
        CAssignmentStyle splitter;
        splitter.Parse(String(row.statement), row.keys, row.separator);
        EXPECT_STREQ(splitter.GetName().GetBuffer(), row.name);
        EXPECT_EQ(ReadPieces(splitter.GetValueCount(), [&](int i) { return splitter.GetValue(i); }), row.values);
    }
}

TEST(CAssignmentStyle, DropsOnlyTrailingEmptyValuesAndClearKeepsName)
{
    CAssignmentStyle splitter;
    // Four commas give five values: a, empty, b, empty, empty. Dropping removes the last two; the
    // empty one in the middle stays, so "b" keeps index 2.
    splitter.Parse(String("K = a, , b, ,"), "=", ',');
    ASSERT_EQ(splitter.GetValueCount(), 5);
    splitter.DropTrailingEmptyValues();
    ASSERT_EQ(splitter.GetValueCount(), 3);
    EXPECT_STREQ(splitter.GetValue(0).GetBuffer(), "a");
    EXPECT_STREQ(splitter.GetValue(1).GetBuffer(), "");
    EXPECT_STREQ(splitter.GetValue(2).GetBuffer(), "b");

    splitter.Clear();
    EXPECT_EQ(splitter.GetValueCount(), 0);
    EXPECT_STREQ(splitter.GetName().GetBuffer(), "K");

    // A second Parse appends to the values it finds.
    splitter.Parse(String("L = x"), "=", ',');
    splitter.Parse(String("M = y"), "=", ',');
    EXPECT_STREQ(splitter.GetName().GetBuffer(), "M");
    EXPECT_EQ(splitter.GetValueCount(), 2);
}

struct SFunctionCase
{
    const char* statement;
    const char* opening;
    const char* closing;
    const char* name;
    Texts args;
};

TEST(CFunctionStyle, SplitsNameAndArguments)
{
    // Arguments exist only between an opening and a later closing mark. "Curve" and the unclosed
    // "F(a" therefore have none, while "Curve()" has one empty argument.
    const SFunctionCase cases[] = {
        {"Curve(600, 0)", "(", ")", "Curve", {"600", "0"}},
        {"Curve", "(", ")", "Curve", {}},
        {"Curve()", "(", ")", "Curve", {""}},
        {" F ( a , b ) ", "(", ")", "F", {"a", "b"}},
        {"F(g(1), 2)", "(", ")", "F", {"g(1)", "2"}},  // first opening, last closing
        {"F)x(", "(", ")", "F)x", {}},                  // closing before opening
        {"F(a", "(", ")", "F", {}},
        {"Rail[3]", "[", "]", "Rail", {"3"}},
    };
    for (const SFunctionCase& row : cases)
    {
        SCOPED_TRACE(row.statement);
        CFunctionStyle splitter;
        splitter.Parse(String(row.statement), row.opening, row.closing, ',');
        EXPECT_STREQ(splitter.GetName().GetBuffer(), row.name);
        EXPECT_EQ(ReadPieces(splitter.GetArgCount(), [&](int i) { return splitter.GetArg(i); }), row.args);
    }
}

struct SBve2Function
{
    std::string name;
    Texts args;
};

struct SBve2Case
{
    const char* line;
    const char* prefix;
    std::vector<SBve2Function> functions;
};

TEST(CFunctionBve2Style, SplitsPrefixAndFunctionChain)
{
    // The prefix is the text before the first dot, or the default given to Parse if that is empty.
    // "Track.FreeObj(0;3).Height(1)" gives FreeObj with 0 and 3; the character after ')' is
    // skipped and the rest is read as the next function, Height with 1. A function without
    // arguments still holds one empty argument, as in "Route.Comment", but none when '(' ends the
    // line.
    const SBve2Case cases[] = {
        {"Track.Rail(1;2;0)", "Track", {{"Rail", {"1", "2", "0"}}}},
        {".Pitch 5", "Track", {{"Pitch", {"5"}}}},  // one character, no parentheses
        {"Track.FreeObj(0;3).Height(1)", "Track", {{"FreeObj", {"0", "3"}}, {"Height", {"1"}}}},
        {"Route.Comment", "Route", {{"Comment", {""}}}},
        {"  .Rail 1; 2  ", "Track", {{"Rail", {"1", "2"}}}},
        {"Track .Rail(1)", "Track ", {{"Rail", {"1"}}}},
        {"Track.Rail()", "Track", {{"Rail", {""}}}},
        {"Track.Rail(", "Track", {{"Rail", {}}}},             // '(' ends the line
        {"Track.Rail(1;2", "Track", {{"Rail", {"1", ""}}}},   // last character taken as ')'
        {"Track.Rail (1) ", "Track", {{"Rail", {"1"}}}},
        {"Track.A(1) (2)", "Track", {{"A", {"1"}}, {"", {"2"}}}},
        {"Track.A(1)xy", "Track", {{"A", {"1"}}, {"", {"y"}}}},  // its leading character is dropped
        {"Options", "Options", {}},
        {"", "Track", {}},
    };
    for (const SBve2Case& row : cases)
    {
        SCOPED_TRACE(row.line);
        CFunctionBve2Style splitter;
        // Parse trims the String it is given, so the row's text is copied into a variable first.
        String line(row.line);
        splitter.Parse(line, "Track", ';');
        EXPECT_STREQ(splitter.GetPrefix().GetBuffer(), row.prefix);
        ASSERT_EQ(splitter.GetFunctionCount(), static_cast<int>(row.functions.size()));
        for (int i = 0; i < splitter.GetFunctionCount(); ++i)
        {
            const SBve2Function& expected = row.functions[i];
            // The expected name is a std::string, which makes this compare the text and not two
            // pointers.
            EXPECT_EQ(splitter.GetFunctionName(i).GetBuffer(), expected.name);
            EXPECT_EQ(ReadPieces(splitter.GetArgCount(i), [&](int j) { return splitter.GetArg(i, j); }),
                      expected.args);
        }
    }
}

TEST(CFunctionBve2Style, OutOfRangeIndicesGiveEmptyResults)
{
    CFunctionBve2Style splitter;
    String line("Track.Rail(1)");
    splitter.Parse(line, "Track", ';');
    // The line holds one function, so 1 is the first index past the end.
    const int outside[] = {-1, 1, 1000};
    for (int i : outside)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(splitter.GetFunctionName(i).IsEmpty());
        EXPECT_EQ(splitter.GetArgCount(i), 0);
        EXPECT_TRUE(splitter.GetArg(i, 0).IsEmpty());
    }
    // Here the function exists and only the argument index is too large.
    EXPECT_TRUE(splitter.GetArg(0, 5).IsEmpty());
}

TEST(CFunctionBve2Style, TrimsTheLineInPlaceAndClearKeepsPrefix)
{
    CFunctionBve2Style splitter;
    String line(" \tWith.Track \t");
    splitter.Parse(line, "", ';');
    EXPECT_STREQ(line.GetBuffer(), "With.Track");
    splitter.Clear();
    EXPECT_EQ(splitter.GetFunctionCount(), 0);
    EXPECT_STREQ(splitter.GetPrefix().GetBuffer(), "With");
}

}  // namespace

namespace {

// The cut as a plain character loop, against which the searching one is checked.
Texts ReferencePieces(const String& text, int from, int to, char separator)
{
    Texts out;
    int start = from;
    // Running up to and including the end lets it act as a final separator, which emits the last
    // piece. An empty range therefore gives one empty piece, and a reversed range gives none.
    for (int i = from; i <= to; ++i)
    {
        // The range check comes first, so the character at the end position is not read.
        if (i < to && text[i] != separator)
            continue;
        String piece;
        piece.AssignTrimmedMid(text, start, i);
        out.emplace_back(piece.GetBuffer());
        start = i + 1;
    }
    return out;
}

TEST(StatementPieces, CutsAsACharacterLoopWould)
{
    // The fixed seed repeats the same 5000 cases on each run, so a failure can be reproduced.
    std::mt19937 random(3);
    const char alphabet[] = {'a', ',', ';', ' ', '\t', '=', 'b'};
    for (int n = 0; n < 5000; ++n)
    {
        std::string raw;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            raw += alphabet[random() % sizeof alphabet];
        const String text(raw.c_str());
        // Ranges inside the text, past its end up to the block's, empty and reversed.
        const int from = static_cast<int>(random() % 45);
        const int to = random() % 8 == 0 ? String::kNotFoundFirst : static_cast<int>(random() % 45);
        // Index 0 picks the zero character, which does not occur inside the generated text.
        const char separator = "\0,;="[random() % 4];
        SCOPED_TRACE(testing::Message() << '"' << raw << "\" [" << from << ", " << to << ") '" << separator << "'");
        // Made anew for each case because the pieces are appended to it.
        Array<String> pieces;
        AppendStatementPieces(text, from, to, separator, pieces);
        Texts got;
        for (const String& piece : pieces)
            got.emplace_back(piece.GetBuffer());
        ASSERT_EQ(got, ReferencePieces(text, from, to, separator));
    }
}

}  // namespace
