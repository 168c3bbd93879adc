/*
 * Turns a sound path into a cached resource and keeps the list of voices that play such resources,
 * all over one device. A load by path tries the cache, then a wave decoded ahead, then the file;
 * MakeResource opens the device if nothing was tried yet and uploads the samples. A buffer or
 * source of 0 stands for silence, so the same calls work without a device. Teardown has a fixed
 * order: objects let go of their sources, buffers are deleted, and then the device may close.
 */
#include "engine/sound/VFmodManager.h"

#include "engine/file/VFileAccessManager.h"
#include "engine/file/VFilePath.h"
#include "engine/sound/VFmodSoundObject.h"
#include "engine/sound/VFmodSoundResource.h"
#include "engine/sound/VSoundDevice.h"
#include "engine/sound/VSoundPrefetch.h"
#include "engine/sound/VSoundWave.h"

#include <chrono>
#include <cstdio>

namespace {

VFmodManager::FileReader& CurrentFileReader()
{
    static VFmodManager::FileReader reader = [](const char* path, std::vector<unsigned char>& out) {
        return Vision::File.ReadAll(path, out);
    };
    return reader;
}

} // namespace

VFmodManager& VFmodManager::GlobalManager()
{
    // Sound objects belong to game records that may be destroyed after this
    // function's statics at exit, so the manager's memory is never freed;
    // only the device is closed then, leaving every object a silent one
    // that can still be disposed.
    static VFmodManager* const manager = new VFmodManager();
    // InitSilent also leaves the state at Silent, so a load that still happens during exit does
    // not open the device again.
    static const struct DeviceCloser
    {
        ~DeviceCloser() { manager->InitSilent(); }
    } closer;
    return *manager;
}

VFmodManager::VFmodManager() : device(std::make_unique<VSoundDevice>()) {}

VFmodManager::~VFmodManager() = default;

void VFmodManager::SetFileReader(FileReader reader) { CurrentFileReader() = std::move(reader); }

VFmodSoundResource* VFmodManager::LoadSoundResource(const char* path, int flags)
{
    if (!path)
        return nullptr;
    if (VFmodSoundResource* cached = FindCached(path, flags))
        return cached;
    VSoundPrefetch::SSound ahead;
    // An entry taken here settles the load either way: one that did not decode gives null without
    // the file being read again.
    if (VSoundPrefetch::Take(path, ahead))
        return ahead.decoded ? MakeResource(path, flags, ahead.wave) : nullptr;
    std::vector<unsigned char> bytes;
    if (!ReadSoundFile(path, bytes))
        return nullptr;
    return LoadSoundResourceFromMemory(path, bytes.data(), bytes.size(), flags);
}

bool VFmodManager::ReadSoundFile(const char* path, std::vector<unsigned char>& out)
{
    const FileReader& reader = CurrentFileReader();
    // Calling an empty std::function throws, so it is tested first and counts as a failed read.
    return reader && reader(path, out);
}

VFmodSoundResource* VFmodManager::LoadSoundResourceFromMemory(const char* name, const void* bytes,
                                                              size_t size, int flags)
{
    const char* resourceName = name ? name : "";
    if (VFmodSoundResource* cached = FindCached(resourceName, flags))
        return cached;
    VSoundWave wave;
    if (!DecodeSoundWave(bytes, size, wave))
        return nullptr;
    return MakeResource(resourceName, flags, wave);
}

VFmodSoundResource* VFmodManager::MakeResource(const char* resourceName, int flags, const VSoundWave& wave)
{
    // The device must be tried before the buffer is made. Otherwise the first sound loaded would
    // get buffer 0, and CreateObject would give its objects no source.
    EnsureDevice();
    const unsigned int buffer =
        device->IsOpen() ? device->CreateMonoBuffer(wave.samples.data(), wave.samples.size(), wave.sampleRate)
                         : 0;
    resources.push_back(std::unique_ptr<VFmodSoundResource>(
        new VFmodSoundResource(*this, resourceName, flags, wave, buffer)));
    VFmodSoundResource* loaded = resources.back().get();
    // An unshared resource is still owned by resources until DisposeAll; it just has no cache
    // entry through which another load could find it.
    if ((flags & VFMOD_RESOURCEFLAG_NO_SHARING) == 0)
        cache[{FoldCase(resourceName), flags}] = loaded;
    return loaded;
}

VFmodSoundResource* VFmodManager::FindCached(const char* name, int flags) const
{
    if ((flags & VFMOD_RESOURCEFLAG_NO_SHARING) != 0)
        return nullptr;
    // Both parts must match: after loading "A.WAV" with flags 0, "a.wav" with flags 0 finds it,
    // while "a.wav" with flags 1 does not.
    const auto found = cache.find({FoldCase(name), flags});
    return found == cache.end() ? nullptr : found->second;
}

void VFmodManager::SetPauseAll(bool paused)
{
    // A repeated call must not reach the objects: a second release would restart a running silent
    // clock from its old start and so rewind the sound.
    if (paused == pausedAll)
        return;
    pausedAll = paused;
    for (VFmodSoundObject* object : objects) {
        if (paused)
            object->HoldForPause();
        else
            object->ReleaseFromPause();
    }
}

bool VFmodManager::IsSilent()
{
    EnsureDevice();
    return !device->IsOpen();
}

void VFmodManager::DisposeAll()
{
    // Objects go first because OpenAL refuses to delete a buffer that a source still uses. They
    // stay in the list, since their owners have yet to dispose of them.
    for (VFmodSoundObject* object : objects)
        object->Detach();
    for (const std::unique_ptr<VFmodSoundResource>& resource : resources)
        device->DeleteBuffer(resource->buffer);
    cache.clear();
    resources.clear();
}

void VFmodManager::CloseDevice()
{
    // Sources and buffers belong to the device, so they are released while it is still open. The
    // state is left alone; each caller sets the one that follows.
    DisposeAll();
    device->Close();
}

void VFmodManager::InitSilent()
{
    CloseDevice();
    deviceState = DeviceState::Silent;
}

bool VFmodManager::InitLoopbackForTests(int sampleRate)
{
    CloseDevice();
    const bool opened = device->OpenLoopback(sampleRate);
    deviceState = opened ? DeviceState::Open : DeviceState::Silent;
    return opened;
}

bool VFmodManager::RenderLoopbackSamples(float* out, int frames)
{
    return device->IsLoopback() && device->Render(out, frames);
}

void VFmodManager::SetClockForTests(std::function<double()> clock) { testClock = std::move(clock); }

void VFmodManager::EnsureDevice()
{
    // The first attempt decides. After a failure the state is Silent, so later loads neither retry
    // the device nor print the line again.
    if (deviceState != DeviceState::Unopened)
        return;
    if (device->OpenOutput()) {
        deviceState = DeviceState::Open;
        return;
    }
    deviceState = DeviceState::Silent;
    std::fputs("Sound: no audio device could be opened; running without sound.\n", stderr);
}

VFmodSoundObject* VFmodManager::CreateObject(VFmodSoundResource& resource, const hkvVec3& position,
                                             int flags, int priority)
{
    const unsigned int source = resource.buffer != 0 ? device->CreateSource(resource.buffer) : 0;
    VFmodSoundObject* object = new VFmodSoundObject(*this, resource, source, position, flags, priority);
    // The slot is the index the object is about to get, taken before the push; FreeObject relies
    // on it to find the entry without a search.
    object->slot = objects.size();
    objects.push_back(object);
    return object;
}

void VFmodManager::FreeObject(VFmodSoundObject& object)
{
    ReleaseSource(object.source);
    // The last object fills the gap, so removal takes constant time but does not keep the order.
    // With four objects, freeing slot 1 moves the one in slot 3 to slot 1 and shortens the list to
    // three. Freeing the last one just assigns it to itself.
    VFmodSoundObject* last = objects.back();
    objects[object.slot] = last;
    last->slot = object.slot;
    objects.pop_back();
    delete &object;
}

void VFmodManager::ReleaseSource(unsigned int source) { device->DeleteSource(source); }

double VFmodManager::ClockSeconds() const
{
    if (testClock)
        return testClock();
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
