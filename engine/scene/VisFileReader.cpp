#include "engine/scene/VisFileReader.h"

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
    if (!path || !InstalledReader())
        return false;
    if (InstalledReader()(path, bytes))
        return true;
    bytes.clear();
    return false;
}
