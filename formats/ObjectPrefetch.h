// What the object read-aheads of both readers share: a session for one load
// (main thread) in which a file's reading runs on the worker pool with its
// load messages held back, and is taken, waited for, by the main thread when
// the scene asks for that object, its messages filed there; the mesh is then
// built on the main thread. So the log, the caches and the meshes are those
// of the sequential load.
#pragma once

#include "core/LogCapture.h"
#include "core/String.h"
#include "engine/thread/VWorkerPool.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

// Has a material's textures decoded ahead as the mesh assembly will ask for
// them (below folder, flags 1), the day texture keyed too when the material
// has a transparent colour.
void RequestMaterialTextures(const String& folder, const String& texture, const String& darkTexture,
                             const String& lightMap, std::uint32_t transparentColor);

template <typename Reader>
class TObjectPrefetchSession
{
public:
    void Open() { ++depth; }
    // The outermost close waits for what is being read and drops the rest.
    void Close()
    {
        if (--depth > 0)
            return;
        for (auto& [path, entry] : entries)
            VWorkerPool::Drop(entry->job);
        entries.clear();
    }
    bool IsOpen() const { return depth > 0; }

    // Runs read(reader, path) (returning the reading's result) and then
    // after(reader, result) on a worker; once per path.
    template <typename Read, typename After>
    void Request(const String& path, Read read, After after)
    {
        std::unique_ptr<SEntry>& entry = entries[path.GetBuffer()];
        if (entry)
            return;
        entry = std::make_unique<SEntry>();
        SEntry* target = entry.get();
        // The job gets a copy of its own: texts are not shared between threads.
        entry->job = VWorkerPool::Submit([target, file = std::string(path.GetBuffer()), read, after] {
            target->messages = std::make_unique<LogCapture>();
            target->reader = std::make_unique<Reader>();
            target->loaded = read(*target->reader, file.c_str());
            target->messages->Close();
            after(*target->reader, target->loaded);
        });
    }

    // The reading of path with its messages filed: false when none was
    // requested, it was taken already, or it was dropped before it ran.
    bool Take(const String& path, std::unique_ptr<Reader>& reader, bool& loaded)
    {
        if (depth == 0)
            return false;
        const auto found = entries.find(path.GetBuffer());
        if (found == entries.end() || !found->second)
            return false;
        std::unique_ptr<SEntry> entry = std::move(found->second);
        entries.erase(found);
        VWorkerPool::Wait(entry->job);
        if (!entry->reader)
            return false;  // dropped before it ran: read it now
        entry->messages->Replay();
        reader = std::move(entry->reader);
        loaded = entry->loaded;
        return true;
    }

private:
    struct SEntry
    {
        VWorkerPool::JobPtr job;                // fills the rest
        std::unique_ptr<Reader> reader;         // its reading
        std::unique_ptr<LogCapture> messages;   // what the reading reported
        bool loaded = false;                    // the reading's result
    };

    int depth = 0;  // open sessions; only the main thread touches the session
    std::unordered_map<std::string, std::unique_ptr<SEntry>> entries;  // by path
};
