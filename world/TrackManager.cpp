/*
 * Creates, looks up by linear search and destroys the tracks of one shared registry.
 */
#include "world/TrackManager.h"

TrackManager& TrackManager::Instance()
{
    static TrackManager manager;
    return manager;
}

void TrackManager::Clear()
{
    // The array holds plain pointers, so each track is deleted before the list is released.
    for (CTrack* track : tracks)
        delete track;
    tracks.Release();
}

CTrack* TrackManager::AddTrack(const String& name)
{
    CTrack* track = new CTrack();
    track->SetName(name);
    tracks.PushBack(track);
    return track;
}

CTrack* TrackManager::Find(const String& name) const
{
    for (CTrack* track : tracks)
        if (track->GetName() == name)
            return track;
    return nullptr;
}
