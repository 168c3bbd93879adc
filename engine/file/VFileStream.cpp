/*
 * Gives game code byte streams for reading and writing files. An input stream is a cursor over
 * bytes it owns, and Read and SetPos keep its position inside them. An output stream remembers a
 * short write, and its Close decides from that whether the target is replaced. Both Close methods
 * delete the object, so Close must be the last call.
 */
#include "engine/file/VFileStream.h"

#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

IVFileInStream* IVFileInStream::FromBytes(std::vector<unsigned char> bytes)
{
    return new IVFileInStream(std::move(bytes));
}

IVFileInStream::IVFileInStream(std::vector<unsigned char> content) : bytes(std::move(content)) {}

int IVFileInStream::Read(void* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    long left = GetSize() - position;
    // With 10 bytes, position 8 and size 4, this copies 2 and the flag is set at 10.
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

bool IVFileOutStream::Close()
{
    // fflush must precede fsync, which covers just what has left the C buffer; both precede the
    // rename.
    bool ok = !failed && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    // fclose stands first so that it runs even after a failure.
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
    else
        std::filesystem::remove(temporaryPath, error);
    delete this;
    return ok;
}
