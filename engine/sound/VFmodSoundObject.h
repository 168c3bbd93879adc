// One playing voice of the engine's sound plug-in, made by
// VFmodSoundResource::CreateInstance. The game sets its volume, pitch and pan
// every frame and starts and stops it; it is heard through one mono device
// source placed left or right of the listener. Without a device the object
// is the same state machine on the steady clock, so the game's logic (a
// non-looped sound ends, a paused one holds) behaves alike, only unheard.
// Main thread only.
#pragma once

#include "engine/math/hkvVec3.h"

#include <cstddef>

class VFmodManager;
class VFmodSoundResource;

enum : int
{
    VFMOD_FLAG_LOOPED = 1,  // instance flag: play the data over and over
};

class VFmodSoundObject
{
public:
    // Plays from startTime (s into the data; negative or not a number counts
    // as 0), restarting a sound that is playing. A looped sound wraps the
    // time into the data; a non-looped one told to start at or past its end
    // stays stopped. While VFmodManager::SetPauseAll holds, the play is kept
    // and starts from startTime when the pause ends. Without a resource
    // (after VFmodManager::DisposeAll) nothing happens.
    void Play(float startTime = 0.0f);
    // Stops and forgets the position; the next Play starts where it says.
    void Stop();
    // True from Play until Stop, or until a non-looped sound has played to
    // its end. A sound held by the pause-all still counts as playing.
    bool IsPlaying() const;

    // Linear gain; values below 0 count as 0 and the device caps it at 1.
    void SetVolume(float volume);
    float GetVolume() const { return volume; }
    // Playback rate factor (2 = an octave up and twice as fast); values
    // below 0 count as 0.
    void SetPitch(float pitch);
    float GetPitch() const { return pitch; }
    // -1 full left, 0 centre, +1 full right; clamped to that range.
    void SetPan(float pan);
    float GetPan() const { return pan; }

    int GetFlags() const { return flags; }  // as given to CreateInstance
    bool IsLooped() const { return (flags & VFMOD_FLAG_LOOPED) != 0; }
    int GetPriority() const { return priority; }
    const hkvVec3& GetPosition() const { return position; }  // kept, not heard
    // The resource it plays; null once VFmodManager::DisposeAll freed it.
    VFmodSoundResource* GetResource() const { return resource; }
    // True when a device source renders it; false when it runs silent.
    bool IsAudible() const { return source != 0; }

    // Stops and frees the object; the pointer is invalid afterwards.
    void DisposeObject();

private:
    friend class VFmodManager;
    VFmodSoundObject(VFmodManager& owner, VFmodSoundResource& resource, unsigned int source,
                     const hkvVec3& position, int flags, int priority);
    ~VFmodSoundObject() = default;
    VFmodSoundObject(const VFmodSoundObject&) = delete;
    VFmodSoundObject& operator=(const VFmodSoundObject&) = delete;

    // The pause-all, called by the manager on every object.
    void HoldForPause();
    void ReleaseFromPause();
    // Drops the source and the resource before the manager frees them; the
    // object stays a stopped, silent state machine until disposed.
    void Detach();

    void StartNow(double startTime);
    // s into the data by the steady clock, for an object without a source.
    double ClockPosition() const;
    void RestartClock(double startTime);
    void PushPan();

    VFmodManager& owner;            // the manager that made it
    VFmodSoundResource* resource;   // null once detached
    unsigned int source;            // device source; 0 when silent
    hkvVec3 position;               // as given to CreateInstance
    int flags;                      // as given to CreateInstance
    int priority;                   // as given to CreateInstance
    float volume = 1.0f;            // linear gain
    float pitch = 1.0f;             // rate factor
    float pan = 0.0f;               // -1 .. +1
    bool started = false;           // played and not stopped since
    bool deferred = false;          // played during the pause-all, not yet started
    double deferredStart = 0.0;     // s into the data, for the deferred start
    double clockStart = 0.0;        // s into the data at clockAnchor (silent only)
    double clockAnchor = 0.0;       // steady clock s when the clock last restarted
    bool clockRunning = false;      // the silent clock advances
    size_t slot = 0;                // index in the manager's object list
};
