// SEAM: stand-in implementations; see WorldSeam.h.
#include "sim/seam/WorldSeam.h"


CSoundInstance::~CSoundInstance()
{
    for (SSource* s : sources)
        delete s;
}

// Without restart, a call while playing changes nothing, so the per-frame calls of UpdateSounds
// count as one start and keep the first offset.
void CSoundInstance::Play(bool restart, float offset)
{
    if (!restart && playing)
        return;
    playing = true;
    lastOffset = offset;
    ++starts;
}

// The instance owns the source and deletes it in its destructor; callers may move it but must not
// delete it.
CSoundInstance::SSource* CSoundInstance::AddSource(float x, float y, float z, float radius, float v)
{
    SSource* s = new SSource{x, y, z, radius, v};
    sources.PushBack(s);
    return s;
}

CSound::~CSound()
{
    for (CSoundInstance* i : instances)
        delete i;
}

// The sound keeps ownership, and instances are only added, so the first one stays what
// GetFirstInstance returns.
CSoundInstance* CSound::AddInstance(float volume, float pitch)
{
    CSoundInstance* i = new CSoundInstance();
    i->SetVolume(volume);
    i->SetPitch(pitch);
    instances.PushBack(i);
    return i;
}

void CObjectInstance::Animate(const String& mesh, float t)
{
    if (mesh.Equals("DoorL", 1))
        doorL = t;
    else if (mesh.Equals("DoorR", 1))
        doorR = t;
}

CObject::~CObject()
{
    for (CObjectInstance* i : instances)
        delete i;
}

CObjectInstance* CObject::AddInstance(const hkvMat4& transform)
{
    CObjectInstance* i = new CObjectInstance();
    i->SetTransform(transform);
    instances.PushBack(i);
    return i;
}

SceneManager& SceneManager::Instance()
{
    static SceneManager manager;
    return manager;
}

void SceneManager::Init()
{
    camera.SetFOV(75.0f);
    camera.SetClipPlanes(0.1f, 1000.0f);
    camera.ClearChangeFlags();
}

// Deleting a sound deletes its instances too, so instance pointers held by trains must not be used
// afterwards.
void SceneManager::Unload()
{
    for (CSound* s : sounds)
        delete s;
    sounds.Release();
    skyTexture = 0;
}

// An index outside the table gives null, which ActOnEvent relies on for announcements.
CSound* SceneManager::GetSound(int index)
{
    return index < 0 || index >= sounds.GetCount() ? nullptr : sounds[index];
}

CSound* SceneManager::AddSound()
{
    CSound* s = new CSound();
    // Gives each added sound a first instance, so an announcement has something to play.
    s->AddInstance(1, 1);
    sounds.PushBack(s);
    return s;
}

VFmodManager& VFmodManager::GlobalManager()
{
    static VFmodManager manager;
    return manager;
}
