// The temporary folder of a fuzz target: made once per process and removed
// when it exits, since a forked fuzzing run starts a process per job and
// left-over folders would pile up.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

// A new folder "<prefix>-XXXXXX" in the temporary folder; aborts when none
// can be made (the target could not run). One per process.
inline std::filesystem::path MakeFuzzFolder(const char* prefix)
{
    static char folderAtExit[4096];  // for the exit handler, which runs after the statics are gone
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (folderAtExit[0] != '\0' || pattern.size() >= sizeof folderAtExit || mkdtemp(pattern.data()) == nullptr)
        std::abort();
    pattern.copy(folderAtExit, sizeof folderAtExit - 1);
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(folderAtExit, error);
    });
    return pattern;
}
