#include "FileTestSupport.h"

#include "engine/file/VFolders.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Roots, folders and files are all written here in a case other than the one on disk. The root is
// mounted as "Havok_SDK" and then named ":havok_sdk" for the same reason.
TEST_F(FileTest, DiskLookupIgnoresCaseAndSeparators)
{
    Write("Bundle/Data/Vision/Base/Shaders/DefaultMesh.Shader", "shader");
    Write("Bundle/Maps/Line/Railway/Route/Main.csv", "route");
    // Two names that differ only in case can both exist on a case-sensitive disk. The lookup has
    // to choose the same one each time, and takes the first in byte order: 'D' (0x44) before 'd'
    // (0x64).
    Write("Bundle/Dup.txt", "upper");
    Write("Bundle/dup.TXT", "lower");
    ASSERT_TRUE(Vision::File.AddFileSystem("Havok_SDK", (temp / "Bundle").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":havok_sdk"));
    // Kept in a variable of its own because the table holds only a pointer to its characters.
    const std::string native = (temp / "Bundle/Dup.txt").string();
    const OpenRow rows[] = {
        {"data\\vision\\base\\shaders\\defaultmesh.shader", "shader"},
        {"DATA/VISION/BASE/SHADERS/DEFAULTMESH.SHADER", "shader"},
        {"\\maps\\line\\railway\\route\\main.csv", "route"},         // leading backslash
        {"maps/line/railway/route/../../railway/route/main.csv", "route"},
        {":HAVOK_SDK/maps//line/railway/route/main.csv", "route"},  // a root named directly
        {"dup.txt", "upper"},                                        // "Dup.txt" < "dup.TXT"
        {"maps/line", "<none>"},                                     // a folder is no file
        {"maps/line/missing.csv", "<none>"},
        {"../bundle/dup.txt", "<none>"},                             // above the search path
        {"maps/../../dup.txt", "<none>"},
        {"C:\\dup.txt", "<none>"},
        {native.c_str(), "<none>"},                                  // a native absolute path
        {":app_data/dup.txt", "<none>"},                             // not mounted
    };
    ExpectOpens(rows);
    // Exists accepts a folder and even a bare root, whereas opening "maps/line" above gives
    // nothing.
    EXPECT_TRUE(Vision::File.Exists("maps\\LINE\\railway"));
    EXPECT_TRUE(Vision::File.Exists(":havok_sdk"));
    EXPECT_FALSE(Vision::File.Exists("maps/nothing"));
}

// A refused mount must leave a root of the same name as it was, so "pack" is mounted first and
// then attacked with a file that is no zip and a folder that isn't there.
TEST_F(FileTest, MountingRefusesWhatCannotBeOpened)
{
    Write("Good/A.txt", "good");
    Write("NotAZip.zip", "plain text");
    ASSERT_TRUE(Vision::File.AddFileSystem("pack", (temp / "Good").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":pack/"));
    EXPECT_FALSE(Vision::File.AddFileSystem("pack", (temp / "NotAZip.zip").c_str()));
    EXPECT_FALSE(Vision::File.AddFileSystem("pack", (temp / "Missing").c_str()));
    // A root's name can hold neither a slash nor the leading colon: in a path the colon marks the
    // root and the slash ends its name.
    EXPECT_FALSE(Vision::File.AddFileSystem("a/b", (temp / "Good").c_str()));
    EXPECT_FALSE(Vision::File.AddFileSystem(":pack", (temp / "Good").c_str()));
    EXPECT_EQ(OpenText("a.txt"), "good");  // the failed mounts left the root alone
    // The name is matched without regard to case. The second removal reports false because the
    // root is already gone.
    EXPECT_TRUE(Vision::File.RemoveFileSystem("PACK"));
    EXPECT_FALSE(Vision::File.RemoveFileSystem("pack"));
    // The search path was not removed, but it leads nowhere once its root is unmounted.
    EXPECT_EQ(OpenText("a.txt"), "<none>");
    // Without a leading ":root" the path can't be tied to a mounted root.
    EXPECT_FALSE(Vision::File.AddSearchPath("relative/folder"));
}

TEST_F(FileTest, TheLatestSearchPathWins)
{
    Write("A/Same.txt", "a");
    Write("B/Sub/Same.txt", "b");
    ASSERT_TRUE(Vision::File.AddFileSystem("a", (temp / "A").c_str()));
    ASSERT_TRUE(Vision::File.AddFileSystem("b", (temp / "B").c_str()));
    // The rows build on each other. Adding ":a/" again has to move the entry, not copy it: a
    // second entry would survive the removal of ":a" and show up as "a" in the last row, where
    // nothing may be left.
    struct Row { bool add; const char* path; bool result; const char* expected; } rows[] = {
        {true, ":a", true, "a"},
        {true, ":b/sub", true, "b"},
        {false, ":B\\Sub\\", true, "a"},   // removing restores the earlier order
        {false, ":b/sub", false, "a"},
        {true, ":b/Sub", true, "b"},
        {true, ":a/", true, "a"},          // added again: moves to the front
        {false, ":a", true, "b"},
        {false, ":b/sub", true, "<none>"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.path);
        bool result = row.add ? Vision::File.AddSearchPath(row.path) : Vision::File.RemoveSearchPath(row.path);
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(OpenText("same.txt"), row.expected);
    }
}

TEST_F(FileTest, SetupRootsOrdersTheEngineSearchPaths)
{
    // The same name lies in each of the four places with the place as its content, so the text
    // read names the search path that won.
    Write("Bundle/Order.txt", "bundle");
    Write("Bundle/Data/Vision/Base/Order.txt", "base");
    Write("Bundle/Data/Vision/Simulation/Order.txt", "simulation");
    Write("AppData/Order.txt", "app_data");
    ASSERT_TRUE(Vision::File.SetupRoots((temp / "Bundle").c_str(), (temp / "AppData").c_str()));
    // Peel the search paths off one by one, most recent first.
    const char* order[][2] = {
        {":havok_sdk/Data/Vision/Simulation", "simulation"},
        {":app_data", "app_data"},
        {":havok_sdk/Data/Vision/Base", "base"},
        {":havok_sdk", "bundle"},
        {nullptr, "<none>"},
    };
    // Each round reads first and then removes the path that should have won, which uncovers the
    // next. The last entry removes nothing and shows that no further search path is left behind.
    for (const auto& [searchPath, expected] : order)
    {
        EXPECT_EQ(OpenText("order.txt"), expected);
        if (searchPath)
        {
            EXPECT_TRUE(Vision::File.RemoveSearchPath(searchPath)) << searchPath;
        }
    }

    // Without the optional folders they are not searched.
    std::filesystem::remove_all(temp / "Bundle/Data");
    // With the Data folder gone the setup still succeeds, and removing the two optional paths
    // reports false because they were not added.
    ASSERT_TRUE(Vision::File.SetupRoots((temp / "Bundle").c_str(), (temp / "AppData").c_str()));
    EXPECT_FALSE(Vision::File.RemoveSearchPath(":havok_sdk/Data/Vision/Base"));
    EXPECT_FALSE(Vision::File.RemoveSearchPath(":havok_sdk/Data/Vision/Simulation"));
    // A missing bundle makes the setup fail, and the roots from the call before stay in use:
    // app_data still comes before the bundle.
    EXPECT_FALSE(Vision::File.SetupRoots((temp / "Missing").c_str(), (temp / "AppData").c_str()));
    EXPECT_EQ(OpenText("order.txt"), "app_data");
}

// The app_data folder and its parent "Later" don't exist at the start; creating the first file
// makes them.
TEST_F(FileTest, CreateWritesIntoAppDataOnly)
{
    Write("Bundle/Keep.txt", "bundle");
    ASSERT_TRUE(Vision::File.SetupRoots((temp / "Bundle").c_str(), (temp / "Later/AppData").c_str()));
    EXPECT_EQ(OpenText("settings.dat"), "<none>");  // lists app_data before it exists

    IVFileOutStream* out = Vision::File.Create("Settings.dat");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->Write("twelve bytes", 12), 12);
    out->Close();
    // The failed lookup above may not be remembered: once the stream is closed, the new file has
    // to be found, both by search and through its root.
    EXPECT_EQ(OpenText("settings.dat"), "twelve bytes");
    EXPECT_EQ(OpenText(":app_data/SETTINGS.DAT"), "twelve bytes");

    // A name differing in case overwrites the file instead of adding one.
    out = Vision::File.Create(":app_data\\sub\\..\\settings.DAT");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->Write("new", 3), 3);
    out->Close();
    EXPECT_EQ(OpenText("Settings.dat"), "new");
    // One entry means that "settings.DAT" was led to the existing "Settings.dat", even by way of
    // "sub\..", with no folder "sub" made.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp / "Later/AppData"),
                            std::filesystem::directory_iterator()), 1);

    // Missing folders on the way are created, and a stream closed without a write still leaves a
    // file of zero bytes.
    out = Vision::File.Create("Deep/Er/File.bin");
    ASSERT_NE(out, nullptr);
    out->Close();
    EXPECT_TRUE(std::filesystem::is_regular_file(temp / "Later/AppData/Deep/Er/File.bin"));
    EXPECT_EQ(OpenText("deep/er/file.bin"), "");

    // In order: a root that isn't writable, a way out above app_data, a drive letter, no name at
    // all, and the root itself with no file named.
    const char* refused[] = {":havok_sdk/Keep.txt", "../escape.txt", "C:\\x.txt", "", ":app_data"};
    for (const char* path : refused)
        EXPECT_EQ(Vision::File.Create(path), nullptr) << path;
    // This is where "../escape.txt" would land, next to the AppData folder.
    EXPECT_FALSE(std::filesystem::exists(temp / "Later/escape.txt"));
    EXPECT_EQ(OpenText(":havok_sdk/keep.txt"), "bundle");
}

TEST_F(FileTest, EmptyFileEndsAtTheFirstRead)
{
    Write("Root/Empty.dat", "");
    ASSERT_TRUE(Vision::File.AddFileSystem("root", (temp / "Root").c_str()));
    // Starts with one byte in it to show that reading an empty file clears the vector and doesn't
    // just leave it untouched.
    std::vector<unsigned char> bytes = {1};
    EXPECT_TRUE(Vision::File.ReadAll(":root/empty.dat", bytes));
    EXPECT_TRUE(bytes.empty());
    IVFileInStream* stream = Vision::File.Open(":root/EMPTY.DAT");
    ASSERT_NE(stream, nullptr);
    unsigned char byte = 0;
    // A read of 0 bytes is no error here, and the end is reported right after it, so a loop that
    // reads until the end stops on an empty file.
    EXPECT_EQ(stream->Read(&byte, 1), 0);
    EXPECT_TRUE(stream->IsEOF());
    stream->Close();
}

TEST(FileFolders, FollowTheXdgVariables)
{
    // A relative path in an XDG variable is ignored and an empty one counts as unset; both fall
    // back to the folders below HOME, as in the last row.
    struct Row { const char* dataHome; const char* cacheHome; const char* appData; const char* documents; const char* caches; } rows[] = {
        {"/x/data", "/x/cache", "/x/data/railux2", "/x/data/railux2/Documents", "/x/cache/railux2"},
        {"relative", "", "/home/u/.local/share/railux2", "/home/u/.local/share/railux2/Documents", "/home/u/.cache/railux2"},
        {nullptr, nullptr, "/home/u/.local/share/railux2", "/home/u/.local/share/railux2/Documents", "/home/u/.cache/railux2"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.appData);
        setenv("HOME", "/home/u", 1);
        row.dataHome ? setenv("XDG_DATA_HOME", row.dataHome, 1) : unsetenv("XDG_DATA_HOME");
        row.cacheHome ? setenv("XDG_CACHE_HOME", row.cacheHome, 1) : unsetenv("XDG_CACHE_HOME");
        EXPECT_EQ(DefaultAppDataFolder(), row.appData);
        EXPECT_EQ(DefaultDocumentsFolder(), row.documents);
        EXPECT_EQ(DefaultCachesFolder(), row.caches);
    }
    // The manager's default follows the environment the last row left, with HOME at /home/u and
    // both XDG variables unset. A folder set by hand takes its place.
    VFileAccessManager manager;
    EXPECT_EQ(manager.GetDocumentsDir(), "/home/u/.local/share/railux2/Documents");
    manager.SetDocumentsDir("/elsewhere");
    EXPECT_EQ(manager.GetDocumentsDir(), "/elsewhere");
    manager.SetCachesDir("/c");
    EXPECT_EQ(manager.GetCachesDir(), "/c");
}

}  // namespace

namespace {

// The limit is inclusive. "0123456789" has 10 bytes and "low and small" 13, so at 10 and 13 the
// later search path wins as usual, and at 9 neither file fits.
TEST_F(FileTest, AFileOverTheAskedSizeIsAbsent)
{
    Write("Low/Big.txt", "low and small");
    Write("High/Big.txt", "0123456789");
    ASSERT_TRUE(Vision::File.AddFileSystem("low", (temp / "Low").c_str()));
    ASSERT_TRUE(Vision::File.AddFileSystem("high", (temp / "High").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":low"));
    ASSERT_TRUE(Vision::File.AddSearchPath(":high"));
    struct Row { size_t maxSize; const char* expected; } rows[] = {
        {10, "0123456789"},     // exactly the limit
        {13, "0123456789"},
        {9, "<none>"},          // too large in the first root, too large in the next
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.maxSize);
        IVFileInStream* stream = Vision::File.Open("big.txt", row.maxSize);
        // Stays as it is when Open gives no stream, so an absent file differs from an empty one.
        std::string text = "<none>";
        if (stream)
        {
            text.assign(static_cast<size_t>(stream->GetSize()), '\0');
            stream->Read(text.data(), static_cast<int>(text.size()));
            stream->Close();
        }
        EXPECT_EQ(text, row.expected);
    }
}

// What counts is where a link ends, not that it is a link: a target inside the root is served, one
// outside counts as absent, whether a file or a whole folder is linked.
TEST_F(FileTest, LinksOutOfAFolderRootAreNotFollowed)
{
    Write("Outside/Secret.txt", "secret");
    Write("Package/Inside.txt", "inside");
    Write("Package/Sub/Deep.txt", "deep");
    std::filesystem::create_symlink(temp / "Outside/Secret.txt", temp / "Package/Secret.txt");
    std::filesystem::create_directory_symlink(temp / "Outside", temp / "Package/Out");
    std::filesystem::create_symlink(temp / "Package/Inside.txt", temp / "Package/Alias.txt");
    // A relative target is resolved from the link's own folder, so this goes up from Sub to
    // Package and stays inside the root.
    std::filesystem::create_symlink("../Inside.txt", temp / "Package/Sub/Up.txt");
    // "PackageTwin" begins with "Package", so a plain comparison of the paths' beginnings would
    // take the target as inside. The root has to match up to a separator.
    std::filesystem::create_symlink(temp / "PackageTwin/x.txt", temp / "Package/Twin.txt");  // a name that only shares a prefix
    Write("PackageTwin/x.txt", "twin");
    ASSERT_TRUE(Vision::File.AddFileSystem("pack", (temp / "Package").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":pack"));
    const OpenRow rows[] = {
        {"inside.txt", "inside"},
        {"sub/deep.txt", "deep"},
        {"alias.txt", "inside"},       // a link that stays inside is fine
        {"sub/up.txt", "inside"},
        {"secret.txt", "<none>"},      // a link to a file outside
        {"out/secret.txt", "<none>"},  // a link to a folder outside
        {"twin.txt", "<none>"},
    };
    ExpectOpens(rows);
    // Exists and ReadAll have to agree with Open, or one of them would still reveal what lies
    // outside.
    EXPECT_FALSE(Vision::File.Exists("secret.txt"));
    EXPECT_FALSE(Vision::File.Exists("out"));
    EXPECT_TRUE(Vision::File.Exists("alias.txt"));
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(Vision::File.ReadAll("out/secret.txt", bytes));
}

// The names a folder holds, sorted.
std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FileTest, AWriteGivesItsFileNoNameBeforeClose)
{
    // Without O_TMPFILE in the temporary folder's file system the stream
    // falls back to a named temporary file, which this cannot show.
    const int probe = open(temp.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0)
        GTEST_SKIP() << "no O_TMPFILE here";
    // The probe was opened without a name, so closing it leaves nothing in the folder.
    close(probe);
    std::filesystem::create_directory(temp / "Bundle");
    ASSERT_TRUE(Vision::File.SetupRoots((temp / "Bundle").c_str(), (temp / "AppData").c_str()));
    IVFileOutStream* out = Vision::File.Create("Settings.dat");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->Write("twelve bytes", 12), 12);
    // A process killed now would leave no file at all behind.
    EXPECT_EQ(Names(temp / "AppData"), std::vector<std::string>{});
    // The file gets its name only here, which makes the result of Close part of the write: until
    // it returns true, nothing is stored under "Settings.dat".
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(Names(temp / "AppData"), std::vector<std::string>{"Settings.dat"});
    EXPECT_EQ(OpenText("settings.dat"), "twelve bytes");
    // The mask drops the special mode bits; what remains has to be 0600, readable and writable by
    // the owner alone.
    EXPECT_EQ(std::filesystem::status(temp / "AppData/Settings.dat").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(FileTest, UnfinishedWritesAreTheTargetsTemporaryNamesOnly)
{
    std::filesystem::create_directory(temp / "Bundle");
    ASSERT_TRUE(Vision::File.SetupRoots((temp / "Bundle").c_str(), (temp / "AppData").c_str()));
    // A leftover is the target's name in whatever case, a dot, and exactly six letters or digits.
    // Only "Ab3xYz" and "q1W2e3" after the settings name fit; "bak", "abc12" and "abc1234" have
    // the wrong length and "ab-12z" has a dash.
    for (const char* name : {"Settings.dat", "Settings.dat.Ab3xYz", "SETTINGS.dat.q1W2e3", "Settings.dat.bak",
                             "Settings.dat.abc12", "Settings.dat.abc1234", "Settings.dat.ab-12z", "Other.txt.Ab3xYz",
                             "Sub/Settings.dat.Zz9Zz9"})
        Write(std::string("AppData/") + name, "x");
    // "Folder" and "LinkXX" have six letters too, so only their type, a folder and a link, keeps
    // these two from being removed.
    std::filesystem::create_directory(temp / "AppData/Settings.dat.Folder");
    std::filesystem::create_symlink(temp / "AppData/Other.txt.Ab3xYz", temp / "AppData/Settings.dat.LinkXX");
    EXPECT_EQ(Vision::File.RemoveUnfinishedWrites("settings.DAT"), 2);
    const std::vector<std::string> kept = {"Other.txt.Ab3xYz", "Settings.dat", "Settings.dat.Folder",
                                           "Settings.dat.LinkXX", "Settings.dat.ab-12z", "Settings.dat.abc12",
                                           "Settings.dat.abc1234", "Settings.dat.bak", "Sub"};
    EXPECT_EQ(Names(temp / "AppData"), kept);
    // The first call left the file in "Sub" alone, so the cleanup covers only the target's own
    // folder.
    EXPECT_EQ(Vision::File.RemoveUnfinishedWrites(":app_data/sub/settings.dat"), 1);
    EXPECT_EQ(Vision::File.RemoveUnfinishedWrites(":havok_sdk/Settings.dat"), 0);  // not the writable root
    // A folder that doesn't exist has nothing to clean, which gives 0 and not an error.
    EXPECT_EQ(Vision::File.RemoveUnfinishedWrites("Missing/Settings.dat"), 0);
    EXPECT_EQ(OpenText("settings.dat.bak"), "x");  // the listings saw the removals
}

TEST_F(FileTest, ReadHeadReadsNoFurtherThanAsked)
{
    Write("Root/Short.dat", "abc");
    Write("Root/Ten.dat", "0123456789");
    // 300 MB, larger than any file that is read whole, and sparse.
    Write("Root/Huge.dat", "head");
    std::filesystem::resize_file(temp / "Root/Huge.dat", 300u << 20);
    ASSERT_TRUE(Vision::File.AddFileSystem("root", (temp / "Root").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":root"));
    // Asking for more than the file holds is no failure: 12 bytes of "abc" give the 3 there are. A
    // count of 0 also succeeds with nothing read, so an empty result alone doesn't mean the file
    // is missing.
    struct Row { const char* path; size_t count; bool read; const char* expected; } rows[] = {
        {"ten.dat", 4, true, "0123"},
        {"ten.dat", 10, true, "0123456789"},
        {"short.dat", 12, true, "abc"},
        {"huge.dat", 4, true, "head"},
        {"ten.dat", 0, true, ""},
        {"missing.dat", 4, false, ""},
        {":root", 4, false, ""},  // the root itself
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.path) + " " + std::to_string(row.count));
        std::vector<unsigned char> bytes;
        ASSERT_EQ(Vision::File.ReadHead(row.path, bytes, row.count), row.read);
        if (row.read)
        {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), row.expected);
        }
    }
    std::filesystem::create_directory(temp / "Root/Folder");
    // Mounted again now that the folder is there, so that an older listing can't be the reason the
    // read fails; a folder has no bytes to give.
    ASSERT_TRUE(Vision::File.AddFileSystem("root", (temp / "Root").c_str()));
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(Vision::File.ReadHead("folder", bytes, 4));
}

}  // namespace
