#include "engine/file/VZipSource.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace {

// One archive's view of the file.
struct SDescriptorSource
{
    int descriptor;        // not owned
    zip_uint64_t size;     // bytes readable
    zip_uint64_t offset;   // the archive's own position
    zip_error_t error;     // the last failure, for ZIP_SOURCE_ERROR
};

zip_int64_t ReadAt(SDescriptorSource& source, void* data, zip_uint64_t length)
{
    if (source.offset >= source.size)
        return 0;
    const zip_uint64_t wanted = std::min(length, source.size - source.offset);
    ssize_t got;
    do
        got = pread(source.descriptor, data, wanted, static_cast<off_t>(source.offset));
    while (got < 0 && errno == EINTR);
    if (got < 0)
    {
        zip_error_set(&source.error, ZIP_ER_READ, errno);
        return -1;
    }
    source.offset += static_cast<zip_uint64_t>(got);
    return got;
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
    auto* state = new SDescriptorSource{descriptor, size, 0, {}};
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
