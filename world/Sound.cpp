/*
 * Loads a sound's engine resource and creates, updates and deletes the instances playing it. Load
 * fixes the instance flags that AddInstance later applies, and Update passes the camera on to each
 * instance.
 */
#include "world/Sound.h"

#include "engine/sound/VFmodManager.h"
#include "engine/sound/VFmodSoundObject.h"
#include "engine/sound/VFmodSoundResource.h"
#include "world/SoundInstance.h"

CSound::~CSound()
{
    Clear();
}

bool CSound::Load(const String& path, int flags, bool looped)
{
    loadFlags = flags;
    instanceFlags = looped ? kLoopedInstanceFlags : kPlainInstanceFlags;
    // Old instances came from the previous resource, so they go before it is replaced.
    DeleteInstances();
    resource = VFmodManager::GlobalManager().LoadSoundResource(path.GetBuffer(), flags);
    // With a null resource this adds nothing, so a failed load needs no separate branch.
    AddInstance(1.0f, 1.0f);
    return resource != nullptr;
}

void CSound::DeleteInstances()
{
    for (CSoundInstance* instance : instances)
        delete instance;
    instances.Release();
}

void CSound::Clear()
{
    DeleteInstances();
    resource = nullptr;
}

CSoundInstance* CSound::AddInstance(float volume, float pitch)
{
    if (!resource)
        return nullptr;
    VFmodSoundObject* object = resource->CreateInstance(hkvVec3(0.0f, 0.0f, 0.0f), instanceFlags, kInstancePriority);
    if (!object)
        return nullptr;
    // A new instance stays silent until something plays it.
    object->Stop();
    auto* instance = new CSoundInstance(object, volume, pitch);
    instances.PushBack(instance);
    return instance;
}

void CSound::Update(const CCamera& camera)
{
    for (CSoundInstance* instance : instances)
        instance->Update(camera);
}
