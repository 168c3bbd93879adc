/*
 * Opens one OpenAL device with one context, and makes the buffers and sources that live in it.
 * Both ways of opening close what was open, pick a device and hand it to Attach, which stores it
 * only once its context is current. The other calls check the stored handles first, so without a
 * device they do nothing or report failure. Buffers come first, then the sources that play them;
 * deletion runs the other way, before Close.
 */
#include "engine/sound/VSoundDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <climits>

namespace {

// The game may hold a few hundred instances at once (every loaded sound keeps
// one, trains and routes add more); the library's default of 256 sources is
// too few, so ask for more.
constexpr ALCint MonoSourceCount = 2048;

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

} // namespace

bool VSoundDevice::OpenOutput()
{
    Close();
    ALCdevice* opened = alcOpenDevice(nullptr);
    if (!opened)
        return false;
    const ALCint attributes[] = {ALC_MONO_SOURCES, MonoSourceCount, 0};
    return Attach(opened, attributes);
}

bool VSoundDevice::OpenLoopback(int sampleRate)
{
    Close();
    if (sampleRate <= 0 || !alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return false;
    // Extension functions are looked up by name at run time; both must be there before a device is
    // opened, so these early returns leave nothing to close.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !render)
        return false;
    ALCdevice* opened = openLoopback(nullptr);
    if (!opened)
        return false;
    // HRTF and the limiter would colour the levels the tests measure.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_FREQUENCY, sampleRate,
        ALC_HRTF_SOFT, ALC_FALSE,
        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
        ALC_MONO_SOURCES, MonoSourceCount,
        0};
    // Attach closes the device itself when it fails, so there is nothing to free here. The
    // loopback fields are set only after it succeeds, which lets Render rely on renderSamples
    // whenever loopback is true.
    if (!Attach(opened, attributes))
        return false;
    loopback = true;
    renderSamples = reinterpret_cast<void*>(render);
    return true;
}

bool VSoundDevice::Attach(void* openedDevice, const int* attributes)
{
    ALCcontext* created = alcCreateContext(AsDevice(openedDevice), attributes);
    if (!created || !alcMakeContextCurrent(created)) {
        if (created)
            alcDestroyContext(created);
        alcCloseDevice(AsDevice(openedDevice));
        return false;
    }
    device = openedDevice;
    context = created;
    // Listener and distance settings belong to the current context, so they must follow
    // alcMakeContextCurrent. With no distance model, a source's position sets only its direction,
    // not its loudness.
    alDistanceModel(AL_NONE);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    const ALfloat orientation[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};  // at, up
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, 1.0f);
    return true;
}

void VSoundDevice::Close()
{
    // The context must stop being current before it is destroyed, and must be gone before its
    // device closes. Clearing the fields afterwards makes a second call harmless.
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(AsContext(context));
    }
    if (device)
        alcCloseDevice(AsDevice(device));
    device = nullptr;
    context = nullptr;
    loopback = false;
    renderSamples = nullptr;
}

bool VSoundDevice::Render(float* out, int frames)
{
    if (!device || !loopback || !out || frames < 0)
        return false;
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples)(AsDevice(device), out, frames);
    return true;
}

unsigned int VSoundDevice::CreateSource(unsigned int buffer)
{
    if (!context)
        return 0;
    // Reading the error also clears it; otherwise one left by an earlier call would look like a
    // failure here.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // OpenAL keeps the first error until it is read, so this one check covers all three settings
    // above.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        return 0;
    }
    return source;
}

unsigned int VSoundDevice::CreateMonoBuffer(const int16_t* samples, size_t frames, int sampleRate)
{
    // The byte size must fit an int: at most 1073741823 frames, which make 2147483646 bytes.
    if (!context || !samples || frames == 0 || frames > INT_MAX / sizeof(int16_t) || sampleRate <= 0)
        return 0;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    alBufferData(buffer, AL_FORMAT_MONO16, samples, static_cast<ALsizei>(frames * sizeof(int16_t)),
                 sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void VSoundDevice::DeleteSource(unsigned int source)
{
    if (!context || source == 0)
        return;
    const ALuint id = source;
    alSourceStop(id);
    alDeleteSources(1, &id);
}

// OpenAL refuses to delete a buffer still attached to a source, so its sources must be deleted
// first.
void VSoundDevice::DeleteBuffer(unsigned int buffer)
{
    if (!context || buffer == 0)
        return;
    const ALuint id = buffer;
    alDeleteBuffers(1, &id);
}
