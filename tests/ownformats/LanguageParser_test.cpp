/*
 * Writes small language files, loads them with CMoxLanguageParser and compares the GUI manager's
 * three text tables and the message log with what is expected. The tables belong to the GUI
 * manager and not to the reader, so texts outlive a reader object. Each table is read back as a
 * list of "KEY=text" strings, which makes order and duplicates part of the comparison.
 */
#include "formats/own/CMoxLanguageParser.h"

#include "OwnFormatsTest.h"
#include "WorldProbe.h"

#include <array>

namespace {

using LanguageTest = OwnFormatsTest;

struct STables
{
    std::vector<std::string> english, korean, german;
};

// The table index is the language: 0 English, 1 Korean, 2 German.
STables Tables() { return {LanguageTable(0), LanguageTable(1), LanguageTable(2)}; }

void ExpectTables(const STables& expected)
{
    const STables got = Tables();
    EXPECT_EQ(got.english, expected.english);
    EXPECT_EQ(got.korean, expected.korean);
    EXPECT_EQ(got.german, expected.german);
}

// The literal for the last word is split after \x9C because a hex escape takes in every hex digit
// that follows, and the "b" of "ber" is one.
TEST_F(LanguageTest, EachLanguageNodeFillsItsTable)
{
    // A byte-order mark first, node names in any case, UTF-8 passed byte for byte.
    Write("lang.txt",
          "\xEF\xBB\xBF#English { TITLE = Railway; }\n"
          "#KOREAN { TITLE = \xEC\xB2\xA0\xEB\x8F\x84; }\n"
          "#german { TITLE = Eisenbahn \xC3\x9C" "ber; }\n");
    CMoxLanguageParser reader;
    EXPECT_TRUE(reader.Load("lang.txt"));
    ExpectTables({{"TITLE=Railway"}, {"TITLE=\xEC\xB2\xA0\xEB\x8F\x84"}, {"TITLE=Eisenbahn \xC3\x9C" "ber"}});
    EXPECT_TRUE(Logged().empty());
}

TEST_F(LanguageTest, EntriesKeepTheFirstValueInFileOrder)
{
    struct SCase
    {
        const char* label;
        const char* file;
        STables expected;
    };
    const SCase cases[] = {
        {"text cut at the first comma", "#English { MSG = Hello, world; }", {{"MSG=Hello"}, {}, {}}},
        {"empty text kept", "#English { MSG = ; }", {{"MSG="}, {}, {}}},
        {"no '=' adds nothing", "#English { MSG; }", {{}, {}, {}}},
        {"empty key adds nothing", "#English { = text; }", {{}, {}, {}}},
        {"key twice kept twice", "#English { A = 1; A = 2; }", {{"A=1", "A=2"}, {}, {}}},
        {"key case kept", "#English { Key = x; KEY = y; }", {{"Key=x", "KEY=y"}, {}, {}}},
        {"statement over lines", "#English { MSG = a\n b; }", {{"MSG=a b"}, {}, {}}},
        {"nested node ignored", "#English { #Inner { X = 1; } Y = 2; }", {{"Y=2"}, {}, {}}},
        {"unknown node after Korean stays Korean", "#Korean { A = 1; } #French { B = 2; }", {{}, {"A=1", "B=2"}, {}}},
        {"unknown node first is English", "#French { B = 2; } #German { C = 3; }", {{"B=2"}, {}, {"C=3"}}},
        {"a new file starts in English", "#French { D = 4; }", {{"D=4"}, {}, {}}},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.label);
        // Empties the tables so that entries of the row before do not count in this one.
        GUIManager::Instance().ClearTexts();
        Write("lang.txt", row.file);
        CMoxLanguageParser reader;
        // The reader object is reused so that a file must reset its language.
        Write("korean.txt", "#Korean { }");
        // Leaves Korean as the last language this reader met. If it carried over, the "#French { D
        // = 4; }" row would land in the Korean table.
        reader.Load("korean.txt");
        EXPECT_TRUE(reader.Load("lang.txt"));
        ExpectTables(row.expected);
        EXPECT_TRUE(Logged().empty());
    }
}

TEST_F(LanguageTest, MissingFileReportsNothingAndKeepsTheTables)
{
    // An entry made beforehand shows that a failed load leaves the tables alone.
    GUIManager::Instance().AddText(0, "KEEP", "kept");
    CMoxLanguageParser reader;
    EXPECT_FALSE(reader.Load("absent.txt"));
    ExpectTables({{"KEEP=kept"}, {}, {}});
    EXPECT_TRUE(Logged().empty());
}

TEST_F(LanguageTest, StrayCharactersAreReportedWithTheirLine)
{
    // Lines count from 0: the stray 'x' of the first line has no number.
    Write("Lang.TXT", "x\n#English { A = 1; }\n\n}");
    CMoxLanguageParser reader;
    EXPECT_TRUE(reader.Load("Lang.TXT"));
    // The log gives the file name in lower case, though it was loaded as "Lang.TXT". Stray
    // characters do not stop the reading: Load returns true and the node between them is kept.
    EXPECT_EQ(Logged(), (Messages{"lang.txt|0|Node not found.", "lang.txt|3|Node not found."}));
    ExpectTables({{"A=1"}, {}, {}});
}

}  // namespace
