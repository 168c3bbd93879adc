// A zip archive mounted as a root (a map package). On mounting we build one
// index from folded entry name to entry, because libzip's own no-case lookup
// is a linear scan that folds ASCII only in its own way; entry names go
// through the same path rules as game paths, so '\' in names works too.
// Folders need no entries of their own: every prefix of a file name is one.
// Reads may run on several threads at once: each read takes an archive
// handle of its own (libzip handles are not shared between threads). Every
// handle reads the one file that was indexed, through the descriptor opened
// at mounting, so a package replaced on disk while mounted is not seen; one
// rewritten in place (another size or modification time) reads nothing more.
#pragma once

#include "engine/file/VFileRoot.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct zip;

class VZipRoot : public VFileRoot
{
public:
    // Opens the archive read-only; null when it is missing, not a regular file
    // (links followed), empty or not a zip.
    static std::unique_ptr<VZipRoot> Mount(const std::string& nativePath);
    ~VZipRoot() override;

    bool ReadFile(const std::vector<std::string>& parts, std::vector<unsigned char>& out, size_t maxSize) override;
    bool ReadHead(const std::vector<std::string>& parts, std::vector<unsigned char>& out, size_t count) override;
    bool GetFileSize(const std::vector<std::string>& parts, std::uint64_t& size) override;
    bool Exists(const std::vector<std::string>& parts) override;

private:
    // The archive's file as it was indexed.
    struct SArchiveFile
    {
        int descriptor = -1;             // owned, read-only
        std::uint64_t size = 0;          // bytes
        std::int64_t modifiedSec = 0;    // modification time, s
        std::int64_t modifiedNsec = 0;   // and its nanoseconds
    };

    VZipRoot(zip* opened, const SArchiveFile& indexed) : archive(opened), file(indexed) {}
    void BuildIndex();
    // True while the file still has the size and modification time it was
    // indexed with.
    bool IsUnchanged() const;
    // A handle for one read: a spare one, else a new one on the same file
    // (null when it cannot be opened); GiveBack keeps it for the next read.
    zip* TakeHandle();
    void GiveBack(zip* handle);
    // Reads with a handle of its own what read takes from the file's entry;
    // false when there is no such file, the archive changed, or read fails.
    template <typename Read>
    bool WithEntry(const std::vector<std::string>& parts, Read read);
    // Reads one entry whole with the handle; false when it cannot be read.
    static bool ReadEntry(zip* handle, std::uint64_t entry, std::vector<unsigned char>& out, size_t maxSize);
    // Reads the first count bytes of an entry (all of a shorter one).
    static bool ReadEntryHead(zip* handle, std::uint64_t entry, std::vector<unsigned char>& out, size_t count);

    zip* archive;                                         // owned, read-only; the index's and a spare
    SArchiveFile file;                                    // what every handle reads
    std::mutex handleMutex;                               // guards spare
    std::vector<zip*> spare;                              // handles no read holds; owned
    std::unordered_map<std::string, std::uint64_t> files;  // folded name -> entry index
    std::unordered_set<std::string> folders;               // folded folder names
};
