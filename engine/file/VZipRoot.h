// A zip archive mounted as a root (a map package). On mounting we build one
// index from folded entry name to entry, because libzip's own no-case lookup
// is a linear scan that folds ASCII only in its own way; entry names go
// through the same path rules as game paths, so '\' in names works too.
// Folders need no entries of their own: every prefix of a file name is one.
#pragma once

#include "engine/file/VFileRoot.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

struct zip;

class VZipRoot : public VFileRoot
{
public:
    // Opens the archive read-only; null when it is missing or not a zip.
    static std::unique_ptr<VZipRoot> Mount(const std::string& nativePath);
    ~VZipRoot() override;

    bool ReadFile(const std::vector<std::string>& parts, std::vector<unsigned char>& out, size_t maxSize) override;
    bool Exists(const std::vector<std::string>& parts) override;

private:
    explicit VZipRoot(zip* opened) : archive(opened) {}
    void BuildIndex();

    zip* archive;                                         // owned, read-only
    std::unordered_map<std::string, std::uint64_t> files;  // folded name -> entry index
    std::unordered_set<std::string> folders;               // folded folder names
};
