/*
 * Routes the reading ahead of objects through one process-wide session, whose opening and closing
 * follow the lifetime of a CBveObjectPrefetch. Request filters out unsuitable paths and gives the
 * session two callbacks: one reads an object's files, the other asks for the textures its builders
 * name. Take then hands the finished reading to the caller.
 */
#include "formats/bve/CBveObjectPrefetch.h"

#include "engine/scene/VTexturePrefetch.h"
#include "engine/sound/VSoundPrefetch.h"
#include "formats/ObjectPrefetch.h"
#include "formats/bve/CBveObjectParser.h"
#include "world/ObjectReaders.h"

namespace {

TObjectPrefetchSession<CBveObjectParser>& Session()
{
    static TObjectPrefetchSession<CBveObjectParser> session;
    return session;
}

}  // namespace

CBveObjectPrefetch::CBveObjectPrefetch()
{
    Session().Open();
    VTexturePrefetch::BeginSession();
    VSoundPrefetch::BeginSession();
}

CBveObjectPrefetch::~CBveObjectPrefetch()
{
    // The object session closes first: its readings still request textures while they finish, so
    // the texture session must be open until then.
    Session().Close();
    VSoundPrefetch::EndSession();
    VTexturePrefetch::EndSession();
}

bool CBveObjectPrefetch::IsReadingAhead()
{
    return Session().IsOpen() && VWorkerPool::GetThreadCount() > 1;
}

void CBveObjectPrefetch::Request(const String& path)
{
    if (!IsReadingAhead() || path.IsEmpty() || SelectObjectReader(path) != ObjectReaderBve)
        return;
    Session().Request(
        path, [](CBveObjectParser& reader, const char* file) { return reader.ReadFiles(file); },
        [](const CBveObjectParser& reader, bool loaded) {
            // A failed reading requests no textures.
            if (!loaded)
                return;
            for (const CBveObjectParser::SMeshData& builder : reader.GetMeshes())
                RequestMaterialTextures(reader.GetObjectFolder(), builder.texture, builder.darkTexture,
                                        builder.lightMap, builder.transparentColor);
        });
}

bool CBveObjectPrefetch::Take(const String& path, std::unique_ptr<CBveObjectParser>& reader, bool& loaded)
{
    return Session().Take(path, reader, loaded);
}
