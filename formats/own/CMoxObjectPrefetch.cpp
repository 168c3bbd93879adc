/*
 * Keeps one shared session for reading mesh files ahead: the constructor opens it, Request queues
 * a read whose follow-up asks for the textures of each subset, Take hands the reader over, and the
 * destructor closes it.
 */
#include "formats/own/CMoxObjectPrefetch.h"

#include "engine/scene/VTexturePrefetch.h"
#include "formats/ObjectPrefetch.h"
#include "formats/own/CMoxObjectParser.h"
#include "world/ObjectReaders.h"

namespace {

TObjectPrefetchSession<CMoxObjectParser>& Session()
{
    // Built on first use and shared by the static Request and Take and by the constructor and
    // destructor.
    static TObjectPrefetchSession<CMoxObjectParser> session;
    return session;
}

}  // namespace

CMoxObjectPrefetch::CMoxObjectPrefetch()
{
    Session().Open();
    VTexturePrefetch::BeginSession();
}

CMoxObjectPrefetch::~CMoxObjectPrefetch()
{
    // Closed before the texture session, because a reading that is still finishing requests
    // textures in its follow-up.
    Session().Close();
    VTexturePrefetch::EndSession();
}

void CMoxObjectPrefetch::Request(const String& path)
{
    if (!Session().IsOpen() || VWorkerPool::GetThreadCount() <= 1 || path.IsEmpty() ||
        SelectObjectReader(path) != ObjectReaderOwnMesh)
        return;
    Session().Request(
        path, [](CMoxObjectParser& reader, const char* file) { return reader.ReadFile(file); },
        [](const CMoxObjectParser& reader, bool read) {
            // A failed read names no textures worth requesting.
            if (!read)
                return;
            const String folder(reader.GetDirectory());
            for (const CMoxObjectParser::SMesh& mesh : reader.GetMeshes())
                for (const CMoxObjectParser::SSubset& subset : mesh.subsets)
                    RequestMaterialTextures(folder, subset.texture, subset.darkTexture, subset.lightMap,
                                            subset.transparentColor);
        });
}

bool CMoxObjectPrefetch::Take(const String& path, std::unique_ptr<CMoxObjectParser>& reader, bool& read)
{
    return Session().Take(path, reader, read);
}
