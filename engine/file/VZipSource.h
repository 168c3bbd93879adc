// Opens a zip archive on a file descriptor that stays open: the archive
// reads it with pread, so any number of archives opened so on one
// descriptor read at positions of their own, never the shared file offset,
// and always the file the descriptor was opened on, whatever the path names
// by now. Engine-internal.
#pragma once

#include <cstdint>

struct zip;

// A read-only archive over the first size bytes of descriptor, which the
// caller keeps open (and owns) until the archive is discarded. Null when the
// bytes are no zip; an empty file is none either (libzip alone would take it
// as an archive without entries).
zip* OpenZipOnDescriptor(int descriptor, std::uint64_t size);
