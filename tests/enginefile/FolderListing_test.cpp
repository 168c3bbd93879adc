#include "FileTestSupport.h"

#include "engine/file/VFolderListing.h"

#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

struct EntryRow
{
    const char* name;  // as listed
    bool regularFile;  // what the listing must say of it
};

TEST_F(FileTest, FolderListingSortsByBytesAndFlagsRegularFiles)
{
    Write("Folder/b.zip", "b");
    Write("Folder/B.zip", "B");
    Write("Folder/a.zip", "a");
    Write("Folder/.hidden", "h");
    Write("Folder/\xc3\xa9t\xc3\xa9.zip", "e");  // UTF-8, bytes above 0x7f: after every ASCII name
    Write("Folder/Sub/inner.zip", "i");
    Write("Outside.zip", "o");
    std::filesystem::create_symlink(temp / "Outside.zip", temp / "Folder/Link.zip");
    std::filesystem::create_symlink(temp / "Missing.zip", temp / "Folder/Dangling.zip");
    std::filesystem::create_directory_symlink(temp / "Folder/Sub", temp / "Folder/SubLink");
    ASSERT_EQ(mkfifo((temp / "Folder/Fifo.zip").c_str(), 0600), 0);

    // Byte order: '.' (0x2e) < 'B' < 'D' < 'F' < 'L' < 'S' < 'a' < 'b' < 0xc3.
    const EntryRow expected[] = {
        {".hidden", true},
        {"B.zip", true},
        {"Dangling.zip", false},  // a link to nothing
        {"Fifo.zip", false},      // opening it would wait for a writer
        {"Link.zip", true},       // a link to a regular file, followed
        {"Sub", false},
        {"SubLink", false},       // a link to a folder
        {"a.zip", true},
        {"b.zip", true},
        {"\xc3\xa9t\xc3\xa9.zip", true},
    };
    for (const std::string& folder : {(temp / "Folder").string(), (temp / "Folder").string() + "/"})
    {
        SCOPED_TRACE(folder);
        std::vector<VFolderEntry> entries;
        ASSERT_TRUE(ListNativeFolder(folder, entries));
        ASSERT_EQ(entries.size(), std::size(expected));
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(entries[i].name, expected[i].name);
            EXPECT_EQ(entries[i].regularFile, expected[i].regularFile);
        }
    }
}

TEST_F(FileTest, FolderListingOfNoFolderFailsEmpty)
{
    Write("Plain.txt", "not a folder");
    std::filesystem::create_directories(temp / "Empty");
    struct Row
    {
        const char* what;
        std::string folder;
        bool listed;  // an empty folder lists, with no entries
    };
    const Row rows[] = {
        {"missing", (temp / "Missing").string(), false},
        {"a file", (temp / "Plain.txt").string(), false},
        {"the empty path", "", false},
        {"an empty folder", (temp / "Empty").string(), true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::vector<VFolderEntry> entries = {{"left over", true}};
        EXPECT_EQ(ListNativeFolder(row.folder, entries), row.listed);
        EXPECT_TRUE(entries.empty());
    }
}

}  // namespace
