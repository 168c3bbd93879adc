// The sound layer's one OpenAL device and context: the system's output
// device, or the loopback device that renders on demand so that tests hear
// exact samples. The context is set up for panned 2D playback: no distance
// attenuation, no HRTF on the loopback device, the listener at the origin
// facing -Z. Only the sound layer uses it; main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class VSoundDevice
{
public:
    VSoundDevice() = default;
    ~VSoundDevice() { Close(); }
    VSoundDevice(const VSoundDevice&) = delete;
    VSoundDevice& operator=(const VSoundDevice&) = delete;

    // Opens the default output device. False, with nothing open, when there is
    // none or its context cannot be made current.
    bool OpenOutput();
    // Opens a loopback device rendering stereo float frames at sampleRate
    // (frames per second). False, with nothing open, when the library lacks
    // loopback support or refuses the format.
    bool OpenLoopback(int sampleRate);
    // Closes the context and device; every source and buffer must be deleted
    // first. Safe when nothing is open.
    void Close();
    bool IsOpen() const { return device != nullptr; }
    bool IsLoopback() const { return loopback; }

    // Mixes frames stereo frames (2 floats each, left first) into out. False,
    // with out untouched, unless a loopback device is open and frames >= 0.
    bool Render(float* out, int frames);

    // A source playing buffer, relative to the listener; 0 when the device
    // has no more sources (or none is open).
    unsigned int CreateSource(unsigned int buffer);
    // A mono 16-bit buffer; 0 when the device refuses it (or none is open).
    unsigned int CreateMonoBuffer(const int16_t* samples, size_t frames, int sampleRate);
    // Both ignore 0.
    void DeleteSource(unsigned int source);
    void DeleteBuffer(unsigned int buffer);

private:
    bool Attach(void* openedDevice, const int* attributes);

    void* device = nullptr;   // ALCdevice*
    void* context = nullptr;  // ALCcontext*
    bool loopback = false;    // device was opened by the loopback extension
    void* renderSamples = nullptr;  // the loopback render entry point
};
