#include "world/ObjectReaders.h"

#include "core/String.h"
#include "formats/bve/CBveObjectParser.h"
#include "formats/own/CMoxObjectParser.h"

namespace {

// The game's own readers, by kind.
constexpr ObjectReaderFunction kGameReaders[ObjectReaderCount] = {&CMoxObjectParser::ReadObjectFile,
                                                                 &CBveObjectParser::LoadObject};

ObjectReaderFunction& Reader(EObjectReader kind)
{
    static ObjectReaderFunction readers[ObjectReaderCount] = {kGameReaders[0], kGameReaders[1]};
    return readers[kind];
}

}  // namespace

void SetObjectReader(EObjectReader kind, ObjectReaderFunction reader)
{
    if (kind >= 0 && kind < ObjectReaderCount)
        Reader(kind) = reader;
}

void RestoreGameObjectReaders()
{
    for (int kind = 0; kind < ObjectReaderCount; ++kind)
        Reader(static_cast<EObjectReader>(kind)) = kGameReaders[kind];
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
