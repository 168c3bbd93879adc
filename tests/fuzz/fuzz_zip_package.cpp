// Any bytes as a map package: written to a file, mounted as a zip root, its
// entries read through the file manager, then unmounted. The file manager
// lists nothing, so the names come from the central directory records in the
// input itself; each is opened as stored, folded to lower case with '\', and
// with odd tails, next to a few paths that no package should let through.
#include "engine/file/VFileAccessManager.h"

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::string TempPackage()
{
    return (std::filesystem::temp_directory_path() / ("railux_fuzz_zip_" + std::to_string(getpid()) + ".zip")).string();
}

const std::string& PackagePath()
{
    static const std::string path = [] {
        std::atexit([] { std::filesystem::remove(TempPackage()); });
        return TempPackage();
    }();
    return path;
}

// The file names of the central directory records ("PK\1\2"), at most a few.
std::vector<std::string> EntryNames(const uint8_t* data, size_t size)
{
    const size_t kHeader = 46;  // bytes of a central directory record before its name
    const size_t kMaxNames = 8;
    std::vector<std::string> names;
    for (size_t at = 0; at + kHeader <= size && names.size() < kMaxNames; ++at)
    {
        if (std::memcmp(data + at, "PK\1\2", 4) != 0)
            continue;
        const size_t length = data[at + 28] | (size_t(data[at + 29]) << 8);
        if (at + kHeader + length > size)
            break;
        names.emplace_back(reinterpret_cast<const char*>(data + at + kHeader), length);
        at += kHeader + length - 1;
    }
    return names;
}

void Read(const std::string& path)
{
    if (IVFileInStream* stream = Vision::File.Open(path.c_str()))
    {
        char buffer[64];
        stream->Read(buffer, sizeof buffer);
        stream->SetPos(-3, 2);
        stream->Read(buffer, sizeof buffer);
        stream->Close();
    }
    Vision::File.Exists(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const oddPaths[] = {
        ":fuzz", ":fuzz/", ":FUZZ\\", ":fuzz/..", ":fuzz/../fuzz/a", ":fuzz/./a//b\\", "a", "a/", "a/b/../../..",
    };
    std::ofstream(PackagePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!Vision::File.AddFileSystem("fuzz", PackagePath().c_str()))
        return 0;
    Vision::File.AddSearchPath(":fuzz");
    for (const char* path : oddPaths)
        Read(path);
    for (const std::string& name : EntryNames(data, size))
    {
        std::string folded = name;
        for (char& c : folded)
            c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& path : {":fuzz/" + name, name, folded, folded + "\\.", "\\" + name + "/../" + name})
            Read(path);
    }
    Vision::File.RemoveSearchPath(":fuzz");
    Vision::File.RemoveFileSystem("fuzz");
    return 0;
}
