/*
 * Keeps a table of sound files being decoded on worker threads, keyed by case-folded path. Request
 * adds an entry and queues its job, Take removes the entry and hands over the result, and closing
 * the outermost session discards the rest.
 */
#include "engine/sound/VSoundPrefetch.h"

#include "engine/file/VFilePath.h"
#include "engine/sound/VFmodManager.h"
#include "engine/thread/VWorkerPool.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace {

struct SEntry
{
    VWorkerPool::JobPtr job;        // fills sound
    VSoundPrefetch::SSound sound;   // the result
};

// Only the main thread touches the session; a job touches its entry.
struct SSession
{
    int depth = 0;  // open sessions
    std::unordered_map<std::string, std::unique_ptr<SEntry>> entries;  // by folded path
};

SSession& Session()
{
    static SSession session;
    return session;
}

}  // namespace

void VSoundPrefetch::BeginSession() { ++Session().depth; }

void VSoundPrefetch::EndSession()
{
    SSession& session = Session();
    if (session.depth == 0 || --session.depth > 0)
        return;
    // A running job writes into its entry, so every job must be finished or cancelled before the
    // entries are freed.
    for (auto& [path, entry] : session.entries)
        VWorkerPool::Drop(entry->job);
    session.entries.clear();
}

void VSoundPrefetch::Request(const char* path)
{
    SSession& session = Session();
    if (!path || !*path || session.depth == 0 || VWorkerPool::GetThreadCount() <= 1)
        return;
    std::unique_ptr<SEntry>& entry = session.entries[FoldCase(path)];
    if (entry)
        return;
    entry = std::make_unique<SEntry>();
    // The job keeps this raw pointer; the entry is a separate heap object, so it stays put when
    // the map grows.
    SEntry* target = entry.get();
    entry->job = VWorkerPool::Submit([target, file = std::string(path)] {
        std::vector<unsigned char> bytes;
        target->sound.read = VFmodManager::ReadSoundFile(file.c_str(), bytes);
        target->sound.decoded = target->sound.read && DecodeSoundWave(bytes.data(), bytes.size(), target->sound.wave);
    });
}

bool VSoundPrefetch::Take(const char* path, SSound& out)
{
    SSession& session = Session();
    if (!path || session.depth == 0)
        return false;
    const auto found = session.entries.find(FoldCase(path));
    if (found == session.entries.end())
        return false;
    std::unique_ptr<SEntry> entry = std::move(found->second);
    session.entries.erase(found);
    // The wait must come before the move: only then has the job stopped writing to sound, which
    // has no lock.
    VWorkerPool::Wait(entry->job);
    out = std::move(entry->sound);
    return true;
}
