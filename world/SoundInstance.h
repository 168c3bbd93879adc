// One playing instance of a loaded sound, optionally heard from 3D sources:
// points in the world whose loudness falls off with the camera's distance and
// whose side sets the stereo pan. The instance owns its engine sound object
// (stopped and disposed with it) and its sources. A looped instance with
// sources starts and stops by itself as they come within hearing.
#pragma once

#include "core/Array.h"
#include "world/CellKey.h"

class CCamera;
class VFmodSoundObject;

class CSoundInstance
{
public:
    struct SSource
    {
        // Moves the source (m) and recomputes its cell.
        void SetPosition(float px, float py, float pz);
        void SetVolume(float value) { volume = value; }
        float GetVolume() const { return volume; }
        // This source's share of the instance for the camera: outVolume is
        // volume x f^2 and outPan f^2 x the camera-right side of the
        // direction to the camera x -0.5, with f = 1 - distance / radius
        // (0 beyond the radius). Both outputs are left as they are while the
        // source's cell is out of the view window; the caller zeroes them
        // first. A source at the camera itself has no side: pan 0.
        void Update(const CCamera& camera, float& outVolume, float& outPan);

        float x = 0.0f, y = 0.0f, z = 0.0f;  // world position, m
        float radius = 0.0f;                  // m, where the source falls silent
        float volume = 0.0f;                  // strength, 0..1
        SCellKey cell;                        // cell of (x, y)
        bool inRange = false;                 // the cell lay inside the window at the last test
    };

    // Takes the engine object, which it owns from now on.
    CSoundInstance(VFmodSoundObject* engineObject, float volume, float pitch);
    CSoundInstance(const CSoundInstance&) = delete;
    CSoundInstance& operator=(const CSoundInstance&) = delete;
    // Deletes the sources, then stops and disposes of the engine object.
    ~CSoundInstance();

    // With restart: stop, then play from offset (s). Without: play from
    // offset only when not playing already.
    void Play(bool restart, float offset);
    void Stop();
    bool IsPlaying() const;
    // The instance's loudness at full source strength, and its pitch
    // factor; both reach the engine at the next update.
    void SetVolume(float value) { volume = value; }
    float GetVolume() const { return volume; }
    void SetPitch(float value) { pitch = value; }
    float GetPitch() const { return pitch; }

    // A new source at (x, y, z) (m) falling silent at radius (m) with the
    // strength volume; not in range until the next update tests it.
    SSource* AddSource(float x, float y, float z, float radius, float volume);
    int GetSourceCount() const { return sources.GetCount(); }
    SSource* GetSource(int i) const { return i >= 0 && i < sources.GetCount() ? sources[i] : nullptr; }

    // The per-frame update: volume, pitch and pan of the engine object from
    // the sources, and the self-start and self-stop of looped instances.
    void Update(const CCamera& camera);

    VFmodSoundObject* GetEngineObject() const { return object; }

private:
    VFmodSoundObject* object;  // owned: stopped and disposed with the instance
    float volume;              // loudness at full source strength
    float pitch;               // pitch factor
    Array<SSource*> sources;   // owned
};
