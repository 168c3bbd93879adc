// SEAM: stand-in implementations; see WorldSeam.h.
#include "sim/seam/WorldSeam.h"


void MakeRailFrame(const hkvVec3& p0, const hkvVec3& p1, hkvMat4& out)
{
    hkvVec3 y = (p1 - p0).getNormalized();
    hkvVec3 x = hkvVec3(y.y, -y.x, 0).getNormalized();
    hkvVec3 z = x.cross(y);
    out.setIdentity();
    out.setAxis(0, x);
    out.setAxis(1, y);
    out.setAxis(2, z);
    out.setTranslation(p0);
}

void CTrack::SetStraight(double value, float slope)
{
    length = value;
    grade = slope;
}

bool CTrack::GetPosition(double distance, hkvVec3& out) const
{
    const int d = static_cast<int>(distance);
    if (distance < 0.0 || d >= length)
        return false;
    out = hkvVec3(0.0f, static_cast<float>(distance), static_cast<float>(distance) * grade);
    return true;
}

CTrack::SStation* CTrack::GetStation(int index)
{
    return index < 0 || index >= stations.GetCount() ? nullptr : &stations[index];
}

void CTrack::AddEvent(EEventType type, const STrackEvent& event)
{
    Array<STrackEvent>& list = events[type];
    list.PushBack(event);
    // Insertion keeps equal positions in the order they came.
    for (int i = list.GetCount() - 1; i > 0 && list[i - 1].position > list[i].position; --i)
    {
        const STrackEvent t = list[i];
        list[i] = list[i - 1];
        list[i - 1] = t;
    }
}

CTrack::STrackEvent* CTrack::GetEvent(int type, int index)
{
    if (type < 0 || type >= EventTypeCount)
        return nullptr;
    Array<STrackEvent>& list = events[type];
    if (index < 0 || list.IsEmpty())
        return nullptr;
    return index >= list.GetCount() ? &list.Last() : &list[index];
}

int CTrack::FindEvent(int distance, int type) const
{
    if (type < 0 || type >= EventTypeCount)
        return -1;
    const Array<STrackEvent>& list = events[type];
    // Binary search for the first event beyond the distance.
    int lo = 0, hi = list.GetCount();
    while (lo < hi)
    {
        const int mid = (lo + hi) / 2;
        if (list[mid].position > distance)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo - 1;
}

TrackManager& TrackManager::Instance()
{
    static TrackManager manager;
    return manager;
}

void TrackManager::Clear()
{
    for (CTrack* track : tracks)
        delete track;
    tracks.Release();
}

CTrack* TrackManager::AddTrack(const String&)
{
    CTrack* track = new CTrack();
    tracks.PushBack(track);
    return track;
}

RailManager& RailManager::Instance()
{
    static RailManager manager;
    return manager;
}

CSoundInstance::~CSoundInstance()
{
    for (SSource* s : sources)
        delete s;
}

void CSoundInstance::Play(bool restart, float offset)
{
    if (!restart && playing)
        return;
    playing = true;
    lastOffset = offset;
    ++starts;
}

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

void SceneManager::Unload()
{
    for (CSound* s : sounds)
        delete s;
    sounds.Release();
    skyTexture = 0;
}

CSound* SceneManager::GetSound(int index)
{
    return index < 0 || index >= sounds.GetCount() ? nullptr : sounds[index];
}

CSound* SceneManager::AddSound()
{
    CSound* s = new CSound();
    s->AddInstance(1, 1);
    sounds.PushBack(s);
    return s;
}

VFmodManager& VFmodManager::GlobalManager()
{
    static VFmodManager manager;
    return manager;
}
