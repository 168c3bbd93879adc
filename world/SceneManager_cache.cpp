// The three caches of the scene manager: textures, objects and sounds.
#include "world/SceneManager.h"

#include "engine/scene/VisionTextureManager.h"
#include "world/Sound.h"

namespace {

// Works on a copy, leaving the caller's path as it was.
String Lowered(const String& path)
{
    String lower = path;
    lower.MakeLower();
    return lower;
}

// The index key of a lower-cased path with load flags. Paths are lower-cased
// before they reach the caches, so two paths share a key when they differ
// only in the case of ASCII letters (every other byte equal) and are loaded
// with the same flags.
std::string CacheKey(const String& lower, int flags)
{
    // The zero character keeps path and number apart: without it, path "a1" with flags 2 and path
    // "a" with flags 12 would both give "a12".
    return std::string(lower.GetBuffer()) + '\0' + std::to_string(flags);
}

// The entry of a key, -1 when none.
int Find(const std::unordered_map<std::string, int>& index, const std::string& key)
{
    const auto found = index.find(key);
    return found == index.end() ? -1 : found->second;
}

// Index of the first entry whose member holds the value, -1 when none.
template <typename Entry, typename Value>
int IndexOf(const Array<Entry>& cache, Value* Entry::*member, const Value* value)
{
    // A linear scan, unlike the hashed path lookups. Entries are added only after a successful
    // load, so a null value matches none and gives -1.
    for (int i = 0; i < cache.GetCount(); ++i)
        if (cache[i].*member == value)
            return i;
    return -1;
}

}  // namespace

VTextureObject* SceneManager::LoadTexture(const String& path, int flags)
{
    const String lower = Lowered(path);
    // In this mode the texture gets no entry, so GetTextureIndex cannot find it through this call.
    if (!cachingTextures)
        return VisionTextureManager::Load2DTexture(lower.GetBuffer(), flags);
    const std::string key = CacheKey(lower, flags);
    const int cached = Find(textureIndex, key);
    // A hit still goes through the engine, with the stored path and flags, because the cache holds
    // no reference. If the engine returns null, control falls through to the ordinary load below.
    if (cached >= 0)
        if (VTextureObject* texture =
                VisionTextureManager::Load2DTexture(textures[cached].path.GetBuffer(), textures[cached].flags))
            return texture;
    VTextureObject* texture = VisionTextureManager::Load2DTexture(lower.GetBuffer(), flags);
    if (texture)
    {
        STextureResource entry;
        entry.path = lower;
        entry.texture = texture;
        entry.flags = flags;
        textures.PushBack(entry);
        // The entry is pushed first, so its index is the count less one. emplace leaves an
        // existing key alone, which keeps the map on the first entry of that key.
        textureIndex.emplace(key, textures.GetCount() - 1);
    }
    return texture;
}

int SceneManager::GetTextureIndex(const VTextureObject* texture) const
{
    return IndexOf(textures, &STextureResource::texture, texture);
}

// Callers with the same path get the same pointer, which the cache owns and deletes in
// ReleaseCaches, so they must not delete it.
CObject* SceneManager::LoadObject(const String& path)
{
    const String lower = Lowered(path);
    // Objects have no load flags, so the lowered path alone is the key.
    const int cached = Find(objectIndex, lower.GetBuffer());
    if (cached >= 0)
        return objects[cached].object;

    auto* object = new CObject();
    if (!object->Load(lower))
    {
        // The failed object is discarded before anything is pushed, so indices of cached objects
        // do not shift and the path can be tried again.
        object->Clear();
        delete object;
        return nullptr;
    }
    SObjectResource entry;
    entry.path = lower;
    entry.object = object;
    objects.PushBack(entry);
    objectIndex.emplace(lower.GetBuffer(), objects.GetCount() - 1);
    return object;
}

CObject* SceneManager::GetObject(int index) const
{
    return index >= 0 && index < objects.GetCount() ? objects[index].object : nullptr;
}

int SceneManager::GetObjectIndex(const CObject* object) const
{
    return IndexOf(objects, &SObjectResource::object, object);
}

// Looped sounds are cached for ownership and indexing but get no key in the map. If a file is
// requested looped, then twice plain with equal flags, the first plain request loads a second
// sound and the next one returns that second sound.
CSound* SceneManager::LoadSound(const String& path, int flags, bool looped)
{
    // Looped requests, and looped entries, are never shared.
    const String lower = Lowered(path);
    const std::string key = CacheKey(lower, flags);
    if (!looped)
    {
        const int cached = Find(sharedSoundIndex, key);
        if (cached >= 0)
            return sounds[cached].sound;
    }

    auto* sound = new CSound();
    if (!sound->Load(lower, flags, looped))
    {
        sound->Clear();
        delete sound;
        return nullptr;
    }
    SSoundResource entry;
    entry.path = lower;
    entry.sound = sound;
    entry.flags = flags;
    entry.looped = looped;
    sounds.PushBack(entry);
    // Registering a looped sound here would hand it to later plain requests, which would then play
    // with looping instance flags.
    if (!looped)
        sharedSoundIndex.emplace(key, sounds.GetCount() - 1);
    return sound;
}

CSound* SceneManager::GetSound(int index) const
{
    return index >= 0 && index < sounds.GetCount() ? sounds[index].sound : nullptr;
}

int SceneManager::GetSoundIndex(const CSound* sound) const
{
    return IndexOf(sounds, &SSoundResource::sound, sound);
}
