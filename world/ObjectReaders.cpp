/*
 * Keeps one reader function per kind of object file and sends each path to the reader its
 * extension selects.
 */
#include "world/ObjectReaders.h"

#include "core/String.h"

namespace {

ObjectReaderFunction& Reader(EObjectReader kind)
{
    // A static inside the function is ready at first use, even for a call made while other globals
    // are still being constructed.
    static ObjectReaderFunction readers[ObjectReaderCount] = {};
    return readers[kind];
}

}  // namespace

void SetObjectReader(EObjectReader kind, ObjectReaderFunction reader)
{
    if (kind >= 0 && kind < ObjectReaderCount)
        Reader(kind) = reader;
}

EObjectReader SelectObjectReader(const String& path)
{
    const int dot = path.FindLastOf(".");
    const String extension(path, dot + 1, String::kBlockSize);
    return extension.Equals("moxo", 0) ? ObjectReaderOwnMesh : ObjectReaderBve;
}

bool ReadObjectFile(const String& path, CObject& object)
{
    const ObjectReaderFunction reader = Reader(SelectObjectReader(path));
    return reader ? reader(path, object) : false;
}
