// SEAM: stand-ins for the world and engine types that other branches are
// building (scene manager, sounds, objects and the sound plug-in).
// They carry only the operations the simulation calls, with the same names,
// and keep plain state that the tests can read. The lead
// replaces this header by the real ones (see sim/SimWorld.h) and deletes the
// folder when those branches are merged.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "world/Camera.h"
#include "engine/math/hkvMat4.h"
#include "engine/math/hkvVec3.h"
#include "engine/math/hkvVec4.h"

class CSoundInstance
{
public:
    struct SSource
    {
        float x = 0, y = 0, z = 0;
        float radius = 0;
        float volume = 0;
        void SetPosition(float ax, float ay, float az) { x = ax; y = ay; z = az; }
        void SetVolume(float v) { volume = v; }
        float GetVolume() const { return volume; }
    };

    ~CSoundInstance();
    void Play(bool restart, float offset);
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    void SetVolume(float v) { volume = v; }
    float GetVolume() const { return volume; }
    void SetPitch(float p) { pitch = p; }
    float GetPitch() const { return pitch; }
    SSource* AddSource(float x, float y, float z, float radius, float volume);

    // Stand-in records for the tests.
    float lastOffset = 0.0f;  // start offset of the last play that started, s
    int starts = 0;           // plays that (re)started the sound

private:
    Array<SSource*> sources;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool playing = false;
};

class CSound
{
public:
    ~CSound();
    CSoundInstance* AddInstance(float volume, float pitch);
    CSoundInstance* GetFirstInstance() { return instances.IsEmpty() ? nullptr : instances[0]; }

private:
    Array<CSoundInstance*> instances;
};

class CObjectInstance
{
public:
    void SetTransform(const hkvMat4& m) { world = m; }
    const hkvMat4& GetTransform() const { return world; }
    void Animate(const String& mesh, float t);
    void AddBrightnessTexture() {}
    void SetBrightness(const hkvVec4& colour) { brightness = colour; }

    hkvMat4 world;                    // last transform
    hkvVec4 brightness{1, 1, 1, 1};   // last colour
    float doorL = 0.0f, doorR = 0.0f; // last animation of "DoorL" / "DoorR"
};

class CObject
{
public:
    ~CObject();
    CObjectInstance* AddInstance(const hkvMat4& transform);

private:
    Array<CObjectInstance*> instances;
};

class SceneManager
{
public:
    static SceneManager& Instance();
    // The camera part of the scene's initialisation: 75 degrees, 0.1 to 1000 m.
    void Init();
    void Unload();
    void Update(float) {}
    CCamera* GetCamera() { return &camera; }
    void SetSky(int index) { skyTexture = index; }
    int GetSkyTexture() const { return skyTexture; }
    CSound* GetSound(int index);
    // Stand-in for the sound cache: appends a loaded sound and returns it.
    CSound* AddSound();

private:
    CCamera camera;
    Array<CSound*> sounds;
    int skyTexture = 0;
};

class VFmodManager
{
public:
    static VFmodManager& GlobalManager();
    void SetPauseAll(bool paused) { pausedAll = paused; }
    bool pausedAll = false;  // last SetPauseAll
};

