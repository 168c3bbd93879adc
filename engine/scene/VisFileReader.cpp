/*
 * Routes each file read through one replaceable function, falling back to the file system while
 * that function is empty.
 */
#include "engine/scene/VisFileReader.h"

#include "engine/file/VFileAccessManager.h"

#include <utility>

namespace {

VisFileReader::Reader& InstalledReader()
{
    static VisFileReader::Reader reader;
    return reader;
}

}  // namespace

void VisFileReader::SetFileReader(Reader reader) { InstalledReader() = std::move(reader); }

bool VisFileReader::ReadFile(const char* path, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (!path)
        return false;
    const bool read = InstalledReader() ? InstalledReader()(path, bytes) : Vision::File.ReadAll(path, bytes);
    if (read)
        return true;
    // A reader may fail after storing part of the file, so its leftovers are dropped.
    bytes.clear();
    return false;
}
