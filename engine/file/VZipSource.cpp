#include "engine/file/VZipSource.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

// libzip reads an archive's records a few dozen bytes at a time (the
// central directory entry by entry when it is large), so reads smaller than
// this go through a buffer of this size instead of a system call each.
constexpr zip_uint64_t kBufferSize = 64 * 1024;  // bytes

// One archive's view of the file.
struct SDescriptorSource
{
    int descriptor = -1;            // not owned
    zip_uint64_t size = 0;          // bytes readable
    zip_uint64_t offset = 0;        // the archive's own position
    zip_error_t error;              // the last failure, for ZIP_SOURCE_ERROR
    std::unique_ptr<unsigned char[]> buffer;  // kBufferSize bytes of the file, made at the first small read
    zip_uint64_t bufferStart = 0;   // the file offset of buffer[0]
    zip_uint64_t bufferFill = 0;    // bytes of buffer holding the file
};

// Up to length bytes of the file from at into data; -1 on a read error.
zip_int64_t ReadFile(SDescriptorSource& source, void* data, zip_uint64_t length, zip_uint64_t at)
{
    ssize_t got;
    do
        got = pread(source.descriptor, data, length, static_cast<off_t>(at));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        zip_error_set(&source.error, ZIP_ER_READ, errno);
    return got;
}

zip_int64_t ReadAt(SDescriptorSource& source, void* data, zip_uint64_t length)
{
    if (source.offset >= source.size)
        return 0;
    const zip_uint64_t wanted = std::min(length, source.size - source.offset);
    if (wanted >= kBufferSize)
    {
        const zip_int64_t got = ReadFile(source, data, wanted, source.offset);
        source.offset += got > 0 ? static_cast<zip_uint64_t>(got) : 0;
        return got;
    }
    if (source.offset < source.bufferStart || source.offset >= source.bufferStart + source.bufferFill)
    {
        if (!source.buffer)
            source.buffer = std::make_unique_for_overwrite<unsigned char[]>(kBufferSize);
        const zip_int64_t got = ReadFile(source, source.buffer.get(), kBufferSize, source.offset);
        source.bufferStart = source.offset;
        source.bufferFill = got > 0 ? static_cast<zip_uint64_t>(got) : 0;
        if (got <= 0)
            return got;
    }
    const zip_uint64_t taken = std::min(wanted, source.bufferStart + source.bufferFill - source.offset);
    std::memcpy(data, source.buffer.get() + (source.offset - source.bufferStart), taken);
    source.offset += taken;
    return static_cast<zip_int64_t>(taken);
}

zip_int64_t Stat(const SDescriptorSource& source, void* data, zip_uint64_t length)
{
    if (length < sizeof(zip_stat_t))
        return -1;
    auto* stat = static_cast<zip_stat_t*>(data);
    zip_stat_init(stat);
    stat->size = source.size;
    stat->valid |= ZIP_STAT_SIZE;
    return sizeof(zip_stat_t);
}

zip_int64_t Command(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<SDescriptorSource*>(userdata);
    switch (command)
    {
    case ZIP_SOURCE_OPEN:
        source->offset = 0;
        return 0;
    case ZIP_SOURCE_READ:
        return ReadAt(*source, data, length);
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT:
        return Stat(*source, data, length);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SEEK:
    {
        const zip_int64_t to = zip_source_seek_compute_offset(source->offset, source->size, data, length,
                                                              &source->error);
        if (to < 0)
            return -1;
        source->offset = static_cast<zip_uint64_t>(to);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(source->offset);
    case ZIP_SOURCE_ACCEPT_EMPTY:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_ACCEPT_EMPTY, -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

}  // namespace

zip* OpenZipOnDescriptor(int descriptor, std::uint64_t size)
{
    auto* state = new SDescriptorSource;
    state->descriptor = descriptor;
    state->size = size;
    zip_error_init(&state->error);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(Command, state, &error);
    if (!source)
    {
        zip_error_fini(&state->error);
        delete state;
        zip_error_fini(&error);
        return nullptr;
    }
    // The archive frees its source; one that failed to open leaves it to us.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive)
        zip_source_free(source);
    zip_error_fini(&error);
    return archive;
}
