#include "engine/file/VZipRoot.h"

#include "engine/file/VFilePath.h"
#include "engine/file/VZipSource.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opening an archive converts every entry's time through mktime. With TZ
// unset the C library checks the zone file again on every call, holding a
// process-wide lock, so load threads opening their own handles queue on it
// (a third of a texture-heavy load went there). Naming the same zone file
// once makes the check happen once. Set while the program starts, before
// any thread reads the environment.
const bool kZoneNamed = [] {
    if (!std::getenv("TZ"))
        setenv("TZ", ":/etc/localtime", 0);
    return true;
}();

// The size the archive declares for an entry; false when it declares none.
bool DeclaredSize(zip* handle, std::uint64_t entry, std::uint64_t& size)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(handle, entry, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return false;
    size = stat.size;
    return true;
}

// Reads the open entry into out until out is full or the entry ends, then
// cuts out to what was read; false on a read error.
bool ReadUpTo(zip_file_t* file, std::vector<unsigned char>& out)
{
    size_t total = 0;
    zip_int64_t got = 1;
    while (got > 0 && total < out.size())
    {
        got = zip_fread(file, out.data() + total, out.size() - total);
        total += got > 0 ? static_cast<size_t>(got) : 0;
    }
    out.resize(total);
    return got >= 0;
}

}  // namespace

std::unique_ptr<VZipRoot> VZipRoot::Mount(const std::string& nativePath)
{
    // Only a regular file is opened at all: opening a FIFO waits for a
    // writer, and a device may do anything on open. The check is made again
    // on what was opened, in case the path changed in between.
    struct stat info;
    if (stat(nativePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    SArchiveFile file;
    file.descriptor = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.descriptor < 0)
        return nullptr;
    zip* opened = nullptr;
    if (fstat(file.descriptor, &info) == 0 && S_ISREG(info.st_mode))
    {
        file.size = static_cast<std::uint64_t>(info.st_size);
        file.modifiedSec = info.st_mtim.tv_sec;
        file.modifiedNsec = info.st_mtim.tv_nsec;
        opened = OpenZipOnDescriptor(file.descriptor, file.size);
    }
    if (!opened)
    {
        close(file.descriptor);
        return nullptr;
    }
    std::unique_ptr<VZipRoot> root(new VZipRoot(opened, file));
    root->BuildIndex();
    root->spare.push_back(opened);
    return root;
}

VZipRoot::~VZipRoot()
{
    // archive is among the spares: no read is running when a root goes.
    for (zip* handle : spare)
        zip_discard(handle);
    close(file.descriptor);
}

bool VZipRoot::IsUnchanged() const
{
    struct stat info;
    return fstat(file.descriptor, &info) == 0 && static_cast<std::uint64_t>(info.st_size) == file.size &&
           info.st_mtim.tv_sec == file.modifiedSec && info.st_mtim.tv_nsec == file.modifiedNsec;
}

zip* VZipRoot::TakeHandle()
{
    {
        std::lock_guard<std::mutex> lock(handleMutex);
        if (!spare.empty())
        {
            zip* handle = spare.back();
            spare.pop_back();
            return handle;
        }
    }
    return OpenZipOnDescriptor(file.descriptor, file.size);
}

void VZipRoot::GiveBack(zip* handle)
{
    std::lock_guard<std::mutex> lock(handleMutex);
    spare.push_back(handle);
}

void VZipRoot::BuildIndex()
{
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        VFilePath path;
        // Names that climb out of the archive, carry a ':' or name nothing are
        // unreachable by any game path, so they are left out.
        if (!name || !ParseFilePath(name, path) || !path.root.empty() || path.parts.empty())
            continue;
        std::string key = FoldedKey(path.parts);
        std::string_view text(name);
        bool isFolder = text.back() == '/' || text.back() == '\\';
        if (isFolder)
            folders.insert(key);
        else
            files.try_emplace(key, static_cast<std::uint64_t>(i));  // the first of equal names wins
        // Keys never begin with '/', so every cut found is above 0.
        for (size_t cut = key.rfind('/'); cut != std::string::npos && cut > 0; cut = key.rfind('/', cut - 1))
            folders.insert(key.substr(0, cut));
    }
}

template <typename Read>
bool VZipRoot::WithEntry(const std::vector<std::string>& parts, Read read)
{
    auto found = files.find(FoldedKey(parts));
    // A file rewritten in place no longer matches the index: its entries
    // would come back with other entries' bytes.
    if (found == files.end() || !IsUnchanged())
        return false;
    zip* handle = TakeHandle();
    if (!handle)
        return false;
    const bool done = read(handle, found->second);
    GiveBack(handle);
    return done;
}

bool VZipRoot::ReadFile(const std::vector<std::string>& parts, std::vector<unsigned char>& out, size_t maxSize)
{
    return WithEntry(parts, [&](zip* handle, std::uint64_t entry) { return ReadEntry(handle, entry, out, maxSize); });
}

bool VZipRoot::ReadHead(const std::vector<std::string>& parts, std::vector<unsigned char>& out, size_t count)
{
    return WithEntry(parts,
                     [&](zip* handle, std::uint64_t entry) { return ReadEntryHead(handle, entry, out, count); });
}

bool VZipRoot::ReadEntryHead(zip* handle, std::uint64_t entry, std::vector<unsigned char>& out, size_t count)
{
    zip_file_t* file = zip_fopen_index(handle, entry, 0);
    if (!file)
        return false;
    out.assign(std::min(count, kMaxFileSize), 0);
    const bool ok = ReadUpTo(file, out);
    zip_fclose(file);
    return ok;
}

bool VZipRoot::ReadEntry(zip* handle, std::uint64_t entry, std::vector<unsigned char>& out, size_t maxSize)
{
    std::uint64_t size = 0;
    if (!DeclaredSize(handle, entry, size) || size > std::min(maxSize, kMaxFileSize))
        return false;
    zip_file_t* file = zip_fopen_index(handle, entry, 0);
    if (!file)
        return false;
    out.assign(static_cast<size_t>(size), 0);
    // One more read past the declared size lets libzip check the CRC and
    // shows an entry that holds more than it claims.
    unsigned char extra;
    const bool ok = ReadUpTo(file, out) && out.size() == size && zip_fread(file, &extra, 1) == 0;
    zip_fclose(file);
    return ok;
}

bool VZipRoot::GetFileSize(const std::vector<std::string>& parts, std::uint64_t& size)
{
    return WithEntry(parts, [&size](zip* handle, std::uint64_t entry) { return DeclaredSize(handle, entry, size); });
}

bool VZipRoot::Exists(const std::vector<std::string>& parts)
{
    if (parts.empty())
        return true;
    std::string key = FoldedKey(parts);
    return files.count(key) != 0 || folders.count(key) != 0;
}
