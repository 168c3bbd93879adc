/*
 * Checks how CSimpleParser cuts a file into lines or delimited pieces, counts line feeds and
 * reports errors. A table pins down the rules on short inputs; a randomized case then compares the
 * parser with a plain byte loop over files of one to three chunks. GetLine depends on what has
 * been read so far, so it is checked after the reads that move it. The error case goes through the
 * LogManager singleton and clears it before and after.
 */
#include "parser/CSimpleParser.h"

#include "core/LogManager.h"
#include "InMemoryFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct SPiece
{
    std::string text;
    // Counts line feeds consumed, not lines returned: in "a\nlast" both pieces give 1.
    int line;  // GetLine after the read
};

struct SLineCase
{
    const char* label;
    std::string bytes;
    char delimiter;  // '\n' reads whole lines
    std::vector<SPiece> pieces;  // then the empty text at the end
};

TEST(CSimpleParser, ReadLineCutsLinesAndPieces)
{
    const std::string a300(300, 'a');
    // An overlong line keeps 255 characters and loses the rest up to its line feed, so the next
    // read gives "b" and not the remaining 45 letters.
    const std::string a255(255, 'a');
    // A line feed ends a piece whatever the delimiter is, so "a,b\nc" cut at commas gives three
    // pieces and the line count rises with "b".
    const SLineCase cases[] = {
        {"LF lines", "one\ntwo\n", '\n', {{"one", 1}, {"two", 2}}},
        {"CR LF", "abc\r\nnext\r\n", '\n', {{"abc", 1}, {"next", 2}}},
        {"text after a CR is lost", "ab\rcd\nx", '\n', {{"ab", 1}, {"x", 1}}},
        {"last line without LF", "a\nlast", '\n', {{"a", 1}, {"last", 1}}},
        {"empty lines", "\n\nz", '\n', {{"", 1}, {"", 2}, {"z", 2}}},
        {"300 characters", a300 + "\nb\n", '\n', {{a255, 1}, {"b", 2}}},
        {"byte-order mark", "\xEF\xBB\xBF" "abc\n", '\n', {{"abc", 1}}},
        {"comma pieces", "a,b\nc", ',', {{"a", 0}, {"b", 1}, {"c", 1}}},
        {"semicolon pieces", "x;;y\n", ';', {{"x", 0}, {"", 0}, {"y", 1}}},
        {"empty file", "", '\n', {}},
    };
    for (const SLineCase& row : cases)
    {
        SCOPED_TRACE(row.label);
        CSimpleParser parser;
        ASSERT_TRUE(parser.OpenStream("lines.txt", MakeStream(row.bytes)));
        for (const SPiece& piece : row.pieces)
        {
            EXPECT_EQ(parser.ReadLine(row.delimiter), piece.text);
            EXPECT_EQ(parser.GetLine(), piece.line);
        }
        EXPECT_TRUE(parser.IsEOF());
        // Taken before the extra read, which must return empty text without counting another line.
        const int line = parser.GetLine();
        EXPECT_STREQ(parser.ReadLine(row.delimiter), "");
        EXPECT_EQ(parser.GetLine(), line);
    }
}

TEST(CSimpleParser, ReadsLinesAcrossChunks)
{
    // The lines add up to 228,890 bytes, enough to pass three 64 KiB edges.
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "line " + std::to_string(i) + "\r\n";
    CSimpleParser parser;
    ASSERT_TRUE(parser.OpenStream("long.txt", MakeStream(bytes)));
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(parser.ReadLine(), "line " + std::to_string(i));
    EXPECT_EQ(parser.GetLine(), 20000);
    EXPECT_TRUE(parser.IsEOF());
}

TEST(CSimpleParser, ReadsAsTheByteByByteRuleDoes)
{
    // The rule: bytes up to a line feed (counted) or the delimiter, at most
    // 255 kept, a carriage return kept as a zero. Random files of a few
    // chunks, with long lines, zeros and both ends of lines at chunk edges.
    std::mt19937 random(21);
    const char alphabet[] = {'a', 'b', ',', ';', '\n', '\r', ' ', '\0'};
    for (int file = 0; file < 12; ++file)
    {
        std::string bytes;
        // Aims at one, two or three chunks, from 150 bytes below to 149 above, so the end falls on
        // either side of a chunk edge. A run of 'x' added last can overshoot this.
        const int size = 64 * 1024 * (1 + file % 3) + static_cast<int>(random() % 300) - 150;
        while (static_cast<int>(bytes.size()) < size)
        {
            // Runs reach 699 characters, well past the 255 that are kept.
            if (random() % 50 == 0)
                bytes.append(random() % 700, 'x');
            bytes += alphabet[random() % sizeof alphabet];
        }
        const char delimiter = "\n,;"[file % 3];
        SCOPED_TRACE(testing::Message() << "file " << file << " delimiter " << int(delimiter));
        CSimpleParser parser;
        ASSERT_TRUE(parser.OpenStream("random.txt", MakeStream(bytes)));
        std::size_t at = 0;
        int line = 0;
        while (at < bytes.size())
        {
            char expected[CSimpleParser::kBufferSize] = {};
            int i = 0;
            while (at < bytes.size())
            {
                const char c = bytes[at++];
                // Tested before the delimiter, so that a line feed is counted even when it is the
                // delimiter itself.
                if (c == '\n')
                {
                    ++line;
                    break;
                }
                if (c == delimiter)
                    break;
                // A carriage return moves the position on without storing anything: "ab\rcd"
                // becomes a, b, zero, c, d. The last slot stays zero as the terminator.
                if (i < CSimpleParser::kBufferSize - 1 && c != '\r')
                    expected[i] = c;
                if (i < CSimpleParser::kBufferSize)
                    ++i;
            }
            ASSERT_FALSE(parser.IsEOF()) << "at byte " << at;
            // Compares the whole buffer, not just the text: characters behind an embedded zero and
            // the zero fill after the piece must match too.
            ASSERT_EQ(std::memcmp(parser.ReadLine(delimiter), expected, sizeof expected), 0) << "at byte " << at;
            ASSERT_EQ(parser.GetLine(), line);
        }
        EXPECT_TRUE(parser.IsEOF());
    }
}

TEST(CSimpleParser, ErrorsCarryTheLineCountAndOpenResetsIt)
{
    LogManager& log = LogManager::Instance();
    log.Clear();
    CSimpleParser parser;
    ASSERT_TRUE(parser.OpenStream("Route\\Lines.CSV", MakeStream("a\nb\n")));
    parser.ReadLine();
    parser.Error("first");
    // Reopening starts the count at 0 again, and later errors are filed under the new path.
    ASSERT_TRUE(parser.OpenStream("other.csv", MakeStream("c\n")));
    EXPECT_EQ(parser.GetLine(), 0);
    parser.Error("second");

    ASSERT_EQ(log.GetFileCount(), 2);
    EXPECT_STREQ(log.GetFile(0).file.GetBuffer(), "route\\lines.csv");
    EXPECT_EQ(log.GetFile(0).messages[0].line, 1);
    EXPECT_STREQ(log.GetFile(0).messages[0].text.GetBuffer(), "first");
    EXPECT_EQ(log.GetFile(1).messages[0].line, 0);
    log.Clear();
}

}  // namespace
