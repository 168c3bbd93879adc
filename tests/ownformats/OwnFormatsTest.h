// Shared set-up of the own reader tests: a fresh temporary folder mounted as
// the only search path, the world reset around every test, and the messages of
// the log as "file|line|text" texts for short comparisons.
#pragma once

#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "formats/own/OwnReaderWorld.h"
#include "sim/GameController.h"
#include "support/WorldReset.h"
#include "world/ObjectReaders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Messages = std::vector<std::string>;

class OwnFormatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "railux-own-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ResetWorld();
    }

    void TearDown() override
    {
        ::ResetWorld();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // The world reset, then the folder mounted again and the stand-in object
    // reader installed.
    void ResetWorld()
    {
        ::ResetWorld();
        ASSERT_TRUE(Vision::File.AddFileSystem("package", folder.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":package"));
        SetObjectReader(ObjectReaderBve, &ReadAnyFile);
    }

    // Writes a file below the mounted folder (relative path with '/'),
    // making its folders, and mounts the folder again: a mounted folder
    // keeps the listing it read first.
    void Write(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = std::filesystem::path(folder) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        Remount();
    }

    void Remount() const { ASSERT_TRUE(Vision::File.AddFileSystem("package", folder.c_str())); }

    // Stands in for the object readers: any file that opens is an object
    // without meshes.
    static bool ReadAnyFile(const String& path, CObject&)
    {
        IVFileInStream* stream = Vision::File.Open(path.GetBuffer());
        if (stream == nullptr)
            return false;
        stream->Close();
        return true;
    }

    // A 24-bit BMP of one white pixel.
    static std::string TinyBmp()
    {
        std::string bmp = "BM";
        Append32(bmp, 58);  // file size
        Append32(bmp, 0);   // reserved
        Append32(bmp, 54);  // pixel data offset
        Append32(bmp, 40);  // info header size
        Append32(bmp, 1);   // width
        Append32(bmp, 1);   // height
        Append16(bmp, 1);   // planes
        Append16(bmp, 24);  // bits per pixel
        for (int i = 0; i < 6; ++i)
            Append32(bmp, 0);  // no compression, sizes, resolutions, palette
        return bmp + std::string("\xFF\xFF\xFF\x00", 4);  // one pixel row, padded to 4 bytes
    }

    // A mono 16-bit PCM WAV of eight silent frames at 22050 frames per second.
    static std::string TinyWav()
    {
        std::string wav = "RIFF";
        Append32(wav, 36 + 16);
        wav += "WAVEfmt ";
        Append32(wav, 16);         // format chunk size
        Append16(wav, 1);          // PCM
        Append16(wav, 1);          // mono
        Append32(wav, 22050);      // frames per second
        Append32(wav, 22050 * 2);  // bytes per second
        Append16(wav, 2);          // bytes per frame
        Append16(wav, 16);         // bits per sample
        wav += "data";
        Append32(wav, 16);
        return wav + std::string(16, '\0');
    }

    // Every message of the log, in order, as "file|line|text".
    static Messages Logged()
    {
        Messages all;
        const LogManager& log = LogManager::Instance();
        for (int f = 0; f < log.GetFileCount(); ++f)
            for (const LogManager::SMessage& message : log.GetFile(f).messages)
                all.push_back(std::string(log.GetFile(f).file.GetBuffer()) + "|" + std::to_string(message.line) +
                              "|" + message.text.GetBuffer());
        return all;
    }

    std::string folder;  // native folder mounted as ":package"

private:
    static void Append16(std::string& out, unsigned v)
    {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8 & 0xFF);
    }
    static void Append32(std::string& out, unsigned v)
    {
        Append16(out, v & 0xFFFF);
        Append16(out, v >> 16);
    }
};
