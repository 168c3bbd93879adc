// Sound files decoded ahead of the load that asks for them, as textures are
// (see VTexturePrefetch.h): during a session, Request reads and decodes a
// WAV file on the worker pool, and the sound manager takes the samples when
// the load asks for that file; it makes the device's buffer itself, on the
// main thread. Results are exactly what the manager would have decoded;
// those never asked for are dropped at the end of the session.
#pragma once

#include "engine/sound/VSoundWave.h"

namespace VSoundPrefetch
{
// A decoded file.
struct SSound
{
    bool read = false;     // the file could be read
    bool decoded = false;  // its bytes are a sound
    VSoundWave wave;       // the samples
};

// Opens and closes a session (main thread); an inner session is part of
// the outer one. The end waits for the work and drops what was not taken.
void BeginSession();
void EndSession();
// Decodes the file of path ahead, as LoadSoundResource (path, ...) would
// read it; nothing outside a session, with one load thread, or when it is
// requested already. Main thread.
void Request(const char* path);
// The decoding of path (names folded as the manager folds them), waited
// for; false when none was requested (or it was taken already). Main thread.
bool Take(const char* path, SSound& out);
}  // namespace VSoundPrefetch
