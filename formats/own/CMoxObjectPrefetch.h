// Meshes of the game's own binary format read ahead of the map load that asks
// for them, as the BVE objects are: while a session lives, Request reads a
// file's meshes on the worker pool (its messages held back) and has the
// textures they name decoded too; the mesh reader takes that reading when the
// scene asks for the object and builds the engine meshes on the main thread.
// With one load thread nothing is read ahead.
#pragma once

#include <memory>

class CMoxObjectParser;
class String;

class CMoxObjectPrefetch
{
public:
    // Opens a session for one load, with a texture session (main thread).
    CMoxObjectPrefetch();
    // Waits for what is being read, drops what was not taken.
    ~CMoxObjectPrefetch();
    CMoxObjectPrefetch(const CMoxObjectPrefetch&) = delete;
    CMoxObjectPrefetch& operator=(const CMoxObjectPrefetch&) = delete;

    // Reads the meshes of path (lower-cased, as the scene hands it to the
    // mesh reader) ahead; nothing outside a session, with one thread, for a
    // path of another reader, or when requested already. Main thread.
    static void Request(const String& path);
    // The reading of path, waited for, with its held messages filed: the
    // reader and ReadFile's result. False when none was requested (or it
    // was taken already). Main thread.
    static bool Take(const String& path, std::unique_ptr<CMoxObjectParser>& reader, bool& read);
};
