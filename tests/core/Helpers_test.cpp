/*
 * Checks the time, text comparison and number helpers at their limits: empty and negative input,
 * overflow, NaN and bytes above 0x7F.
 */
#include "core/Helpers.h"
#include "core/String.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The first field is hours and the last is seconds, so "45" counts as both and "1:2:3:4" gives
// 3600 + 120 + 4, with the 3 dropped. Overflow stops at the largest int.
TEST(Helpers, ParseTime)
{
    struct Row { const char* text; int seconds; } rows[] = {
        {"", -1},
        {"08:15:30", 29730},
        {"12:34", 12 * 3600 + 34},
        {"45", 45 * 3600 + 45},
        {"1:2:3:4", 3724},
        {"99999999:00:00", 2147483647},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseTime(String(row.text)), row.seconds);
    }
}

// Hours may take more than two digits. The -1 that ParseTime returns for an empty text turns back
// into an empty text.
TEST(Helpers, FormatTime)
{
    EXPECT_STREQ(FormatTime(3725).GetBuffer(), "01:02:05");
    EXPECT_STREQ(FormatTime(0).GetBuffer(), "00:00:00");
    EXPECT_STREQ(FormatTime(100 * 3600).GetBuffer(), "100:00:00");
    EXPECT_STREQ(FormatTime(-1).GetBuffer(), "");
}

TEST(Helpers, CompareText)
{
    EXPECT_EQ(CompareText("abc", "abc"), 0);
    EXPECT_EQ(CompareText("abd", "abc"), 1);
    EXPECT_EQ(CompareText("ab", "abc"), -1);
    EXPECT_EQ(CompareText("\xC0", "a"), -1);  // bytes compare as signed char
    EXPECT_EQ(CompareTextNoCase("Q", "q"), 0);
    // These two differ by 0x20, as upper and lower case letters do, yet must not be folded.
    EXPECT_NE(CompareTextNoCase("[", "{"), 0);
    EXPECT_EQ(CompareTextNoCase("B", "a"), -1);  // sign of the original bytes
    EXPECT_EQ(CompareTextNoCase("abc", "ABD"), 1);   // c (0x63) against D (0x44)
}

TEST(Helpers, FractionAndClamp)
{
    float whole = 0.0f;
    EXPECT_FLOAT_EQ(Fraction(2.75f, &whole), 0.75f);
    EXPECT_FLOAT_EQ(whole, 2.0f);
    EXPECT_FLOAT_EQ(Fraction(-2.25f, &whole), -0.25f);
    EXPECT_FLOAT_EQ(whole, -2.0f);
    // The whole part saturates at the int limit.
    Fraction(1e20f, &whole);
    EXPECT_FLOAT_EQ(whole, 2147483647.0f);
    double dwhole = 0.0;
    EXPECT_DOUBLE_EQ(Fraction(std::numeric_limits<double>::quiet_NaN(), &dwhole) == 0.0, false);
    EXPECT_DOUBLE_EQ(dwhole, 0.0);

    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Clamp01(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
}

}  // namespace
