#include "formats/bve/CBveObjectPrefetch.h"

#include "core/LogCapture.h"
#include "core/String.h"
#include "engine/scene/VTexturePrefetch.h"
#include "engine/sound/VSoundPrefetch.h"
#include "engine/thread/VWorkerPool.h"
#include "formats/bve/CBveObjectParser.h"
#include "world/ObjectReaders.h"

#include <string>
#include <unordered_map>

namespace {

struct SEntry
{
    VWorkerPool::JobPtr job;                  // fills the rest
    std::unique_ptr<CBveObjectParser> reader; // its builders read
    std::unique_ptr<LogCapture> messages;     // what the reading reported
    bool loaded = false;                      // ReadFiles' result
};

// Only the main thread touches the session; the jobs touch their entry.
struct SSession
{
    int depth = 0;  // open sessions
    std::unordered_map<std::string, std::unique_ptr<SEntry>> entries;  // by path
};

SSession& Session()
{
    static SSession session;
    return session;
}

// A texture as the mesh assembly will ask for it: below the object's folder,
// lower-cased by the scene's cache, with load flags 1.
String TexturePath(const String& objectFolder, const String& name)
{
    String path;
    path.Format("%s\\%s", objectFolder.GetBuffer(), name.GetBuffer());
    path.MakeLower();
    return path;
}

void RequestTextures(const CBveObjectParser& reader)
{
    for (const CBveObjectParser::SMeshData& builder : reader.GetMeshes())
    {
        for (const String* name : {&builder.texture, &builder.darkTexture, &builder.lightMap})
            if (!name->IsEmpty())
                VTexturePrefetch::Request(TexturePath(reader.GetObjectFolder(), *name).GetBuffer(), 1);
        if (!builder.texture.IsEmpty() && builder.transparentColor != 0)
            VTexturePrefetch::RequestKeyed(TexturePath(reader.GetObjectFolder(), builder.texture).GetBuffer(), 1,
                                           builder.transparentColor & 0xFFFFFFu);
    }
}

void Read(SEntry& entry, const std::string& path)
{
    entry.messages = std::make_unique<LogCapture>();
    entry.reader = std::make_unique<CBveObjectParser>();
    entry.loaded = entry.reader->ReadFiles(path.c_str());
    entry.messages->Close();
    if (entry.loaded)
        RequestTextures(*entry.reader);
}

}  // namespace

CBveObjectPrefetch::CBveObjectPrefetch()
{
    ++Session().depth;
    VTexturePrefetch::BeginSession();
    VSoundPrefetch::BeginSession();
}

CBveObjectPrefetch::~CBveObjectPrefetch()
{
    SSession& session = Session();
    if (--session.depth == 0)
    {
        for (auto& [path, entry] : session.entries)
            VWorkerPool::Drop(entry->job);
        session.entries.clear();
    }
    VSoundPrefetch::EndSession();
    VTexturePrefetch::EndSession();
}

bool CBveObjectPrefetch::IsReadingAhead()
{
    return Session().depth > 0 && VWorkerPool::GetThreadCount() > 1;
}

void CBveObjectPrefetch::Request(const String& path)
{
    if (!IsReadingAhead() || path.IsEmpty() || SelectObjectReader(path) != ObjectReaderBve)
        return;
    std::unique_ptr<SEntry>& entry = Session().entries[path.GetBuffer()];
    if (entry)
        return;
    entry = std::make_unique<SEntry>();
    SEntry* target = entry.get();
    // The job gets a copy of its own: texts are not shared between threads.
    entry->job = VWorkerPool::Submit([target, file = std::string(path.GetBuffer())] { Read(*target, file); });
}

bool CBveObjectPrefetch::Take(const String& path, std::unique_ptr<CBveObjectParser>& reader, bool& loaded)
{
    SSession& session = Session();
    if (session.depth == 0)
        return false;
    const auto found = session.entries.find(path.GetBuffer());
    if (found == session.entries.end() || !found->second)
        return false;
    std::unique_ptr<SEntry> entry = std::move(found->second);
    session.entries.erase(found);
    VWorkerPool::Wait(entry->job);
    if (!entry->reader)
        return false;  // dropped before it ran: read it now
    entry->messages->Replay();
    reader = std::move(entry->reader);
    loaded = entry->loaded;
    return true;
}
