// The process-wide registry of tracks, in creation order; it owns them.
// Cleared on every reset, after the trains and before the rails.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "world/Track.h"

class TrackManager
{
public:
    static TrackManager& Instance();

    // Nothing to do: the list is empty after construction or Clear.
    void Init() {}
    // Destroys every track and empties the list.
    void Clear();
    // A new empty track of that name, appended; never null. Names may repeat.
    CTrack* AddTrack(const String& name);
    // The first track whose name equals the given one exactly, else null.
    CTrack* Find(const String& name) const;
    int GetTrackCount() const { return tracks.GetCount(); }

private:
    TrackManager() = default;
    ~TrackManager() { Clear(); }
    TrackManager(const TrackManager&) = delete;
    TrackManager& operator=(const TrackManager&) = delete;

    Array<CTrack*> tracks;  // owned, in creation order
};
