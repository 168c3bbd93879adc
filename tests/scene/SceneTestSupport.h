// Helpers of the scene tests: engine meshes built by hand, a fake object
// reader, in-memory texture and sound files, and a camera placed with its
// view window. Every helper uses the engine's data layer only (no GL, no
// audio device).
#pragma once

#include "core/String.h"
#include "engine/scene/VisStaticMesh_cl.h"
#include "world/Camera.h"

#include <map>
#include <string>
#include <vector>

class CObject;

namespace scenetest {

using Bytes = std::vector<unsigned char>;

// A mesh of the given vertices (x, y, z each) with one submesh over the
// first whole triangles and one surface carrying three auxiliary slots and
// the diffuse texture (may be null). surfaces = 0 makes a mesh without any.
VisStaticMesh_cl* BuildMesh(const std::vector<hkvVec3>& vertices, int surfaces = 1, VTextureObject* diffuse = nullptr);
// An axis-aligned box mesh from lo to hi: eight corners, vertices 0 to 3 at
// y = lo.y, 4 to 7 the matching ones at y = hi.y.
VisStaticMesh_cl* BuildBox(const hkvVec3& lo, const hkvVec3& hi);
hkvMat4 Translation(float x, float y, float z);

// The fake object readers: each path in the table is read by building its
// box meshes (at each read, since every world reset frees the engine meshes);
// any other path fails. Reads are counted per path and reader.
struct FakeBox
{
    hkvVec3 lo, hi;  // m
};
struct FakeObjectFile
{
    std::vector<FakeBox> meshes;  // added in order, named "mesh<i>"
};
class FakeObjectReaders
{
public:
    FakeObjectReaders();   // installs both readers
    ~FakeObjectReaders();  // removes them
    void Add(const std::string& path, FakeObjectFile file) { files[path] = std::move(file); }
    int OwnReads(const std::string& path) const { return Count(ownReads, path); }
    int BveReads(const std::string& path) const { return Count(bveReads, path); }

private:
    static bool ReadOwn(const String& path, CObject& object);
    static bool ReadBve(const String& path, CObject& object);
    static bool Read(const String& path, CObject& object, std::map<std::string, int>& reads);
    static int Count(const std::map<std::string, int>& reads, const std::string& path);

    static FakeObjectReaders* current;       // the installed one
    std::map<std::string, FakeObjectFile> files;
    std::map<std::string, int> ownReads;     // reads by path
    std::map<std::string, int> bveReads;     // reads by path
};

// Serves in-memory files to the engine's scene and sound readers (every
// other path fails), and leaves a de-initialised world and a silent sound
// manager behind.
class MemoryFiles
{
public:
    MemoryFiles();
    ~MemoryFiles();
    void Add(const std::string& path, Bytes bytes) { files[path] = std::move(bytes); }

private:
    bool Read(const char* path, Bytes& out) const;
    std::map<std::string, Bytes> files;
};

// A 24-bit BMP of 2 x 2 pixels of one colour.
Bytes SolidBmp(unsigned char r, unsigned char g, unsigned char b);
// A mono 16-bit WAV of a 440 Hz sine at 22050 frames per second.
Bytes SineWav(float seconds);

// Puts the engine camera at (x, y, z) looking along direction and moves the
// view window there with the visibility distance (m).
void PlaceCamera(CCamera& camera, const hkvVec3& position, const hkvVec3& direction, float visibility = 400.0f);

}  // namespace scenetest
