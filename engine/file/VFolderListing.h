// The entries of a native folder, for callers that show what a folder holds
// (the menu's map packages): names sorted byte by byte, as the C library's
// alphasort sorts them in the C locale, whatever the locale, each with
// whether it is a regular file once symbolic links are followed. The folder
// itself is read anew on every call; nothing is cached.
#pragma once

#include <string>
#include <vector>

struct VFolderEntry
{
    std::string name;          // as on disk, without the folder
    bool regularFile = false;  // a regular file, links followed: folders, devices and dangling links are not
};

// The entries of folder (a native path, with or without a trailing '/'),
// without "." and "..". False, with entries empty, when the folder cannot be
// listed (missing, not a folder, not readable, or a read failed part-way).
bool ListNativeFolder(const std::string& folder, std::vector<VFolderEntry>& entries);
