/*
 * Checks what LoadList makes of a package's "scenarios.txt" or, when that is absent, its
 * "routes.txt": the entries, their order and names, and the texts and loading image it leaves in
 * GUIManager. Each test writes small files into the mounted folder, loads the list and compares
 * it, flattened by Lists, with literal texts. The list belongs to the parser object, while texts
 * and image live in a singleton, so a second load in the same test still meets the texts of the
 * first. Names starting with "$" are looked up at the moment they are read, which makes the order
 * of nodes matter.
 */
#include "formats/own/CMoxMapInfoParser.h"

#include "OwnFormatsTest.h"
#include "WorldProbe.h"

namespace {

using MapInfoTest = OwnFormatsTest;

// The entries of both lists as "name|file".
struct SLists
{
    std::vector<std::string> scenarios, trains;
};

// Joins name and file of each entry with "|", so an entry with both parts empty still shows as "|"
// and differs from a missing entry. The texts are copies and stay valid when the parser loads
// another list.
SLists Lists(CMoxMapInfoParser& list)
{
    SLists got;
    for (int i = 0; i < list.GetScenarioCount(); ++i)
        got.scenarios.push_back(std::string(list.GetScenario(i)->name.GetBuffer()) + "|" +
                                list.GetScenario(i)->file.GetBuffer());
    for (int i = 0; i < list.GetTrainCount(); ++i)
        got.trains.push_back(std::string(list.GetTrain(i)->name.GetBuffer()) + "|" + list.GetTrain(i)->file.GetBuffer());
    return got;
}

TEST_F(MapInfoTest, ScenarioListWithLanguageFileAndLoadingImage)
{
    // "$SC_1" goes through the language file, whereas "Local" has no "$" and is taken as it
    // stands.
    Write("scenarios.txt",
          "#Settings { LocalizeFile = lang.txt; LoadingImage = load.bmp; }\n"
          "#List { #Scenario { Name = $SC_1; File = sc1.txt; } #Train { Name = Local; File = local.txt; } }");
    Write("lang.txt", "#English { $SC_1 = Morning run; }");
    Write("load.bmp", TinyBmp());
    CMoxMapInfoParser list;
    EXPECT_TRUE(list.LoadList());
    EXPECT_TRUE(list.HasScenarios());
    EXPECT_FALSE(list.HasRoutes());
    const SLists got = Lists(list);
    EXPECT_EQ(got.scenarios, (std::vector<std::string>{"Morning run|sc1.txt"}));
    EXPECT_EQ(got.trains, (std::vector<std::string>{"Local|local.txt"}));
    ASSERT_NE(GUIManager::Instance().GetLoadingImage(), nullptr);
    // Asking for the same file again must give the very object the list set. The count of 1 below
    // shows that this second request added no texture.
    EXPECT_EQ(GUIManager::Instance().GetLoadingImage(), SceneManager::Instance().LoadTexture("load.bmp", 1));
    EXPECT_EQ(SceneManager::Instance().GetTextureCount(), 1);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(MapInfoTest, ScenarioListEntries)
{
    struct SCase
    {
        const char* label;
        const char* file;
        SLists expected;
    };
    // Each expected value holds the scenarios first, then the trains. A "$" name without a text
    // becomes empty instead of showing its key, and of several values only the first counts: "Name
    // = A, B; File = x.txt, y.txt" gives "A|x.txt".
    const SCase cases[] = {
        {"empty scenario node", "#List { #Scenario { } }", {{"|"}, {}}},
        {"$ name without a text", "#List { #Scenario { Name = $NONE; File = a.txt; } }", {{"|a.txt"}, {}}},
        {"$ name looked up", "#List { #Train { Name = $KNOWN; } }", {{}, {"Known train|"}}},
        {"only the first value", "#List { #Scenario { Name = A, B; File = x.txt, y.txt; } }", {{"A|x.txt"}, {}}},
        {"names and keys in any case", "#list { #SCENARIO { name = A; FILE = a.txt; } }", {{"A|a.txt"}, {}}},
        {"order kept", "#List { #Train { Name = T1; } #Scenario { Name = S1; } #Train { Name = T2; } }",
         {{"S1|"}, {"T1|", "T2|"}}},
        {"entries outside List ignored", "#Settings { #Scenario { Name = X; } } #Other { #Train { Name = Y; } }",
         {{}, {}}},
        {"deeper nodes ignored", "#List { #Scenario { #Train { Name = Z; } Name = S; } }", {{"S|"}, {}}},
        {"unknown keys ignored", "#List { #Scenario { Title = X; Name; } } #Settings { Other = 1; }", {{"|"}, {}}},
    };
    // Added once for all rows: the loop does not reset the world, so the text is still there when
    // the "$KNOWN" row is read.
    GUIManager::Instance().AddText(0, "$KNOWN", "Known train");
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.label);
        Write("scenarios.txt", row.file);
        CMoxMapInfoParser list;
        EXPECT_TRUE(list.LoadList());
        const SLists got = Lists(list);
        EXPECT_EQ(got.scenarios, row.expected.scenarios);
        EXPECT_EQ(got.trains, row.expected.trains);
        // Also holds for the rows with unknown keys and foreign nodes: the list reader passes over
        // them without a message.
        EXPECT_TRUE(Logged().empty());
    }
}

TEST_F(MapInfoTest, RouteListNamesEachRouteAndOneDefaultTrain)
{
    // The one train entry takes its name from the text under this key, so the spelling must match
    // what the parser asks for.
    GUIManager::Instance().AddText(0, "START-TRACK_TRAIN_DEFALUT", "Route train");
    // Six lines give four routes: the blank line and the one holding only a comment are dropped.
    // Text from "@" on, spaces, tabs and the carriage return are cut off, so the second line
    // becomes "line2.rw".
    Write("routes.txt", "line1.csv\r\n  line2.rw @ the second line\n\n@ only a comment\nnoext\n\tmy.line.csv\t");
    CMoxMapInfoParser list;
    EXPECT_TRUE(list.LoadList());
    EXPECT_FALSE(list.HasScenarios());
    EXPECT_TRUE(list.HasRoutes());
    const SLists got = Lists(list);
    // The name is the part before the last dot, so "my.line.csv" gives "my.line". "noext" has no
    // dot and gets an empty name, but keeps its file.
    EXPECT_EQ(got.scenarios, (std::vector<std::string>{"line1|railway\\route\\line1.csv", "line2|railway\\route\\line2.rw",
                                                       "|railway\\route\\noext",
                                                       "my.line|railway\\route\\my.line.csv"}));
    EXPECT_EQ(got.trains, (std::vector<std::string>{"Route train|"}));
    EXPECT_TRUE(Logged().empty());
}

TEST_F(MapInfoTest, RouteListTrainWithoutTextHasAnEmptyName)
{
    // No text is added for the train's key here; the train entry must still be made, only without
    // a name.
    Write("routes.txt", "a.csv");
    CMoxMapInfoParser list;
    EXPECT_TRUE(list.LoadList());
    EXPECT_EQ(Lists(list).trains, (std::vector<std::string>{"|"}));
}

TEST_F(MapInfoTest, ScenariosWinOverRoutes)
{
    Write("scenarios.txt", "#List { #Scenario { Name = S; } }");
    // This file is valid too, yet it must add neither its route nor the default train that a route
    // list brings.
    Write("routes.txt", "r.csv");
    CMoxMapInfoParser list;
    EXPECT_TRUE(list.LoadList());
    EXPECT_TRUE(list.HasScenarios());
    EXPECT_FALSE(list.HasRoutes());
    EXPECT_EQ(Lists(list).scenarios, (std::vector<std::string>{"S|"}));
    EXPECT_TRUE(Lists(list).trains.empty());
}

TEST_F(MapInfoTest, NeitherFileEmptiesTheListsOfTheLastPackage)
{
    Write("routes.txt", "r.csv");
    CMoxMapInfoParser list;
    // The first load must succeed, otherwise there would be no old entries for the failing load to
    // clear.
    ASSERT_TRUE(list.LoadList());
    std::filesystem::remove(std::filesystem::path(folder) / "routes.txt");
    // Deleting the file on disk is not enough, since the mounted folder keeps the listing it read
    // before.
    Remount();
    EXPECT_FALSE(list.LoadList());
    EXPECT_FALSE(list.HasScenarios());
    EXPECT_FALSE(list.HasRoutes());
    EXPECT_EQ(list.GetScenarioCount(), 0);
    EXPECT_EQ(list.GetTrainCount(), 0);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(MapInfoTest, MissingLanguageFileAndImageChangeNothing)
{
    Write("before.bmp", TinyBmp());
    VTextureObject* before = SceneManager::Instance().LoadTexture("before.bmp", 1);
    ASSERT_NE(before, nullptr);
    GUIManager::Instance().SetLoadingImage(before);
    // There is no "List" node at all, and LoadList still succeeds: the presence of the file
    // decides, not the number of entries.
    Write("scenarios.txt", "#Settings { LocalizeFile = none.txt; LoadingImage = none.png; }");
    CMoxMapInfoParser list;
    EXPECT_TRUE(list.LoadList());
    EXPECT_EQ(GUIManager::Instance().GetLoadingImage(), before);
    EXPECT_TRUE(LanguageTable(0).empty());
    EXPECT_TRUE(Logged().empty());
}

// A package's texts are appended: within one menu session the first
// package's text of a key keeps winning, and a key the later package's file
// lacks is still found.
TEST_F(MapInfoTest, PackageTextsAccumulate)
{
    // Added before the package is read, so this text must win over the "$GAME" of lang.txt.
    GUIManager::Instance().AddText(0, "$GAME", "From the game");
    Write("scenarios.txt", "#Settings { LocalizeFile = lang.txt; } #List { #Scenario { Name = $A; } }");
    Write("lang.txt", "#English { $A = First; $GAME = Package; }");
    CMoxMapInfoParser list;
    ASSERT_TRUE(list.LoadList());
    EXPECT_EQ(Lists(list).scenarios, (std::vector<std::string>{"First|"}));
    // "$A" already has a text and stays "First"; "$B" is new and is taken from this file.
    Write("lang.txt", "#English { $A = Second; $B = Only here; }");
    Write("scenarios.txt", "#Settings { LocalizeFile = lang.txt; } #List { #Scenario { Name = $A; } #Train { Name = $B; } }");
    ASSERT_TRUE(list.LoadList());
    EXPECT_EQ(Lists(list).scenarios, (std::vector<std::string>{"First|"}));
    EXPECT_EQ(Lists(list).trains, (std::vector<std::string>{"Only here|"}));
    EXPECT_STREQ(GUIManager::Instance().GetText("$GAME"), "From the game");
}

// The language file must come before the names it translates.
TEST_F(MapInfoTest, NamesAreLookedUpWhenRead)
{
    // Language 1 selects the "Korean" block of lang.txt. The first "$S" is read before the
    // language file is loaded and stays empty, the second gets the Korean text.
    SetLanguage(1);
    Write("scenarios.txt", "#List { #Scenario { Name = $S; } } #Settings { LocalizeFile = lang.txt; } "
                           "#List { #Scenario { Name = $S; } }");
    Write("lang.txt", "#English { $S = Line; } #Korean { $S = \xEB\x85\xB8\xEC\x84\xA0; }");
    CMoxMapInfoParser list;
    ASSERT_TRUE(list.LoadList());
    EXPECT_EQ(Lists(list).scenarios, (std::vector<std::string>{"|", "\xEB\x85\xB8\xEC\x84\xA0|"}));
}

TEST_F(MapInfoTest, StrayCharactersAreFiledUnderTheListFile)
{
    // Written with a capital letter, the file is still found, and the log files it in lower case.
    // Lines count from 0, so the "}" on the second line is reported as 1 and the ";" on the third
    // as 2.
    Write("Scenarios.txt", "#List { }\n}\n;");
    CMoxMapInfoParser list;
    EXPECT_TRUE(list.LoadList());
    EXPECT_EQ(Logged(), (Messages{"scenarios.txt|1|Node not found.", "scenarios.txt|2|Node not found."}));
}

}  // namespace
