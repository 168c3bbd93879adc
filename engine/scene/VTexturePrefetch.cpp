#include "engine/scene/VTexturePrefetch.h"

#include "engine/scene/VTextureColorKey.h"
#include "engine/scene/VisFileReader.h"
#include "engine/scene/VisionTextureManager.h"
#include "engine/thread/VWorkerPool.h"

#include <SDL_image.h>

#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

struct SEntry
{
    VWorkerPool::JobPtr job;                 // fills image (or pixels)
    VTexturePrefetch::SImage image;          // a plain entry's result
    std::vector<std::uint8_t> keyedPixels;   // a keyed entry's result
    VMipLevels keyedMipLevels;               // made from keyedPixels
    std::shared_ptr<SEntry> plain;           // a keyed entry's plain one
    std::vector<SEntry*> keyed;              // a plain entry's keyed ones (the session owns them)
    bool taken = false;                      // handed to the manager
};

struct SSession
{
    std::mutex mutex;  // guards everything below; never held while waiting
    int depth = 0;     // open BeginSession calls
    std::unordered_map<std::string, std::shared_ptr<SEntry>> entries;
};

SSession& Session()
{
    static SSession session;
    return session;
}

std::string PlainKey(const char* path, int flags) { return VisionTextureManager::GetCacheKey(path, flags); }

std::string KeyedKey(const char* path, int flags, std::uint32_t keyRGB)
{
    return VisionTextureManager::GetKeyedCacheKey(path, flags, keyRGB);
}

void Decode(const std::string& path, VTexturePrefetch::SImage& image)
{
    std::vector<unsigned char> bytes;
    image.read = VisFileReader::ReadFile(path.c_str(), bytes);
    image.decoded = image.read && VisionTextureManager::DecodePixels(bytes.data(), bytes.size(), image.width,
                                                                     image.height, image.pixels);
    if (image.decoded)
        image.mipLevels = MakeMipLevels(image.pixels, image.width, image.height);
}

VWorkerPool::EPlace SoonWanted()
{
    return VWorkerPool::IsInJob() ? VWorkerPool::QueueFront : VWorkerPool::QueueBack;
}

// The plain entry of path and flags, made and queued when new; null outside
// a session. Called with the session's mutex held.
std::shared_ptr<SEntry> PlainEntry(SSession& session, const char* path, int flags)
{
    std::shared_ptr<SEntry>& entry = session.entries[PlainKey(path, flags)];
    if (entry)
        return entry;
    entry = std::make_shared<SEntry>();
    SEntry* target = entry.get();
    entry->job = VWorkerPool::Submit([target, file = std::string(path)] { Decode(file, target->image); },
                                     SoonWanted());
    return entry;
}

}  // namespace

void VTexturePrefetch::BeginSession()
{
    SSession& session = Session();
    std::lock_guard<std::mutex> lock(session.mutex);
    if (session.depth++ == 0 && VWorkerPool::GetThreadCount() > 1)
        // SDL_image sets up its decoders on first use; do that here, once.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

void VTexturePrefetch::EndSession()
{
    SSession& session = Session();
    std::unordered_map<std::string, std::shared_ptr<SEntry>> ended;
    {
        std::lock_guard<std::mutex> lock(session.mutex);
        if (session.depth == 0 || --session.depth > 0)
            return;
        ended.swap(session.entries);
    }
    // Keyed entries first: they may wait for their plain ones.
    for (const auto& [key, entry] : ended)
        if (entry->plain)
            VWorkerPool::Drop(entry->job);
    for (const auto& [key, entry] : ended)
        VWorkerPool::Drop(entry->job);
}

void VTexturePrefetch::Request(const char* path, int flags)
{
    if (!path || !*path || VWorkerPool::GetThreadCount() <= 1)
        return;
    SSession& session = Session();
    std::lock_guard<std::mutex> lock(session.mutex);
    if (session.depth > 0)
        PlainEntry(session, path, flags);
}

void VTexturePrefetch::RequestKeyed(const char* path, int flags, std::uint32_t keyRGB)
{
    if (!path || !*path || VWorkerPool::GetThreadCount() <= 1)
        return;
    SSession& session = Session();
    std::lock_guard<std::mutex> lock(session.mutex);
    if (session.depth == 0)
        return;
    std::shared_ptr<SEntry>& entry = session.entries[KeyedKey(path, flags, keyRGB)];
    if (entry)
        return;
    std::shared_ptr<SEntry> plain = PlainEntry(session, path, flags);
    if (plain->taken)
    {
        // Its pixels are the texture's now: the manager keys them itself.
        session.entries.erase(KeyedKey(path, flags, keyRGB));
        return;
    }
    entry = std::make_shared<SEntry>();
    entry->plain = plain;
    plain->keyed.push_back(entry.get());
    SEntry* target = entry.get();
    entry->job = VWorkerPool::Submit([target, keyRGB] {
        const SImage& source = target->plain->image;
        VWorkerPool::Wait(target->plain->job);
        if (!source.decoded)
            return;
        target->keyedPixels = source.pixels;
        ApplyTextureColorKey(target->keyedPixels, source.width, source.height, keyRGB);
        target->keyedMipLevels = MakeMipLevels(target->keyedPixels, source.width, source.height);
    }, SoonWanted());
}

bool VTexturePrefetch::Take(const char* path, int flags, SImage& out)
{
    SSession& session = Session();
    std::shared_ptr<SEntry> entry;
    {
        std::lock_guard<std::mutex> lock(session.mutex);
        const auto found = session.entries.find(PlainKey(path, flags));
        if (found == session.entries.end() || found->second->taken)
            return false;
        entry = found->second;
        entry->taken = true;  // no keyed job is added from here on
    }
    VWorkerPool::Wait(entry->job);
    // The keyed jobs copy these pixels: they finish before the pixels move.
    for (SEntry* keyed : entry->keyed)
        VWorkerPool::Wait(keyed->job);
    out = std::move(entry->image);
    return true;
}

bool VTexturePrefetch::TakeKeyed(const char* path, int flags, std::uint32_t keyRGB, std::vector<std::uint8_t>& pixels,
                                 VMipLevels& mipLevels)
{
    SSession& session = Session();
    std::shared_ptr<SEntry> entry;
    {
        std::lock_guard<std::mutex> lock(session.mutex);
        const auto found = session.entries.find(KeyedKey(path, flags, keyRGB));
        if (found == session.entries.end() || found->second->taken || !found->second->plain->taken)
            return false;
        entry = found->second;
        entry->taken = true;
    }
    VWorkerPool::Wait(entry->job);
    if (entry->keyedPixels.empty())
        return false;
    pixels = std::move(entry->keyedPixels);
    mipLevels = std::move(entry->keyedMipLevels);
    return true;
}
