// A native folder mounted as a root. Names are matched ignoring ASCII case
// through cached listings: one map from folded name to real name per folder,
// read on first use and dropped when we create something in that folder.
// When a folder holds names that differ only in case, the smallest real name
// (byte order) wins, so the choice does not depend on the listing order.
// Symbolic links are followed only as long as they stay inside the folder.
// Reads may run on several threads at once; the listings are shared under a lock.
#pragma once

#include "engine/file/VFileRoot.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

class VDiskRoot : public VFileRoot
{
public:
    // folder is the native folder; it need not exist yet (a writable root is
    // created on the first CreateFile).
    VDiskRoot(std::filesystem::path folder, bool writable);

    bool ReadFile(const std::vector<std::string>& parts, std::vector<unsigned char>& out, size_t maxSize) override;
    bool ReadHead(const std::vector<std::string>& parts, std::vector<unsigned char>& out, size_t count) override;
    bool GetFileSize(const std::vector<std::string>& parts, std::uint64_t& size) override;
    bool Exists(const std::vector<std::string>& parts) override;
    IVFileOutStream* CreateFile(const std::vector<std::string>& parts) override;
    int RemoveUnfinishedWrites(const std::vector<std::string>& parts) override;

private:
    using Listing = std::unordered_map<std::string, std::string>;  // folded name -> real name

    // The native path of the first count components, each found through its
    // folder's listing; nothing when one of them is missing.
    std::optional<std::filesystem::path> Resolve(const std::vector<std::string>& parts, size_t count);
    // The native path of a regular file inside the folder; nothing otherwise.
    std::optional<std::filesystem::path> ResolveFile(const std::vector<std::string>& parts);
    // True when native, with every link followed, is the base or lies below
    // it: a link inside the folder must not reach files outside it.
    bool LiesInside(const std::filesystem::path& native) const;
    const Listing& GetListing(const std::string& key, const std::filesystem::path& folder);
    void ForgetListings(const std::vector<std::string>& parts);

    std::filesystem::path base;                 // the mounted native folder
    bool canWrite;                              // whether CreateFile may write here
    std::mutex listingMutex;                    // guards listings
    std::map<std::string, Listing> listings;    // by folded folder key ("" = base)
    // Set by a closing output stream once its file is in place, which may
    // outlive this root; the listings are read anew then.
    std::shared_ptr<bool> targetPlaced = std::make_shared<bool>(false);
};
