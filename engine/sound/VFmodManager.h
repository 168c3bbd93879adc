// The engine sound plug-in's global manager: loads WAV sound resources and
// caches them by folded name and load flags, keeps every sound object for the
// pause of all sounds, and owns the one audio device. When no device can be
// opened it runs silent (one line on standard error, once): every resource
// and object still works as a state machine and nothing is heard, so sound
// never makes the game fail. The device opens on first use. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/hkvVec3.h"

struct VSoundWave;

class VFmodSoundObject;
class VFmodSoundResource;
class VSoundDevice;

enum : int
{
    VFMOD_RESOURCEFLAG_NO_SHARING = 0x200,  // load flag: never share the resource with another load
};

class VFmodManager
{
public:
    using FileReader = std::function<bool(const char* path, std::vector<unsigned char>& out)>;

    static VFmodManager& GlobalManager();

    // Replaces how LoadSoundResource reads a file: the reader fills out with
    // the whole file and returns false when it cannot be read. The default
    // reads through the engine file manager (Vision::File). An empty reader
    // makes every file load fail.
    static void SetFileReader(FileReader reader);
    // Reads a file with the file reader, as LoadSoundResource does; false
    // when it cannot be read. Safe on any thread while the reader is not replaced.
    static bool ReadSoundFile(const char* path, std::vector<unsigned char>& out);

    // The resource of the WAV file at path, read with the file reader. The
    // same folded path ('A'-'Z' as 'a'-'z') and flags give the same resource,
    // unless flags has VFMOD_RESOURCEFLAG_NO_SHARING, which always loads anew
    // and is never handed to another load. Null when the path is null, the
    // file cannot be read or is not a valid WAV. Resources live until
    // DisposeAll.
    VFmodSoundResource* LoadSoundResource(const char* path, int flags);
    // As LoadSoundResource with the file's bytes given; name is the cache key
    // (null counts as ""). The bytes are copied; null on invalid data.
    VFmodSoundResource* LoadSoundResourceFromMemory(const char* name, const void* bytes, size_t size,
                                                    int flags);

    // Pauses (true) or resumes (false) every sound object. A paused object
    // keeps its position and still counts as playing. Play during the pause
    // starts nothing: the object waits, playing from its start time when the
    // pause ends; Stop during the pause cancels that. Objects made during the
    // pause are stopped like any new object.
    void SetPauseAll(bool paused);
    bool IsPausedAll() const { return pausedAll; }

    // True when nothing is heard: no device could be opened, or InitSilent.
    // Opens the device on first use.
    bool IsSilent();

    // Frees every resource and clears the cache, for the world's
    // de-initialisation. Objects are disposed by their owners; one still alive
    // is stopped, loses its resource and stays a silent object until then.
    // The pause-all, the device and the file reader stay.
    void DisposeAll();

    // Runs silent from now on, without the standard-error line: DisposeAll,
    // then the device is closed. For a muted run and for tests.
    void InitSilent();

    // Test path: DisposeAll, then the loopback device replaces the output
    // device, mixing stereo float frames at sampleRate (frames per second)
    // only when RenderLoopbackSamples asks. False, running silent, when the
    // audio library has no loopback device.
    bool InitLoopbackForTests(int sampleRate);
    // Mixes frames stereo frames into out (2 * frames floats, left first),
    // advancing every playing sound by that time. False, with out untouched,
    // without the loopback device.
    bool RenderLoopbackSamples(float* out, int frames);
    // Test path: the clock (s, never decreasing) that times silent objects;
    // an empty function restores the steady clock.
    void SetClockForTests(std::function<double()> clock);

    size_t GetResourceCount() const { return resources.size(); }
    size_t GetObjectCount() const { return objects.size(); }

private:
    friend class VFmodSoundObject;
    friend class VFmodSoundResource;

    VFmodManager();
    ~VFmodManager();  // never runs: the manager outlives every owner of objects
    VFmodManager(const VFmodManager&) = delete;
    VFmodManager& operator=(const VFmodManager&) = delete;

    enum class DeviceState
    {
        Unopened,  // nothing tried yet
        Open,      // a device renders
        Silent,    // none could be opened, or silence was asked for
    };

    void EnsureDevice();
    VFmodSoundResource* FindCached(const char* name, int flags) const;  // null when not shared
    // A new resource of the decoded wave under name, cached unless not shared.
    VFmodSoundResource* MakeResource(const char* name, int flags, const VSoundWave& wave);
    void CloseDevice();  // detaches objects and frees resources first
    VFmodSoundObject* CreateObject(VFmodSoundResource& resource, const hkvVec3& position, int flags,
                                   int priority);
    void FreeObject(VFmodSoundObject& object);
    void ReleaseSource(unsigned int source);
    double ClockSeconds() const;

    std::unique_ptr<VSoundDevice> device;                        // the one audio device
    DeviceState deviceState = DeviceState::Unopened;             // see DeviceState
    bool pausedAll = false;                                      // SetPauseAll holds
    std::vector<std::unique_ptr<VFmodSoundResource>> resources;  // every live resource
    std::map<std::pair<std::string, int>, VFmodSoundResource*> cache;  // (folded name, flags)
    std::vector<VFmodSoundObject*> objects;                      // every live object, owned
    std::function<double()> testClock;                           // empty = steady clock
};
