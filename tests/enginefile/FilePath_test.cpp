/*
 * Checks the parsing of game paths as pure text, without touching the disk. ParseFilePath splits a
 * path into an optional root and its parts, and CanonicalText and FoldedKey turn the result into
 * lower-case text by which spellings of one path can be compared.
 */
#include "engine/file/VFilePath.h"

#include <gtest/gtest.h>

namespace {

TEST(FilePath, NormalisesSeparatorsCaseAndDots)
{
    // Each ".." removes the part before it: "a/b/../../c" drops b, then a, and leaves "c". With
    // nothing left to remove, as in "a/../..", parsing fails instead of stopping at the start.
    struct Row { const char* input; bool ok; const char* canonical; } rows[] = {
        {"a/b/c.txt", true, "a/b/c.txt"},
        {"A\\B\\C.TXT", true, "a/b/c.txt"},                      // backslashes, upper case
        {"a//b\\\\c", true, "a/b/c"},                            // doubled separators collapse
        {"\\railway\\object\\x.csv", true, "railway/object/x.csv"},  // a route with an empty root
        {"/a/b", true, "a/b"},                                   // leading '/' is no native root
        {"./a/./b/.", true, "a/b"},
        {"a/b/../c", true, "a/c"},
        {"a/b/../../c", true, "c"},
        {"", true, ""},
        {"\xC3\x84" "Bc", true, "\xC3\x84" "bc"},                   // only ASCII folds
        {":app_data/Settings.dat", true, ":app_data/settings.dat"},
        {":Map_Package/", true, ":map_package"},
        {":havok_sdk\\Data\\Vision", true, ":havok_sdk/data/vision"},
        {"../a", false, ""},                                     // above the start
        {"a/../..", false, ""},
        {":app_data/../x", false, ""},                           // above the root
        {":/x", false, ""},                                      // empty root name
        {":", false, ""},
        {"C:\\x", false, ""},                                    // drive-like prefix
        {"a/b:c", false, ""},
        {":a:b/c", false, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.input);
        VFilePath path;
        ASSERT_EQ(ParseFilePath(row.input, path), row.ok);
        // For a refused path only the return value counts; the canonical column is not compared.
        if (row.ok)
        {
            EXPECT_EQ(CanonicalText(path), row.canonical);
        }
    }
    VFilePath path;
    EXPECT_FALSE(ParseFilePath(nullptr, path));
}

TEST(FilePath, ComponentsKeepTheirCase)
{
    VFilePath path;
    ASSERT_TRUE(ParseFilePath(":App_Data\\Sub/./Settings.DAT", path));
    // The root is folded while parsing, but the parts keep their spelling, so a file can be
    // created under the name as given; FoldedKey folds them for comparison.
    EXPECT_EQ(path.root, "app_data");
    EXPECT_EQ(path.parts, (std::vector<std::string>{"Sub", "Settings.DAT"}));
    EXPECT_EQ(FoldedKey(path.parts), "sub/settings.dat");
}

}  // namespace
