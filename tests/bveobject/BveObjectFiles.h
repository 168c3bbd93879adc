// A throw-away folder of object files written by a test and mounted as a file
// root with its own search path, so the reader opens them by relative path
// like any game file.
#pragma once

#include "engine/file/VFileAccessManager.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class BveObjectFiles
{
public:
    // files: {relative path with '\' or '/', contents}.
    explicit BveObjectFiles(std::initializer_list<std::pair<const char*, const char*>> files)
    {
        folder = std::filesystem::temp_directory_path() /
                 ("railux_bveobject_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(folder);
        for (const auto& [path, contents] : files)
        {
            std::string native = path;
            for (char& c : native)
                if (c == '\\')
                    c = '/';
            const std::filesystem::path full = folder / native;
            std::filesystem::create_directories(full.parent_path());
            std::ofstream(full, std::ios::binary) << contents;
        }
        std::filesystem::create_directories(folder);
        Vision::File.AddFileSystem("bveobject_test", folder.c_str());
        Vision::File.AddSearchPath(":bveobject_test");
    }
    ~BveObjectFiles()
    {
        Vision::File.RemoveSearchPath(":bveobject_test");
        Vision::File.RemoveFileSystem("bveobject_test");
        std::filesystem::remove_all(folder);
    }
    BveObjectFiles(const BveObjectFiles&) = delete;
    BveObjectFiles& operator=(const BveObjectFiles&) = delete;

private:
    std::filesystem::path folder;  // native folder of the files
};
