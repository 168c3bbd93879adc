// The command-line cutter of the object reader gives what the general
// key-and-values splitter gives, piece for piece and number for number.
#include "formats/bve/CBveCommandLine.h"
#include "parser/CAssignmentStyle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// Joins random pieces (names, numbers, separators, blanks) into 20,000 lines and sends each
// through CAssignmentStyle and CBveCommandLine, which must agree on the name, the value count and
// each value as text, float and int. The general splitter is the reference, but its trailing empty
// values have to be dropped first for the counts to match.
TEST(CBveCommandLine, CutsAsTheKeyAndValuesSplitterDoes)
{
    // A fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 random(9);
    const char* pieces[] = {"AddVertex", "vertex", "Face2", " ", "\t", ",", ",", "1", "-2.5", "3e2", "+4", "0x10",
                            "abc", ".5", "99999999999", "", "  7 ", "\t8\t"};
    for (int n = 0; n < 20000; ++n)
    {
        std::string raw;
        const int parts = static_cast<int>(random() % 14);
        for (int i = 0; i < parts; ++i)
            raw += pieces[random() % (sizeof pieces / sizeof *pieces)];
        const String line(raw.c_str());
        const char keySeparator = random() % 2 ? ',' : ' ';
        SCOPED_TRACE(testing::Message() << '"' << raw << "\" key '" << keySeparator << "'");

        CAssignmentStyle expected;
        const char keys[2] = {keySeparator, 0};
        expected.Parse(line, keys, ',');
        expected.DropTrailingEmptyValues();
        CBveCommandLine cut;
        cut.Parse(line, keySeparator);

        ASSERT_EQ(cut.IsNameEmpty(), expected.GetName().IsEmpty());
        for (const char* command : {"AddVertex", "vertex", "Face2", "face"})
            ASSERT_EQ(cut.NameIs(command), expected.GetName().Equals(command, 0)) << command;
        ASSERT_EQ(cut.GetValueCount(), expected.GetValueCount());
        // Index -1 and the count itself lie outside the values on purpose: both must give the same
        // answer there too.
        for (int i = -1; i <= expected.GetValueCount(); ++i)
        {
            const String value = expected.GetValue(i);
            ASSERT_STREQ(cut.GetValue(i).GetBuffer(), value.GetBuffer()) << "value " << i;
            ASSERT_EQ(cut.IsValueEmpty(i), value.IsEmpty()) << "value " << i;
            const float number = cut.ToFloat(i), expectedNumber = value.ToFloat();
            // Compared bit by bit, so 0 and -0 would count as different.
            ASSERT_EQ(std::memcmp(&number, &expectedNumber, sizeof number), 0) << "value " << i;
            ASSERT_EQ(cut.ToInt(i), value.ToInt()) << "value " << i;
        }
    }
}

}  // namespace
