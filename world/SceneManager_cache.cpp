// The three caches of the scene manager: textures, objects and sounds.
#include "world/SceneManager.h"

#include "engine/scene/VisionTextureManager.h"
#include "world/Sound.h"

namespace {

String Lowered(const String& path)
{
    String lower = path;
    lower.MakeLower();
    return lower;
}

bool SamePath(const String& a, const String& b)
{
    return a.Equals(b.GetBuffer(), 0);
}

// Index of the first entry whose member holds the value, -1 when none.
template <typename Entry, typename Value>
int IndexOf(const Array<Entry>& cache, Value* Entry::*member, const Value* value)
{
    for (int i = 0; i < cache.GetCount(); ++i)
        if (cache[i].*member == value)
            return i;
    return -1;
}

}  // namespace

VTextureObject* SceneManager::LoadTexture(const String& path, int flags)
{
    const String lower = Lowered(path);
    for (const STextureResource& entry : textures)
    {
        if (!SamePath(entry.path, lower) || entry.flags != flags)
            continue;
        if (VTextureObject* texture = VisionTextureManager::Load2DTexture(entry.path.GetBuffer(), entry.flags))
            return texture;
        break;
    }
    VTextureObject* texture = VisionTextureManager::Load2DTexture(lower.GetBuffer(), flags);
    if (texture)
    {
        STextureResource entry;
        entry.path = lower;
        entry.texture = texture;
        entry.flags = flags;
        textures.PushBack(entry);
    }
    return texture;
}

int SceneManager::GetTextureIndex(const VTextureObject* texture) const
{
    return IndexOf(textures, &STextureResource::texture, texture);
}

CObject* SceneManager::LoadObject(const String& path)
{
    const String lower = Lowered(path);
    for (const SObjectResource& entry : objects)
        if (SamePath(entry.path, lower))
            return entry.object;

    auto* object = new CObject();
    if (!object->Load(lower))
    {
        object->Clear();
        delete object;
        return nullptr;
    }
    SObjectResource entry;
    entry.path = lower;
    entry.object = object;
    objects.PushBack(entry);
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

CSound* SceneManager::LoadSound(const String& path, int flags, bool looped)
{
    const String lower = Lowered(path);
    if (!looped)
        for (const SSoundResource& entry : sounds)
            if (!entry.looped && entry.flags == flags && SamePath(entry.path, lower))
                return entry.sound;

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
