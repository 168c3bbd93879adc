// BVE objects read ahead of the route load that asks for them: while a
// session lives, Request reads an object's files into builders on the worker
// pool (with the load messages held back) and has the textures its builders
// name decoded too; the object reader takes that reading when the scene asks
// for the object, files the held messages where the sequential read would
// have filed them, and builds the mesh on the main thread. So the log, the
// caches and the meshes are those of the sequential load. With one load
// thread nothing is read ahead.
#pragma once

#include <memory>

class CBveObjectParser;
class String;

class CBveObjectPrefetch
{
public:
    // Opens a session for one load, with a texture and a sound session
    // (main thread).
    CBveObjectPrefetch();
    // Waits for what is being read, drops what was not taken, and closes
    // the sound and texture sessions.
    ~CBveObjectPrefetch();
    CBveObjectPrefetch(const CBveObjectPrefetch&) = delete;
    CBveObjectPrefetch& operator=(const CBveObjectPrefetch&) = delete;

    // True while a session is open and there are workers to read ahead.
    static bool IsReadingAhead();
    // Reads the object of path (as SceneManager::LoadObject hands it to the
    // object reader: lower-cased) ahead; nothing when not reading ahead,
    // for a path of the own mesh reader, or when requested already. Main thread.
    static void Request(const String& path);
    // The reading of path, waited for, with its held messages filed in the
    // log: the reader and ReadFiles' result. False when none was requested
    // (or it was taken already). Main thread.
    static bool Take(const String& path, std::unique_ptr<CBveObjectParser>& reader, bool& loaded);
};
