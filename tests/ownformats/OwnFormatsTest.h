// Shared set-up of the own reader tests: a fresh temporary folder mounted as
// the only search path, empty load-message log, language tables, scene
// caches, rails, tracks and trains around every test, and the messages of
// the log as "file|line|text" texts for short comparisons.
#pragma once

#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "formats/own/OwnReaderWorld.h"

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
        Vision::File.Reset();
        ASSERT_TRUE(Vision::File.AddFileSystem("package", folder.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":package"));
        ResetWorld();
    }

    void TearDown() override
    {
        ResetWorld();
        Vision::File.Reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    static void ResetWorld()
    {
        LogManager::Instance().Clear();
        GUIManager::Instance().ClearTexts();
        GUIManager::Instance().SetLanguage(0);
        GUIManager::Instance().SetLoadingImage(nullptr);
        TrainManager::Instance().Clear();
        TrainManager::Instance().Init();
        TrackManager::Instance().Clear();
        RailManager::Instance().Clear();
        SceneManager::Instance().Unload();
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
};
