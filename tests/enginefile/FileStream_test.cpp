#include "engine/file/VFileStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

TEST(FileStream, ReadSetPosAndEndOfFile)
{
    // One stream over "abcdef" (6 bytes), driven step by step.
    enum Op { READ, SEEK };
    struct Step { Op op; long value; int whence; long result; const char* read; long pos; bool eof; } steps[] = {
        {READ, 4, 0, 4, "abcd", 4, false},
        {SEEK, -3, 1, true, "", 1, false},    // relative, negative
        {READ, 10, 0, 5, "bcdef", 6, true},   // short read reaches the end
        {READ, 1, 0, 0, "", 6, true},         // nothing more
        {SEEK, -1, 2, true, "", 5, false},    // from the end; clears the flag
        {READ, 1, 0, 1, "f", 6, true},        // stopping exactly at the end sets it
        {SEEK, -10, 1, false, "", 0, false},  // clamped at the start
        {SEEK, 99, 0, false, "", 6, false},   // clamped at the end
        {SEEK, 2, 0, true, "", 2, false},
        {READ, 4, 0, 4, "cdef", 6, true},
        {SEEK, 0, 7, false, "", 6, true},     // unknown whence changes nothing
        {READ, 0, 0, 0, "", 6, true},
    };
    IVFileInStream* stream = IVFileInStream::FromBytes(Bytes("abcdef"));
    EXPECT_EQ(stream->GetSize(), 6);
    EXPECT_FALSE(stream->IsEOF());
    int index = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(index++);
        if (step.op == READ)
        {
            char buffer[16] = {};
            EXPECT_EQ(stream->Read(buffer, static_cast<int>(step.value)), step.result);
            EXPECT_STREQ(buffer, step.read);
        }
        else
        {
            EXPECT_EQ(stream->SetPos(step.value, step.whence), step.result != 0);
        }
        EXPECT_EQ(stream->GetPos(), step.pos);
        EXPECT_EQ(stream->IsEOF(), step.eof);
    }
    stream->Close();
}

TEST(FileStream, EmptyStreamEndsAtTheFirstRead)
{
    IVFileInStream* stream = IVFileInStream::FromBytes({});
    EXPECT_FALSE(stream->IsEOF());
    char byte = 'x';
    EXPECT_EQ(stream->Read(&byte, 1), 0);
    EXPECT_TRUE(stream->IsEOF());
    EXPECT_EQ(byte, 'x');
    EXPECT_FALSE(stream->SetPos(-1, 1));  // the byte-order-mark probe moves back from 0
    EXPECT_EQ(stream->GetPos(), 0);
    stream->Close();
}

}  // namespace
