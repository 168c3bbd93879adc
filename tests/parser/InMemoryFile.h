// Feeds readers bytes written in a test, through the file manager's own
// in-memory stream.
#pragma once

#include "engine/file/VFileStream.h"

#include <string>

inline IVFileInStream* MakeStream(const std::string& bytes)
{
    return IVFileInStream::FromBytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
}
