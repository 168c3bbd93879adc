/*
 * Finds files under one base folder without regard to letter case, and reads, creates and cleans
 * them up there. Resolve walks a path part by part through cached folder listings, which map each
 * folded name to its spelling on disk; the reading methods then check the result against the file
 * system itself. New files are written beside their target, and a flag shared with the output
 * stream makes the next lookup drop the whole cache. GetListing and ForgetListings expect the
 * caller to hold listingMutex.
 */
#include "engine/file/VDiskRoot.h"

#include "engine/file/VFilePath.h"
#include "engine/file/VFileStream.h"
#include "engine/file/VTemporaryName.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Keys are folded paths relative to the base, whose own key is empty: "" with "maps" gives "maps",
// and that with "a" gives "maps/a".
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
        // Tested before the append, so out never grows past maxSize. A larger file fails instead
        // of being cut short, and out then holds the part read so far.
        if (out.size() + got > maxSize)
            return false;
        out.insert(out.end(), chunk, chunk + got);
    }
    // A read of 0 bytes means either the end or an error; only the end is a success.
    return !std::ferror(file.get());
}

// Reads the first count bytes straight from the descriptor: no buffer reads
// further into a file that may be of any size.
bool ReadNativeHead(const std::filesystem::path& native, std::vector<unsigned char>& out, size_t count)
{
    const int descriptor = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    out.assign(count, 0);
    size_t total = 0;
    bool ok = true;
    while (ok && total < count)
    {
        const ssize_t got = read(descriptor, out.data() + total, count - total);
        // A read interrupted by a signal returns -1 but adds nothing to total, so the loop simply
        // tries again.
        ok = got >= 0 || errno == EINTR;
        if (got == 0)
            break;
        total += got > 0 ? static_cast<size_t>(got) : 0;
    }
    close(descriptor);
    // A file shorter than count still succeeds, with out cut to what was there; an empty file
    // gives an empty out.
    out.resize(total);
    return ok;
}

// A descriptor open for writing a new file for target, beside it: unnamed
// until its stream's Close where the folder's file system allows it (and
// /proc can name it then), else under the target's temporary name, which
// goes to temporary (left empty for an unnamed one). -1 when neither can be
// made.
int OpenTemporaryFile(const std::filesystem::path& target, std::string& temporary)
{
    temporary.clear();
    if (access("/proc/self/fd", X_OK) == 0)
    {
        // Failure here is expected on file systems without unnamed files and leads on to the named
        // way below.
        const int descriptor = open(target.parent_path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (descriptor >= 0)
            return descriptor;
    }
    // The name stays in the target's folder so that a rename does not cross file systems. mkstemp
    // writes over the six X in place, which is why it gets the string's own buffer.
    std::string name = target.string() + ".XXXXXX";
    const int descriptor = mkstemp(name.data());
    if (descriptor >= 0)
        temporary = std::move(name);
    return descriptor;
}

}  // namespace

VDiskRoot::VDiskRoot(std::filesystem::path folder, bool writable) : base(std::move(folder)), canWrite(writable) {}

std::optional<std::filesystem::path> VDiskRoot::ResolveFile(const std::vector<std::string>& parts)
{
    if (parts.empty())
        return std::nullopt;
    std::optional<std::filesystem::path> native = Resolve(parts, parts.size());
    std::error_code error;
    // The type check follows symbolic links, so a link to a regular file passes it; LiesInside
    // then decides by where the link leads.
    if (!native || !std::filesystem::is_regular_file(*native, error) || !LiesInside(*native))
        return std::nullopt;
    return native;
}

bool VDiskRoot::ReadFile(const std::vector<std::string>& parts, std::vector<unsigned char>& out, size_t maxSize)
{
    const std::optional<std::filesystem::path> native = ResolveFile(parts);
    return native && ReadNativeFile(*native, out, std::min(maxSize, kMaxFileSize));
}

bool VDiskRoot::ReadHead(const std::vector<std::string>& parts, std::vector<unsigned char>& out, size_t count)
{
    const std::optional<std::filesystem::path> native = ResolveFile(parts);
    return native && ReadNativeHead(*native, out, std::min(count, kMaxFileSize));
}

bool VDiskRoot::GetFileSize(const std::vector<std::string>& parts, std::uint64_t& size)
{
    const std::optional<std::filesystem::path> native = ResolveFile(parts);
    std::error_code error;
    if (!native)
        return false;
    // On an error size receives a huge value, so it means something only when the result is true.
    size = std::filesystem::file_size(*native, error);
    return !error;
}

// Folders count too, and empty parts stand for the base itself. The file system is asked again
// because a cached listing can name an entry that has since gone.
bool VDiskRoot::Exists(const std::vector<std::string>& parts)
{
    std::optional<std::filesystem::path> native = Resolve(parts, parts.size());
    std::error_code error;
    return native && std::filesystem::exists(*native, error) && LiesInside(*native);
}

bool VDiskRoot::LiesInside(const std::filesystem::path& native) const
{
    std::error_code error;
    // Resolves links and "..", and fails for a path that does not exist, which then counts as
    // outside.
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
    // Held to the end, because the listings are used and dropped throughout. Resolve takes the
    // same non-recursive mutex and would deadlock if called from here.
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
        // An existing entry keeps its spelling on disk, so with a folder "save" the parts "Save",
        // "New.dat" lead to save/New.dat rather than to a second folder. A new name takes the
        // caller's spelling.
        native /= found != listing.end() ? found->second : parts[i];
        if (i + 1 < parts.size() && found == listing.end())
        {
            std::filesystem::create_directory(native, error);
            if (error)
            {
                ForgetListings(parts);
                return nullptr;
            }
        }
        key = ChildKey(key, folded);
    }
    // The bytes go to a file of their own beside the target; Close renames it over.
    std::string temporary;
    const int descriptor = OpenTemporaryFile(native, temporary);
    // Listings cached during the walk lack the folders just made; kept, they would hide those
    // folders from Resolve.
    ForgetListings(parts);
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = fdopen(descriptor, "wb");
    if (!file)
    {
        // A failed fdopen leaves the descriptor with us. Closing it is enough for an unnamed file,
        // while a named one must also be removed.
        close(descriptor);
        if (!temporary.empty())
            std::filesystem::remove(temporary, error);
        return nullptr;
    }
    return new IVFileOutStream(file, temporary, native, targetPlaced);
}

int VDiskRoot::RemoveUnfinishedWrites(const std::vector<std::string>& parts)
{
    if (!canWrite || parts.empty())
        return 0;
    // Only the target's folder is looked up, so the target itself need not exist; with a single
    // part this is the base.
    const std::optional<std::filesystem::path> folder = Resolve(parts, parts.size() - 1);
    if (!folder || !LiesInside(*folder))
        return 0;
    int removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator entry(*folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
    {
        std::error_code ignored;
        // symlink_status does not follow links, so a link or a folder with a matching name stays.
        if (IsTemporaryNameOf(entry->path().filename().string(), parts.back()) &&
            entry->symlink_status(ignored).type() == std::filesystem::file_type::regular &&
            std::filesystem::remove(entry->path(), ignored))
            ++removed;
    }
    // Taken only now, since Resolve above locks the mutex itself.
    std::lock_guard<std::mutex> lock(listingMutex);
    ForgetListings(parts);
    return removed;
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

const VDiskRoot::Listing& VDiskRoot::GetListing(const std::string& key, const std::filesystem::path& folder)
{
    // The flag does not say which folder changed, so every listing goes.
    if (*targetPlaced)
    {
        listings.clear();
        *targetPlaced = false;
    }
    auto cached = listings.find(key);
    if (cached != listings.end())
        return cached->second;
    // The entry is made before the folder is read, so a missing or unreadable folder is remembered
    // as empty until its listing is forgotten.
    Listing& listing = listings[key];
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
    {
        std::string name = entry->path().filename().string();
        auto [slot, added] = listing.try_emplace(FoldCase(name), name);
        // When two names differ only in case, the one that sorts first wins: "Map.txt" over
        // "map.txt", whatever order the folder is read in.
        if (!added && name < slot->second)
            slot->second = name;
    }
    return listing;
}

// Drops the base's listing and that of each folder on the way, but none for the last part: "a",
// "b", "c.txt" erases "", "a" and "a/b".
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
