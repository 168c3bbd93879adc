/*
 * Checks String's value behaviour: the cut at 255 characters, blocks shared until a write, ranges
 * and searches, and the reading of numbers. Several tests pass a string its own buffer, since a
 * writer that released or overwrote its block too early would lose its source. Number reading is
 * compared bit by bit with the C library over fixed and generated texts. One test hands strings
 * from a worker thread to the main thread.
 */
#include "core/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(String, CutsAt255Characters)
{
    const std::string longText(300, 'x');
    String assigned;
    assigned = longText.c_str();
    String formatted;
    formatted.Format("%s", longText.c_str());
    for (const String* s : {&assigned, &formatted})
    {
        EXPECT_EQ(s->GetLength(), 255);
        EXPECT_EQ(std::string(s->GetBuffer()), longText.substr(0, 255));
    }
}

TEST(String, CopiesShareUntilWritten)
{
    String a("MiXeD");
    String b = a;
    // Equal addresses show that the copy shares the block; MakeLower then has to give b a block of
    // its own before writing, or a would change too.
    EXPECT_EQ(a.GetBuffer(), b.GetBuffer());
    b.MakeLower();
    EXPECT_STREQ(a.GetBuffer(), "MiXeD");
    EXPECT_STREQ(b.GetBuffer(), "mixed");
    String c;
    c = b;
    c = a;  // releases its share of b's block
    EXPECT_STREQ(c.GetBuffer(), "MiXeD");
}

TEST(String, WritersMayReadTheirOwnBlock)
{
    String s("abcdef");
    // The source lies inside the block being replaced, so the text has to be taken over before
    // that block is released or overwritten.
    s = s.GetBuffer() + 2;
    EXPECT_STREQ(s.GetBuffer(), "cdef");
    s.Format("<%s>", s.GetBuffer());
    EXPECT_STREQ(s.GetBuffer(), "<cdef>");
    // The end is exclusive: characters 1 and 2 of "<cdef>" are "cd".
    s.AssignMid(s, 1, 3);
    EXPECT_STREQ(s.GetBuffer(), "cd");
}

// Callers pass a search result straight on as the end of a range. The 256 of FindFirstOf lies past
// the longest text, so a miss keeps everything; the -1 of FindLastOf gives an empty range. Making
// the two values equal would break one of these uses.
TEST(String, NotFoundValuesDifferAndCallersRelyOnBoth)
{
    String s("abc");
    EXPECT_EQ(s.FindFirstOf("z"), 256);
    EXPECT_EQ(s.FindFirstOf(""), 256);
    EXPECT_EQ(s.FindFirstOf(nullptr), 256);
    EXPECT_EQ(s.FindLastOf("z"), -1);
    EXPECT_EQ(String().FindLastOf("a"), -1);
    EXPECT_EQ(String("a.b.c").FindFirstOf("."), 1);
    EXPECT_EQ(String("a.b.c").FindLastOf("."), 3);

    String kept = s;
    kept.Keep(0, kept.FindFirstOf("z"));
    EXPECT_STREQ(kept.GetBuffer(), "abc");
    String mid(s, 0, s.FindLastOf("z"));
    EXPECT_STREQ(mid.GetBuffer(), "");
    EXPECT_STREQ(String(s, -5, 2).GetBuffer(), "ab");
    EXPECT_STREQ(String(s, 1, 100).GetBuffer(), "bc");
}

// Blanks and tabs go from both ends, but a trailing \r stays.
TEST(String, Trim)
{
    struct Row { const char* in; const char* out; } rows[] = {
        {" \t abc\t ", "abc"},
        {"abc\r", "abc\r"},
        {"   ", ""},
        {"", ""},
        {"a b", "a b"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.in);
        String s(row.in);
        s.Trim();
        EXPECT_STREQ(s.GetBuffer(), row.out);
    }
}

// The range is cut first and trimmed afterwards: 0 to 8 takes "  ab c \t" and leaves "ab c". An
// end of 256, the result of a failed FindFirstOf, reaches to the end of the text.
TEST(String, AssignTrimmedMidCutsThenTrims)
{
    const char* source = "  ab c \t;x ";  // 11 characters
    struct Row { int from, to; const char* out; } rows[] = {
        {0, 256, "ab c \t;x"},  // past the end: to the end
        {0, 8, "ab c"},         // up to the ';'
        {-5, 4, "ab"},          // a negative start counts from 0
        {6, 8, ""},             // only blanks
        {9, 100, "x"},
        {5, 3, ""},             // an empty range
        {20, 30, ""},           // wholly past the end
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.from << ".." << row.to);
        String s;
        s.AssignTrimmedMid(String(source), row.from, row.to);
        EXPECT_STREQ(s.GetBuffer(), row.out);
        String own(source);  // its own block as the source
        own.AssignTrimmedMid(own, row.from, row.to);
        EXPECT_STREQ(own.GetBuffer(), row.out);
    }
}

// The second argument selects the comparison: 0 ignores case, 1 is exact.
TEST(String, EqualsExactOrIgnoringAsciiCase)
{
    String s("English");
    EXPECT_TRUE(s.Equals("english", 0));
    EXPECT_FALSE(s.Equals("english", 1));
    EXPECT_TRUE(s.Equals("English", 1));
    EXPECT_TRUE(String() == String(""));
    EXPECT_TRUE(String().Equals("", 1));
}

// An optional sign must be followed by a digit; after that digits, dots and blanks pass. The
// answer does not tell what ToFloat reads: "1e5" and ".5" are refused here although ToFloat reads
// both, and "1.2.3" passes although reading stops at 1.2.
TEST(String, IsNumber)
{
    struct Row { const char* text; bool number; } rows[] = {
        {"12.5", true}, {"1.2.3", true}, {"-5", true}, {"+40", true}, {"1 2", true},
        {"", false}, {"+", false}, {".5", false}, {" 5", false}, {"5-", false}, {"1e5", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(String(row.text).IsNumber(), row.number);
    }
}

TEST(String, NumbersSaturateAndReadTheLeadingValue)
{
    struct Row { const char* text; int i; float f; } rows[] = {
        {"42", 42, 42.0f},
        {"-7.5", -7, -7.5f},
        {"12abc", 12, 12.0f},
        {"", 0, 0.0f},
        {"99999999999999", 2147483647, 99999999999999.0f},
        {"-99999999999999", -2147483647 - 1, -99999999999999.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(String(row.text).ToInt(), row.i);
        EXPECT_FLOAT_EQ(String(row.text).ToFloat(), row.f);
    }
    EXPECT_EQ(String().ToInt(), 0);
}

TEST(String, NumbersReadAsStrtodAndStrtolReadThem)
{
    // The value must be strtod's to the bit (and the integer strtol's,
    // saturated), whatever form the text takes.
    std::vector<std::string> texts = {
        "0", "-0", "1.", ".5", "-.5", ".", "-", "+1.5", "+-1", "--1", " 2", "\t3", "1e5", "1E-3", "1e",
        "1e+", "2.5e+3x", "0x1p3", "0X10", "-0x8", "0xg", "inf", "-infinity", "nan", "1e400", "-1e400",
        "1e-400", "4.9e-324", "1.17549435e-38", "3.4028235e38", "3.4028236e38", "0.1", "123456789012345678901234567890",
        "1,5", "1_000", "12abc", "00012.50", "9007199254740993", "1.000000059604644775390625",
        "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999999999999", "-99999999999999999999",
        "+7", "- 7", "\v8", "0x1F", "-0", "007",
    };
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i)
    {
        // Decimal numbers as files write them, some with many digits or exponents.
        std::string text = random() % 4 ? "" : "-";
        // Up to 11 digits goes beyond the int range, and 0 digits yields texts such as "-" or
        // ".5".
        const int whole = static_cast<int>(random() % 12);
        for (int d = 0; d < whole; ++d)
            text += static_cast<char>('0' + random() % 10);
        if (random() % 3)
        {
            text += '.';
            const int fraction = static_cast<int>(random() % 22);
            for (int d = 0; d < fraction; ++d)
                text += static_cast<char>('0' + random() % 10);
        }
        // The cast comes before the subtraction because the generator's numbers are unsigned and
        // would wrap below zero. Exponents run from -45 to 44, past both ends of the float range.
        if (random() % 5 == 0)
            text += "e" + std::to_string(static_cast<int>(random() % 90) - 45);
        texts.push_back(text);
    }
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        // The reference is strtod's double narrowed to float; strtof rounds once instead of twice
        // and may differ in the last bit.
        const float expected = static_cast<float>(std::strtod(text.c_str(), nullptr));
        const float read = String(text.c_str()).ToFloat();
        // Comparing bytes tells -0 from 0 and lets a NaN match itself, neither of which == would
        // do.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << read << " against " << expected;
        // Base 10 stops at the x, so "0x1F" is 0 as an integer but 31 as a float. Where long is 64
        // bits wide, the next line brings the value down to the int limits.
        const long whole = std::strtol(text.c_str(), nullptr, 10);
        const int expectedInt = whole > INT_MAX ? INT_MAX : (whole < INT_MIN ? INT_MIN : static_cast<int>(whole));
        EXPECT_EQ(String(text.c_str()).ToInt(), expectedInt);
        // A range of a longer text reads as the text of that range alone.
        const std::string longer = text + "5e9";
        // String cuts at 255 characters, so the range is capped alike. With "5e9" appended, "12"
        // becomes "125e9" and must still read as 12.
        const int length = static_cast<int>(text.size() < 255 ? text.size() : 255);
        const float ranged = ReadLeadingFloat(longer.c_str(), length);
        EXPECT_EQ(std::memcmp(&ranged, &read, sizeof read), 0);
        EXPECT_EQ(ReadLeadingInt(longer.c_str(), length), expectedInt);
    }
}

TEST(String, TextsMadeOnOneThreadLiveOnAnother)
{
    // Threads keep freed blocks for reuse; a text made on a worker and
    // dropped on this thread, or outliving the worker, stays whole.
    std::vector<String> made(64);
    std::thread worker([&] {
        std::vector<String> scratch;
        // These thousand texts are freed on the worker first, so that the 64 kept ones can be
        // built from reused blocks.
        for (int i = 0; i < 1000; ++i)
            scratch.emplace_back(std::to_string(i).c_str());
        scratch.clear();
        for (int i = 0; i < 64; ++i)
            made[i] = String(std::to_string(i * 3).c_str());
    });
    // The join must come before the reads: it makes the worker's writes visible here, and the
    // texts have then outlived their thread.
    worker.join();
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(made[i].ToInt(), i * 3);
    // Blocks made by the worker are freed on this thread, where the next String may pick one up.
    // Leftover characters would show at index 5, just behind "again".
    made.clear();
    String reused("again");
    EXPECT_STREQ(reused.GetBuffer(), "again");
    EXPECT_EQ(reused[5], 0);  // a reused block is zero-filled again
    EXPECT_EQ(reused[255], 0);
}

// An empty String still gives a readable buffer with a terminator, and a null text counts as
// empty.
TEST(String, EmptyValueReadsAsEmptyText)
{
    String s;
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_STREQ(s.GetBuffer(), "");
    EXPECT_EQ(s[0], 0);
    s.Clear();
    EXPECT_EQ(s.GetLength(), 0);
    String nullText(nullptr);
    EXPECT_EQ(nullText.GetLength(), 0);
}

}  // namespace
