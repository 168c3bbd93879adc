// The game's own language file as the build installs it, read by the GUI
// manager at every reset, and the GUI manager's read access to its tables.
#include "OwnFormatsTest.h"
#include "WorldProbe.h"

#include <fstream>
#include <regex>

namespace {

const char kEngineData[] = ":havok_sdk/Data/Vision/Samples/Engine/Railux1.2";
const char kDefaultTrain[] = "START-TRACK_TRAIN_DEFALUT";

class GuiLanguageTest : public OwnFormatsTest
{
protected:
    // The bundle's engine data behind the test's own folder.
    void MountBundle()
    {
        ASSERT_TRUE(Vision::File.AddFileSystem("havok_sdk", RAILUX_BUNDLE_DIR));
        ASSERT_TRUE(Vision::File.AddSearchPath(kEngineData));
    }
};

TEST_F(GuiLanguageTest, TheBundlesFileFillsAllThreeTablesWithoutAMessage)
{
    MountBundle();
    GUIManager::Instance().LoadLanguage();
    EXPECT_TRUE(Logged().empty());
    const char* const expected[] = {"Standard train", "\xEA\xB8\xB0\xEB\xB3\xB8 \xEC\x97\xB4\xEC\xB0\xA8",
                                    "Standardzug"};
    for (int language = 0; language < GUIManager::kLanguageCount; ++language)
    {
        SCOPED_TRACE(language);
        SetLanguage(language);
        EXPECT_STREQ(GUIManager::Instance().GetText(kDefaultTrain), expected[language]);
    }
}

// Every "KEY = text;" line of the bundle's file, as "KEY=text", by the language
// of the top-level node it stands in (the reader's order of the nodes).
std::vector<std::string> WrittenEntries(const std::string& language)
{
    std::ifstream file(std::string(RAILUX_SOURCE_DIR) + "/data/bundle/Data/Vision/Samples/Engine/Railux1.2/gui_language.txt");
    const std::regex node(R"(^\s*#(\w+)\s*\{)");
    const std::regex entry(R"(^\s*([^=@#{}\s]+)\s*=\s*(.*?)\s*;\s*$)");
    std::vector<std::string> entries;
    std::string current, line;
    std::smatch match;
    while (std::getline(file, line))
    {
        if (std::regex_search(line, match, node))
            current = match[1];
        else if (std::regex_match(line, match, entry) && current == language)
            entries.push_back(match[1].str() + "=" + match[2].str());
    }
    return entries;
}

TEST_F(GuiLanguageTest, EveryTextOfTheBundlesFileReadsBackWhole)
{
    // A ',' would cut a text and a ';' would end it early: what the file
    // says on each line must be what the table holds.
    MountBundle();
    GUIManager::Instance().LoadLanguage();
    const char* const languages[] = {"English", "Korean", "German"};
    for (int language = 0; language < GUIManager::kLanguageCount; ++language)
    {
        SCOPED_TRACE(languages[language]);
        const std::vector<std::string> written = WrittenEntries(languages[language]);
        EXPECT_FALSE(written.empty());
        EXPECT_EQ(LanguageTable(language), written);
    }
}

TEST_F(GuiLanguageTest, LoadLanguageEmptiesTheTablesAndForgetsTheLoadingImage)
{
    // Without "gui_language.txt" only the emptying shows.
    GUIManager& gui = GUIManager::Instance();
    gui.AddText(1, "KEY", "text");
    Write("load.bmp", TinyBmp());
    gui.SetLoadingImage(SceneManager::Instance().LoadTexture("load.bmp", 1));
    ASSERT_NE(gui.GetLoadingImage(), nullptr);
    gui.LoadLanguage();
    EXPECT_TRUE(LanguageTable(1).empty());
    EXPECT_EQ(gui.GetLoadingImage(), nullptr);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(GuiLanguageTest, EntriesOutsideTheTablesAreNull)
{
    GUIManager& gui = GUIManager::Instance();
    gui.AddText(2, "KEY", "text");
    struct SCase
    {
        int language;
        int index;
        int count;     // GetTextCount of the language
        bool present;  // GetTextEntry gives an entry
    };
    const SCase cases[] = {
        {2, 0, 1, true}, {2, 1, 1, false}, {2, -1, 1, false}, {0, 0, 0, false}, {3, 0, 0, false}, {-1, 0, 0, false},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(std::to_string(row.language) + "/" + std::to_string(row.index));
        EXPECT_EQ(gui.GetTextCount(row.language), row.count);
        EXPECT_EQ(gui.GetTextEntry(row.language, row.index) != nullptr, row.present);
    }
}

}  // namespace
