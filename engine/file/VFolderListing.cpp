/*
 * Walks a folder with the error-code overloads of std::filesystem, noting each entry's name and
 * kind, then sorts by name.
 */
#include "engine/file/VFolderListing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

bool ListNativeFolder(const std::string& folder, std::vector<VFolderEntry>& entries)
{
    entries.clear();
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // A failed increment also makes the iterator equal to end, so only error, tested after the
    // loop, tells a read that broke off from a finished one.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
    {
        std::error_code statusError;
        const bool regular = it->is_regular_file(statusError);  // follows links; false when stat fails
        entries.push_back({it->path().filename().string(), regular && !statusError});
    }
    if (error)
    {
        entries.clear();
        return false;
    }
    // std::string compares its bytes as unsigned char, as strcmp does.
    std::sort(entries.begin(), entries.end(),
              [](const VFolderEntry& a, const VFolderEntry& b) { return a.name < b.name; });
    return true;
}
