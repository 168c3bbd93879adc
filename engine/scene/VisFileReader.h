// The one place where the scene layer reads engine data files (textures, the
// scene file, the shader library). It does no lookup of its own: the
// application installs a reader that goes through the file system's search
// paths. Until one is installed every read fails.
#pragma once

#include <functional>
#include <vector>

class VisFileReader
{
public:
    // Reads the whole file at path into bytes; false when it cannot be read.
    using Reader = std::function<bool(const char* path, std::vector<unsigned char>& bytes)>;

    // Installs the reader (an empty function uninstalls it).
    static void SetFileReader(Reader reader);
    // Reads through the installed reader; false (and bytes empty) without
    // one, for a null path or when the reader fails.
    static bool ReadFile(const char* path, std::vector<unsigned char>& bytes);
};
