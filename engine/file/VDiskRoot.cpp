/*
 * Serves file requests from a native folder by turning case-insensitive components into the names
 * really on disk, one folder listing at a time. Reading and existence checks go through Resolve
 * and then LiesInside; CreateFile walks the listings itself because it makes missing folders on
 * the way. Both walks hold listingMutex, since GetListing hands out references into the shared
 * cache. A stream that has placed its file raises the shared flag, and the next GetListing then
 * empties the cache.
 */
#include "engine/file/VDiskRoot.h"

#include "engine/file/VFilePath.h"
#include "engine/file/VFileStream.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <stdlib.h>
#include <unistd.h>

namespace {

// Keys are folded paths below the base: "" and "maps" give "maps", then "maps" and "a" give
// "maps/a".
std::string ChildKey(const std::string& key, const std::string& foldedName)
{
    return key.empty() ? foldedName : key + "/" + foldedName;
}

// Reads at most maxSize bytes; the size is not taken from the file's
// metadata, so a file that changes while we read stays bounded.
bool ReadNativeFile(const std::filesystem::path& native, std::vector<unsigned char>& out, size_t maxSize)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(native.c_str(), "rb"), std::fclose);
    if (!file)
        return false;
    out.clear();
    unsigned char chunk[65536];
    for (;;)
    {
        size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        if (got == 0)
            break;
        // Tested before the append, so out stays within maxSize: with a limit of 100000, a first
        // chunk of 65536 fits and a second full one is refused.
        if (out.size() + got > maxSize)
            return false;
        out.insert(out.end(), chunk, chunk + got);
    }
    // fread returns 0 both at the end and on an error; only the error flag tells a complete file
    // from a broken read.
    return !std::ferror(file.get());
}

}  // namespace

VDiskRoot::VDiskRoot(std::filesystem::path folder, bool writable) : base(std::move(folder)), canWrite(writable) {}

bool VDiskRoot::ReadFile(const std::vector<std::string>& parts, std::vector<unsigned char>& out, size_t maxSize)
{
    if (parts.empty())
        return false;
    std::optional<std::filesystem::path> native = Resolve(parts, parts.size());
    std::error_code error;
    if (!native || !std::filesystem::is_regular_file(*native, error) || !LiesInside(*native))
        return false;
    // A caller can lower the limit but not raise it above kMaxFileSize.
    return ReadNativeFile(*native, out, std::min(maxSize, kMaxFileSize));
}

bool VDiskRoot::Exists(const std::vector<std::string>& parts)
{
    // Without components Resolve yields the base itself, so this then tells whether the mounted
    // folder exists.
    std::optional<std::filesystem::path> native = Resolve(parts, parts.size());
    std::error_code error;
    return native && std::filesystem::exists(*native, error) && LiesInside(*native);
}

bool VDiskRoot::LiesInside(const std::filesystem::path& native) const
{
    std::error_code error;
    // canonical follows links and fails for a missing path, which therefore counts as not inside.
    const std::filesystem::path resolved = std::filesystem::canonical(native, error);
    if (error)
        return false;
    const std::filesystem::path root = std::filesystem::canonical(base, error);
    if (error)
        return false;
    // Component by component, so "/maps/a" does not contain "/maps/ab".
    auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    return rootEnd == root.end();
}

IVFileOutStream* VDiskRoot::CreateFile(const std::vector<std::string>& parts)
{
    if (!canWrite || parts.empty())
        return nullptr;
    // Held for the whole walk, because the listing references below point into the shared map.
    std::lock_guard<std::mutex> lock(listingMutex);
    std::error_code error;
    std::filesystem::create_directories(base, error);
    // The base may have been listed as empty while it did not exist yet.
    ForgetListings(parts);

    std::filesystem::path native = base;
    std::string key;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        std::string folded = FoldCase(parts[i]);
        const Listing& listing = GetListing(key, native);
        auto found = listing.find(folded);
        // A name already on disk keeps its spelling: "DATA" continues into an existing "Data". A
        // new name takes the caller's case.
        native /= found != listing.end() ? found->second : parts[i];
        // The last component is the file, so it is not made as a folder.
        if (i + 1 < parts.size() && found == listing.end())
        {
            std::filesystem::create_directory(native, error);
            if (error)
            {
                // Folders made before the failure are absent from the listings cached during this
                // walk, so those are dropped here too.
                ForgetListings(parts);
                return nullptr;
            }
        }
        key = ChildKey(key, folded);
    }
    // The bytes go to a unique file beside the target; Close renames it over.
    std::string temporary = native.string() + ".XXXXXX";
    // mkstemp fills in the X characters in place, so temporary holds the real name afterwards.
    const int descriptor = mkstemp(temporary.data());
    ForgetListings(parts);
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = fdopen(descriptor, "wb");
    if (!file)
    {
        // The descriptor passes to the FILE only when fdopen succeeds; until then closing it and
        // removing the file is up to us.
        close(descriptor);
        std::filesystem::remove(temporary, error);
        return nullptr;
    }
    return new IVFileOutStream(file, temporary, native, targetPlaced);
}

std::optional<std::filesystem::path> VDiskRoot::Resolve(const std::vector<std::string>& parts, size_t count)
{
    std::lock_guard<std::mutex> lock(listingMutex);
    std::filesystem::path native = base;
    std::string key;
    for (size_t i = 0; i < count; ++i)
    {
        std::string folded = FoldCase(parts[i]);
        const Listing& listing = GetListing(key, native);
        auto found = listing.find(folded);
        if (found == listing.end())
            return std::nullopt;
        native /= found->second;
        key = ChildKey(key, folded);
    }
    return native;
}

// The caller holds listingMutex and must finish with the reference before the next call, which may
// clear the whole cache.
const VDiskRoot::Listing& VDiskRoot::GetListing(const std::string& key, const std::filesystem::path& folder)
{
    if (*targetPlaced)
    {
        listings.clear();
        *targetPlaced = false;
    }
    auto cached = listings.find(key);
    if (cached != listings.end())
        return cached->second;
    // The entry is made before the folder is opened, so an unreadable or missing folder is cached
    // as empty until its key is forgotten.
    Listing& listing = listings[key];
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
    {
        std::string name = entry->path().filename().string();
        auto [slot, added] = listing.try_emplace(FoldCase(name), name);
        // "map.dat" and "Map.dat" share one key; "Map.dat" wins because 'M' sorts before 'm'.
        if (!added && name < slot->second)
            slot->second = name;
    }
    return listing;
}

// For Maps/A/x.dat this drops "", "maps" and "maps/a"; the last component is the file and has no
// listing. The caller holds listingMutex.
void VDiskRoot::ForgetListings(const std::vector<std::string>& parts)
{
    std::string key;
    listings.erase(key);
    for (size_t i = 0; i + 1 < parts.size(); ++i)
    {
        key = ChildKey(key, FoldCase(parts[i]));
        listings.erase(key);
    }
}
