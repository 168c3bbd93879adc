// The test builds its package with libzip itself: the engine's tests are the
// one place besides engine/ that may use the engine's libraries.
#include "FileTestSupport.h"

#include "engine/file/VZipRoot.h"

#include <zip.h>

#include <cstring>
#include <thread>
#include <tuple>

#include <sys/stat.h>
#include <vector>

namespace {

// Writes a zip with these entries (a name ending in '/' is a folder entry).
void WriteZip(const std::filesystem::path& native, std::initializer_list<std::pair<const char*, const char*>> entries)
{
    int error = 0;
    // With ZIP_TRUNCATE an archive already at this path is discarded, so the result holds just the
    // listed entries. Nothing reaches the disk until zip_close.
    zip_t* archive = zip_open(native.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failing ASSERT returns from this helper only, which is why it returns void. The calling
    // test goes on and then fails at its own mount.
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : entries)
    {
        std::string_view text(name);
        // back() needs a name of at least one character.
        if (text.back() == '/')
        {
            ASSERT_GE(zip_dir_add(archive, name, ZIP_FL_ENC_UTF_8), 0) << name;
            continue;
        }
        // The last argument, 0, leaves the buffer with the caller: libzip neither copies nor frees
        // it and reads it during zip_close. The texts must live until then, which string literals
        // do.
        zip_source_t* source = zip_source_buffer(archive, content, std::strlen(content), 0);
        ASSERT_NE(source, nullptr);
        // On success the archive takes over the source, so it is not freed here. Without an
        // overwrite flag a name already in the archive is refused, so listing the same name twice
        // fails this check.
        ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

TEST_F(FileTest, ZipLookupIgnoresCaseAndSeparators)
{
    // Only files are listed, apart from "Sounds/": the other folders are implicit.
    WriteZip(temp / "Pack.zip", {
        {"Maps/Line/Railway/Route/Main.CSV", "route"},
        {"Maps/Line/Train/Car.dat", "car"},
        {"Scenarios.TXT", "top"},
        {"Win\\Style.txt", "win"},
        {"Empty.bin", ""},
        {"Sounds/", ""},
    });
    ASSERT_TRUE(Vision::File.AddFileSystem("map_package", (temp / "Pack.zip").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":map_package/"));
    const OpenRow rows[] = {
        {"maps\\line\\railway\\route\\main.csv", "route"},
        {"\\maps\\line\\train\\car.dat", "car"},            // a route root left empty
        {"maps/line/railway/../train/car.dat", "car"},
        {"scenarios.txt", "top"},                           // a file at the root
        {":Map_Package/SCENARIOS.TXT", "top"},
        {"win/style.txt", "win"},                           // a backslash in the entry name
        {"empty.bin", ""},
        {"maps/line", "<none>"},                            // folders are no files
        {"sounds", "<none>"},
        {"missing.txt", "<none>"},
        {"../scenarios.txt", "<none>"},
    };
    ExpectOpens(rows);
    // Exists answers for folders too, where Open gives nothing. "maps" has no entry of its own and
    // is known only from the paths of the files below it. Car.dat lies in Train, so asking for it
    // one level higher finds nothing.
    const std::pair<const char*, bool> exists[] = {
        {"maps", true}, {"MAPS/line/railway", true}, {"sounds", true}, {"maps/line/car.dat", false},
    };
    for (const auto& [path, expected] : exists)
        EXPECT_EQ(Vision::File.Exists(path), expected) << path;
}

// The size limit is inclusive: the entry has 10 bytes, so a limit of 10 reads it and 9 does not.
// ReadAll and Open then report it as they do a missing file, not cut to the limit.
TEST_F(FileTest, ZipEntryOverTheAskedSizeIsAbsent)
{
    WriteZip(temp / "Pack.zip", {{"Ten.txt", "0123456789"}});
    ASSERT_TRUE(Vision::File.AddFileSystem("pack", (temp / "Pack.zip").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":pack"));
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(Vision::File.ReadAll("ten.txt", bytes, 10));
    EXPECT_EQ(bytes.size(), 10u);
    EXPECT_FALSE(Vision::File.ReadAll("ten.txt", bytes, 9));
    EXPECT_EQ(Vision::File.Open("ten.txt", 9), nullptr);
}

TEST_F(FileTest, ZipEntryHeadIsReadAlone)
{
    WriteZip(temp / "Pack.zip", {{"Ten.txt", "0123456789"}, {"Empty.txt", ""}});
    ASSERT_TRUE(Vision::File.AddFileSystem("pack", (temp / "Pack.zip").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":pack"));
    // The count is an upper bound: 3 gives the first three bytes, while 12 is more than the 10
    // there are and gives them all. An empty entry succeeds with no bytes, which keeps it apart
    // from the missing file below, where the call fails.
    const std::tuple<const char*, size_t, const char*> rows[] = {
        {"ten.txt", 3, "012"}, {"TEN.txt", 12, "0123456789"}, {"empty.txt", 4, ""}};
    for (const auto& [path, count, expected] : rows)
    {
        SCOPED_TRACE(path);
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(Vision::File.ReadHead(path, bytes, count));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    }
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(Vision::File.ReadHead("missing.txt", bytes, 4));
}

TEST_F(FileTest, FilesLargerThanASizeAreToldFromMissingOnes)
{
    WriteZip(temp / "Pack.zip", {{"Ten.txt", "0123456789"}, {"Folder/", ""}});
    Write("Disk/Five.txt", "01234");
    Write("Disk/Ten.txt", "short");  // found after the package's
    ASSERT_TRUE(Vision::File.AddFileSystem("disk", (temp / "Disk").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":disk"));
    ASSERT_TRUE(Vision::File.AddFileSystem("pack", (temp / "Pack.zip").c_str()));
    // The search path added last is searched first, so this order puts the package ahead of the
    // disk folder. The first row depends on it: the package's Ten.txt has 10 bytes, more than 9,
    // while the one on disk has only 5 and would give false.
    ASSERT_TRUE(Vision::File.AddSearchPath(":pack"));
    // The comparison is strict: 5 bytes are larger than 4 but not than 5. A missing file and a
    // folder are not larger even than 0.
    const std::tuple<const char*, size_t, bool> rows[] = {
        {"ten.txt", 9, true},    // the package's is first
        {"ten.txt", 10, false},
        {"five.txt", 4, true},   // on disk
        {"five.txt", 5, false},
        {"missing.txt", 0, false},
        {"folder", 0, false},
    };
    for (const auto& [path, size, larger] : rows)
    {
        SCOPED_TRACE(std::string(path) + " " + std::to_string(size));
        EXPECT_EQ(Vision::File.IsLargerThan(path, size), larger);
    }
}

TEST_F(FileTest, ZipStreamSeeksBothWays)
{
    WriteZip(temp / "Pack.zip", {{"Data.txt", "0123456789"}});
    ASSERT_TRUE(Vision::File.AddFileSystem("pack", (temp / "Pack.zip").c_str()));
    // No search path is added here; the path names the mounted file system itself.
    IVFileInStream* stream = Vision::File.Open(":pack/data.txt");
    ASSERT_NE(stream, nullptr);
    char buffer[4] = {};
    EXPECT_EQ(stream->Read(buffer, 3), 3);
    // Relative seeks start from where the last read stopped: 3 + 4 = 7 reads '7' and leaves the
    // position at 8, then 8 - 6 = 2 reads '2'. The second seek goes back over data already passed.
    EXPECT_TRUE(stream->SetPos(4, 1));
    EXPECT_EQ(stream->Read(buffer, 1), 1);
    EXPECT_EQ(buffer[0], '7');
    EXPECT_TRUE(stream->SetPos(-6, 1));
    EXPECT_EQ(stream->Read(buffer, 1), 1);
    EXPECT_EQ(buffer[0], '2');
    stream->Close();
}

TEST_F(FileTest, RemountingReplacesThePackage)
{
    WriteZip(temp / "One.zip", {{"Name.txt", "one"}});
    WriteZip(temp / "Two.zip", {{"name.TXT", "two"}});
    // The order in which the menu swaps packages.
    for (const char* package : {"One.zip", "Two.zip"})
    {
        // In the first round nothing is mounted yet, so both removals also run with nothing to
        // remove. In the second they must clear One.zip, whose entry differs from that of Two.zip
        // only in case.
        Vision::File.RemoveSearchPath(":map_package/");
        Vision::File.RemoveFileSystem("map_package");
        ASSERT_TRUE(Vision::File.AddFileSystem("map_package", (temp / package).c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":map_package/"));
    }
    EXPECT_EQ(OpenText("name.txt"), "two");
}

TEST_F(FileTest, AMapPackageCannotReplaceTheGamesGui)
{
    Write("Bundle/GUI/Game.xml", "bundle game");
    Write("Bundle/GUI/Loading.xml", "bundle loading");
    Write("Bundle/GUI/Game/Handle.png", "bundle handle");
    WriteZip(temp / "Pack.zip", {
        {"GUI/Game.xml", "package game"},
        {"gui\\LOADING.xml", "package loading"},
        {"GUI/Game/handle.png", "package handle"},
        {"GUI/Extra.xml", "package extra"},
        {"Scenarios.txt", "package list"},
        {"Line/GUI/Sign.png", "package sign"},
    });
    ASSERT_TRUE(Vision::File.AddFileSystem("havok_sdk", (temp / "Bundle").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":havok_sdk"));
    ASSERT_TRUE(Vision::File.AddFileSystem("map_package", (temp / "Pack.zip").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":map_package/"));
    // The package is added last and so searched first, as "scenarios.txt" shows; only a GUI folder
    // at its root is passed over in a search. The rule holds whatever the case or separators, and
    // after ".." is resolved: "line/../GUI/Extra.xml" counts as "GUI/Extra.xml". Handle.png shows
    // that an exact match of case in the package does not win over the bundle's different
    // spelling.
    const OpenRow rows[] = {
        {"GUI\\Game.xml", "bundle game"},
        {"gui/loading.XML", "bundle loading"},
        {"GUI\\Game\\handle.png", "bundle handle"},    // what a dialog file names
        {"\\GUI\\Extra.xml", "<none>"},               // only the package has it
        {"line/../GUI/Extra.xml", "<none>"},
        {"scenarios.txt", "package list"},              // the package's own files are first
        {"line/gui/sign.png", "package sign"},          // a GUI folder deeper down is its own
        {":map_package/GUI/Extra.xml", "package extra"},  // the package named directly
    };
    ExpectOpens(rows);
    // Exists must agree with Open: a file that a search would not open is not reported either.
    EXPECT_FALSE(Vision::File.Exists("GUI/Extra.xml"));
    EXPECT_TRUE(Vision::File.Exists("GUI/Game.xml"));
}

// The entries "Entry0.txt" to "Entry7.txt", each holding its text, in this order.
void WriteEntries(const std::filesystem::path& native, const char* const (&texts)[8], bool reversed)
{
    zip_t* archive = nullptr;
    int error = 0;
    archive = zip_open(native.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (int n = 0; n < 8; ++n)
    {
        // Reversed, position 0 holds Entry7 and position 7 holds Entry0. A read that used a
        // position from one archive in the other would give another entry's text, which the caller
        // can tell from the number in the name.
        const int i = reversed ? 7 - n : n;
        zip_source_t* source = zip_source_buffer(archive, texts[i], std::strlen(texts[i]), 0);
        ASSERT_NE(source, nullptr);
        // This string ends with the loop round; libzip copies entry names, unlike the text
        // buffers, which must last until zip_close.
        const std::string name = "Entry" + std::to_string(i) + ".txt";
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Reads every entry from several threads at once, as a load's workers do,
// so that reads need handles beyond the first; the texts each read gave.
std::vector<std::string> ReadAllEntriesAtOnce()
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 40;
    // One list per thread, all made before the first thread starts: each thread appends only to
    // its own, so no lock is needed and the outer vector does not move.
    std::vector<std::vector<std::string>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&got, t] {
            for (int round = 0; round < kRounds; ++round)
                for (int i = 0; i < 8; ++i)
                {
                    std::vector<unsigned char> bytes;
                    const std::string name = "entry" + std::to_string(i) + ".txt";
                    // The entry's number comes first in both outcomes, "3=three" or "3 unread", so
                    // the caller can check a text without knowing its thread or round. Failures
                    // are returned as text and asserted on the test's own thread.
                    got[t].push_back(Vision::File.ReadAll(name.c_str(), bytes)
                                         ? std::to_string(i) + "=" + std::string(bytes.begin(), bytes.end())
                                         : std::to_string(i) + " unread");
                }
        });
    // The threads hold a reference to the local list, so they must be joined before it is read or
    // goes out of scope. The result then has 8 * 40 * 8 = 2560 texts.
    for (std::thread& thread : threads)
        thread.join();
    std::vector<std::string> all;
    for (const auto& texts : got)
        all.insert(all.end(), texts.begin(), texts.end());
    return all;
}

TEST_F(FileTest, APackageChangedOnDiskNeverReadsOtherEntriesBytes)
{
    const char* const indexed[8] = {"zero", "one", "two", "three", "four", "five", "six", "seven"};
    // Longer texts: rewritten in place, the file's size changes.
    const char* const other[8] = {"ZERO!", "ONE!", "TWO!", "THREE!", "FOUR!", "FIVE!", "SIX!", "SEVEN!"};
    WriteEntries(temp / "Pack.zip", indexed, false);
    ASSERT_TRUE(Vision::File.AddFileSystem("map_package", (temp / "Pack.zip").c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":map_package/"));

    // Replaced by another archive of the same names in the other order: the
    // mounted one is still read, entry by entry.
    WriteEntries(temp / "New.zip", other, true);
    // A rename swaps the folder entry only: the old file's data stays reachable through
    // descriptors already open, while opening the path again would reach the new archive. Reads
    // that need further handles must therefore still end up at the old file.
    std::filesystem::rename(temp / "New.zip", temp / "Pack.zip");
    for (const std::string& text : ReadAllEntriesAtOnce())
    {
        // One digit is enough, as the entries are numbered 0 to 7.
        const int i = text[0] - '0';
        ASSERT_EQ(text, std::to_string(i) + "=" + indexed[i]);
    }
    // Removed: the same.
    std::filesystem::remove(temp / "Pack.zip");
    EXPECT_EQ(OpenText("entry3.txt"), "three");

    // Rewritten in place (the same file, other bytes): nothing reads any more.
    WriteEntries(temp / "Pack2.zip", indexed, false);
    // The name is still in use and is mounted again without being removed; the search path added
    // earlier stays and now leads to Pack2.zip.
    ASSERT_TRUE(Vision::File.AddFileSystem("map_package", (temp / "Pack2.zip").c_str()));
    WriteEntries(temp / "New.zip", other, true);
    {
        std::ifstream in(temp / "New.zip", std::ios::binary);
        // Opening for both reading and writing keeps the existing file and does not truncate it,
        // so the mounted file itself gets the new bytes. The new archive is the longer one, so no
        // tail of the old remains. The enclosing braces close the stream, which flushes it before
        // the reads begin.
        std::ofstream out(temp / "Pack2.zip", std::ios::binary | std::ios::in | std::ios::out);
        out << in.rdbuf();
    }
    for (const std::string& text : ReadAllEntriesAtOnce())
        ASSERT_EQ(text.substr(1), " unread");
}

TEST_F(FileTest, OnlyARegularFileHoldingAZipMounts)
{
    WriteZip(temp / "Whole.zip", {{"Scenarios.txt", "list"}});
    std::ifstream in(temp / "Whole.zip", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without an archive comment the end-of-directory record is the last 22 bytes. Cutting 10
    // leaves its signature and first fields in place but the record incomplete.
    Write("Cut.zip", whole.substr(0, whole.size() - 10));  // inside the end-of-directory record
    Write("Empty.zip", "");
    Write("Text.zip", "no zip at all");
    std::filesystem::create_directory(temp / "Folder");
    std::filesystem::create_symlink(temp / "Whole.zip", temp / "Link.zip");
    ASSERT_EQ(mkfifo((temp / "Fifo.zip").c_str(), 0600), 0);  // opening it would wait for a writer
    const std::pair<const char*, bool> rows[] = {
        {"Whole.zip", true}, {"Link.zip", true},   {"Cut.zip", false},  {"Empty.zip", false},
        {"Text.zip", false}, {"Fifo.zip", false},  {"Missing.zip", false},
    };
    for (const auto& [name, mounts] : rows)
    {
        SCOPED_TRACE(name);
        // Mount is called directly, without the file manager, so the result depends on the file
        // alone. The link mounts because it leads to a regular file.
        EXPECT_EQ(VZipRoot::Mount((temp / name).string()) != nullptr, mounts);
    }
    // Reading this device gives zeros without end, so it has to be turned down by its kind and not
    // by searching its content for a zip.
    EXPECT_EQ(VZipRoot::Mount("/dev/zero"), nullptr);  // a device
    EXPECT_EQ(VZipRoot::Mount((temp / "Folder").string()), nullptr);
}

}  // namespace
