/*
 * Drives CParser through its life: open, skip a leading multi-byte character, read in pieces,
 * reach the end, reopen, close. Most cases hand bytes straight to OpenStream through MakeStream,
 * while the missing-file and size-limit cases go through Open and the file manager. ReadRest
 * drains a parser, so a case can compare everything left after opening. The last test mounts a
 * temporary folder in the global Vision::File and must reset it before it ends.
 */
#include "parser/CParser.h"

#include "InMemoryFile.h"
#include "engine/file/VFileAccessManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

namespace {

// Every byte CParser::Read still gives after Open.
std::string ReadRest(CParser& parser)
{
    std::string rest;
    char piece[7];
    // Seven-byte pieces make longer contents span several reads. The piece has no terminating
    // zero, so the append goes by the returned count; zero or less ends the loop.
    for (int n; (n = parser.Read(piece, sizeof piece)) > 0;)
        rest.append(piece, n);
    return rest;
}

TEST(CParser, MissingFileFailsButKeepsLowerCasedPathAndFolder)
{
    CParser parser;
    // Both separators end a folder: the last one here is the slash, so the folder keeps its inner
    // backslash.
    EXPECT_FALSE(parser.Open("Maps\\Line/Missing File.TXT"));
    EXPECT_STREQ(parser.GetPath(), "maps\\line/missing file.txt");
    EXPECT_STREQ(parser.GetDirectory(), "maps\\line");
    EXPECT_TRUE(parser.IsEOF());
    EXPECT_EQ(ReadRest(parser), "");

    // A null stream fails like a missing file, yet the path is still replaced; without a separator
    // the folder is empty.
    EXPECT_FALSE(parser.OpenStream("Plain.txt", nullptr));
    EXPECT_STREQ(parser.GetPath(), "plain.txt");
    EXPECT_STREQ(parser.GetDirectory(), "");
}

struct SLeadCase
{
    const char* label;
    std::string bytes;
    std::string rest;  // what the reader sees after Open
};

TEST(CParser, OpenSkipsOneLeadingMultiByteCharacter)
{
    // The lead byte decides how many bytes go: 0xC3 two, 0xEF three, 0xF0 and 0xFF four, so "\xFF"
    // "123x" leaves "x". The literals are split because a hex escape would otherwise swallow a
    // following a, b or c as further digits.
    const SLeadCase cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" "abc", "abc"},
        {"two-byte character", "\xC3\xA9" "abc", "abc"},
        {"four-byte character", "\xF0\x9F\x98\x80" "x", "x"},
        {"lead byte 0xFF takes three more", "\xFF" "123x", "x"},
        {"only the first character", "\xC3\xA9\xC3\xA9", "\xC3\xA9"},
        {"plain text", "abc", "abc"},
        {"continuation byte first", "\xBF" "a", "\xBF" "a"},
        {"one plain byte", "a", "a"},
        {"empty file", "", ""},
        {"shorter than its lead sequence", "\xEF\xBB", ""},
        {"lone lead byte", "\xC3", ""},
        {"exactly a byte-order mark", "\xEF\xBB\xBF", ""},
    };
    for (const SLeadCase& row : cases)
    {
        SCOPED_TRACE(row.label);
        CParser parser;
        ASSERT_TRUE(parser.OpenStream("f.txt", MakeStream(row.bytes)));
        EXPECT_EQ(ReadRest(parser), row.rest);
        EXPECT_TRUE(parser.IsEOF());
    }
}

TEST(CParser, EmptyFileIsAtItsEndAtOnce)
{
    CParser parser;
    ASSERT_TRUE(parser.OpenStream("empty.txt", MakeStream("")));
    EXPECT_TRUE(parser.IsEOF());
}

TEST(CParser, ReadsAcrossChunksAndFlagsTheEndOnTheLastByte)
{
    // Sizes around the 64 KiB chunk, read in odd pieces.
    const int sizes[] = {65535, 65536, 65537, 200003};
    for (int size : sizes)
    {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        // 65536 is no multiple of 23, so a chunk repeated or left out shifts the letters and shows
        // in the final comparison.
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<char>('a' + i % 23);
        CParser parser;
        ASSERT_TRUE(parser.OpenStream("big.txt", MakeStream(bytes)));
        std::string read(size - 1, '\0');
        ASSERT_EQ(parser.Read(read.data(), size - 1), size - 1);
        EXPECT_FALSE(parser.IsEOF());
        char last = 0;
        // One byte is left, so a request for four returns 1 and sets the end flag without a
        // further read.
        EXPECT_EQ(parser.Read(&last, 4), 1);
        EXPECT_TRUE(parser.IsEOF());
        EXPECT_EQ(read + last, bytes);
        EXPECT_EQ(parser.Read(&last, 1), 0);
    }
}

TEST(CParser, ReopeningReplacesTheFile)
{
    CParser parser;
    ASSERT_TRUE(parser.OpenStream("a.txt", MakeStream("first")));
    ASSERT_TRUE(parser.OpenStream("b.txt", MakeStream("second")));
    EXPECT_EQ(ReadRest(parser), "second");
    // Close drops the content but keeps the path.
    parser.Close();
    EXPECT_TRUE(parser.IsEOF());
    EXPECT_STREQ(parser.GetPath(), "b.txt");
}

struct STruncateCase
{
    const char* path;
    const char* name;
    const char* directory;  // after TruncateDirectoryAt
};

TEST(CParser, TruncateDirectoryAtCutsBeforeTheNamedComponent)
{
    // Names match whole folders without regard to case, and the cut also takes the separator
    // before the match.
    const STruncateCase cases[] = {
        {"Maps\\Line\\Railway\\Route\\r.csv", "Railway", "maps\\line"},
        {"maps/line/RAILWAY/route/r.csv", "railway", "maps/line"},
        {"maps\\line\\x\\route\\r.csv", "Railway", "maps\\line\\x"},  // no match: last component goes
        {"railway\\route\\r.csv", "Railway", ""},                     // the first component
        {"route\\r.csv", "Railway", ""},
        {"r.csv", "Railway", ""},
        {"a\\railway\\railway\\b\\r.csv", "Railway", "a"},            // the first match counts
    };
    for (const STruncateCase& row : cases)
    {
        SCOPED_TRACE(row.path);
        CParser parser;
        parser.OpenStream(row.path, MakeStream(""));
        parser.TruncateDirectoryAt(row.name);
        EXPECT_STREQ(parser.GetDirectory(), row.directory);
    }
}

}  // namespace

namespace {

TEST(CParser, AFileOverSixteenMegabytesIsNotOpened)
{
    // mkdtemp replaces the X's in place, so the path is copied from the string afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "railux-parser-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::string line = "AddVertex, 0, 0, 0\n";
    struct Row { const char* name; size_t size; bool opens; } rows[] = {
        {"limit.csv", CParser::kMaxFileSize, true},
        {"over.csv", CParser::kMaxFileSize + 1, false},
    };
    for (const Row& row : rows)
    {
        std::string text;
        text.reserve(row.size);
        // The last copy of the line is cut to the bytes still missing, which makes the size exact
        // on both sides of the inclusive limit.
        while (text.size() < row.size)
            text.append(line, 0, std::min(line.size(), row.size - text.size()));
        std::ofstream(folder / row.name, std::ios::binary) << text;
    }
    // Mounted after the files are written, since a mounted folder caches its listings.
    ASSERT_TRUE(Vision::File.AddFileSystem("big", folder.c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":big"));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CParser parser;
        EXPECT_EQ(parser.Open(row.name), row.opens);
        EXPECT_EQ(parser.IsEOF(), !row.opens);
        if (!row.opens)
        {
            EXPECT_STREQ(parser.GetOpenFailure(), "File is too large.");
        }
    }
    // The reason is the last open's: a missing file after a large one.
    CParser parser;
    // One parser serves all these opens, so each failure must overwrite the reason before it.
    EXPECT_FALSE(parser.Open("over.csv"));
    EXPECT_FALSE(parser.Open("missing.csv"));
    EXPECT_STREQ(parser.GetOpenFailure(), "File does not exist.");
    EXPECT_FALSE(parser.OpenStream("over.csv", nullptr));
    EXPECT_STREQ(parser.GetOpenFailure(), "File does not exist.");
    Vision::File.Reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
