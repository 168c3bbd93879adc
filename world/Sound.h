// One loaded sound file and the instances made from it. The scene manager's
// sound cache owns the sounds; a sound owns its instances (trains and cars
// only point at them) but never releases its engine resource, which goes
// with the world's de-initialisation.
#pragma once

#include "core/Array.h"
#include "core/String.h"

class CCamera;
class CSoundInstance;
class VFmodSoundResource;

class CSound
{
public:
    // Engine instance flags: bit 0 makes the plug-in loop the instance.
    static constexpr int kLoopedInstanceFlags = 17;
    static constexpr int kPlainInstanceFlags = 20;
    static constexpr int kInstancePriority = 128;

    CSound() = default;
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;
    ~CSound();

    // Deletes the instances, loads the engine resource of the file with the
    // load flags (0, or 512 never to share it) and makes the first instance
    // (volume 1, pitch 1). False when the engine cannot load the file; the
    // sound then has no resource and no instance.
    bool Load(const String& path, int flags, bool looped);
    // Deletes every instance and drops the resource (without releasing it).
    void Clear();
    // A new stopped instance with the volume and pitch factor and no
    // sources; null without a resource.
    CSoundInstance* AddInstance(float volume, float pitch);
    // The first instance (a loaded sound always has one); null otherwise.
    CSoundInstance* GetFirstInstance() const { return instances.IsEmpty() ? nullptr : instances[0]; }
    int GetInstanceCount() const { return instances.GetCount(); }
    CSoundInstance* GetInstance(int i) const { return i >= 0 && i < instances.GetCount() ? instances[i] : nullptr; }
    // The per-frame update of every instance, in creation order.
    void Update(const CCamera& camera);

    VFmodSoundResource* GetResource() const { return resource; }
    int GetLoadFlags() const { return loadFlags; }
    int GetInstanceFlags() const { return instanceFlags; }

private:
    void DeleteInstances();

    VFmodSoundResource* resource = nullptr;  // null when loading failed; the engine's
    int loadFlags = 0;                       // engine load flags given to Load
    int instanceFlags = kPlainInstanceFlags; // flags of every instance made from it
    Array<CSoundInstance*> instances;        // in creation order; owned
};
