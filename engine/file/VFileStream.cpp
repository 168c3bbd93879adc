#include "engine/file/VFileStream.h"

#include <cstring>
#include <utility>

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
    return static_cast<int>(std::fwrite(buffer, 1, static_cast<size_t>(size), file));
}

void IVFileOutStream::Close()
{
    std::fclose(file);
    delete this;
}
