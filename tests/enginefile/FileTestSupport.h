// A fresh temporary folder per test and helpers to fill it and read back
// through Vision::File; the file manager is reset around every test.
#pragma once

#include "engine/file/VFileAccessManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

// The file's content as Vision::File.Open finds it, or "<none>".
inline std::string OpenText(const char* path)
{
    IVFileInStream* stream = Vision::File.Open(path);
    if (!stream)
        return "<none>";
    std::string text(static_cast<size_t>(stream->GetSize()), '\0');
    int got = stream->Read(text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(got));
    stream->Close();
    return text;
}

struct OpenRow
{
    const char* path;      // as the game passes it
    const char* expected;  // the content, or "<none>"
};

inline void ExpectOpens(std::span<const OpenRow> rows)
{
    for (const OpenRow& row : rows)
    {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(OpenText(row.path), row.expected);
    }
}

class FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "railux-fs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp = pattern;
        Vision::File.Reset();
    }
    void TearDown() override
    {
        Vision::File.Reset();
        std::error_code error;
        std::filesystem::remove_all(temp, error);
    }

    // Writes a native file below the temporary folder, making its folders.
    std::filesystem::path Write(const std::string& relative, const std::string& content)
    {
        std::filesystem::path native = temp / relative;
        std::filesystem::create_directories(native.parent_path());
        std::ofstream(native, std::ios::binary) << content;
        return native;
    }

    std::filesystem::path temp;  // removed after the test
};
