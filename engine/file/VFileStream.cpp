/*
 * Implements in-memory reading and replace-on-Close writing. The input side moves a position that
 * stays within the content. The output side gathers write errors in a flag that Close checks
 * before it syncs, names, closes and renames the temporary file; both streams delete themselves in
 * Close.
 */
#include "engine/file/VFileStream.h"

#include "engine/file/VTemporaryName.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Free names are found at once; a folder full of taken ones is not worth more.
constexpr int kNamingAttempts = 100;

}  // namespace

IVFileInStream* IVFileInStream::FromBytes(std::vector<unsigned char> bytes)
{
    return new IVFileInStream(std::move(bytes));
}

IVFileInStream::IVFileInStream(std::vector<unsigned char> content) : bytes(std::move(content)) {}

int IVFileInStream::Read(void* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Never negative, as the position stays within the size. With 10 bytes and the position at 8,
    // a read of 5 copies 2, moves to 10 and sets the flag.
    long left = GetSize() - position;
    int count = left < size ? static_cast<int>(left) : size;
    if (count > 0)
        std::memcpy(buffer, bytes.data() + position, static_cast<size_t>(count));
    position += count;
    endOfFile = position >= GetSize();
    return count;
}

bool IVFileInStream::SetPos(long offset, int whence)
{
    long base = 0;
    switch (whence)
    {
    case 0: base = 0; break;
    case 1: base = position; break;
    case 2: base = GetSize(); break;
    default: return false;
    }
    endOfFile = false;
    // Both base and size lie in [0, size], so these comparisons cannot overflow.
    if (offset < -base)
    {
        position = 0;
        return false;
    }
    if (offset > GetSize() - base)
    {
        position = GetSize();
        return false;
    }
    position = base + offset;
    return true;
}

void IVFileInStream::Close()
{
    delete this;
}

int IVFileOutStream::Write(const void* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const size_t written = std::fwrite(buffer, 1, static_cast<size_t>(size), file);
    if (written != static_cast<size_t>(size))
        failed = true;
    return static_cast<int>(written);
}

bool IVFileOutStream::NameTemporaryFile()
{
    // The descriptor's entry in /proc names the unnamed file for linkat.
    const std::string self = "/proc/self/fd/" + std::to_string(fileno(file));
    for (int attempt = 0; attempt < kNamingAttempts; ++attempt)
    {
        const std::filesystem::path name = targetPath.string() + "." + TemporarySuffix();
        // The /proc entry is a symbolic link, so it has to be followed to reach the file itself.
        // linkat refuses a taken name with EEXIST instead of overwriting it, and only that error
        // is worth another suffix.
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        {
            temporaryPath = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool IVFileOutStream::Close()
{
    // The data is synced before the rename, so that a crash cannot leave the target's name on
    // bytes that never reached the disk.
    bool ok = !failed && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    if (ok && temporaryPath.empty())
        ok = NameTemporaryFile();
    // fclose stands first so that it runs even after a failure. It must follow the naming, which
    // needs the open descriptor.
    ok = std::fclose(file) == 0 && ok;
    std::error_code error;
    if (ok)
    {
        std::filesystem::rename(temporaryPath, targetPath, error);
        ok = !error;
    }
    if (ok)
    {
        *changed = true;
        // The rename itself reaches the disk with the folder's entries.
        const int folder = open(targetPath.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        if (folder >= 0)
        {
            fsync(folder);
            close(folder);
        }
    }
    else if (!temporaryPath.empty())
        std::filesystem::remove(temporaryPath, error);
    delete this;
    return ok;
}
