// The one place where the scene layer reads engine data files (textures, the
// scene file, the shader library). By default it reads through the file
// system's search paths (Vision::File); tests may install a reader of their
// own in its place.
#pragma once

#include <functional>
#include <vector>

class VisFileReader
{
public:
    // Reads the whole file at path into bytes; false when it cannot be read.
    using Reader = std::function<bool(const char* path, std::vector<unsigned char>& bytes)>;

    // Installs the reader (an empty function restores the file system).
    static void SetFileReader(Reader reader);
    // Reads through the installed reader; false (and bytes empty) for a null
    // path or when the reader fails.
    static bool ReadFile(const char* path, std::vector<unsigned char>& bytes);
};
