#include "SceneTestSupport.h"

#include "engine/scene/VisFileReader.h"
#include "engine/scene/VisWorld.h"
#include "engine/sound/VFmodManager.h"
#include "support/WorldReset.h"
#include "world/Object.h"
#include "app/GameSeams.h"
#include "world/ObjectReaders.h"
#include "world/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// The scene culls by the player's visibility: every test starts from at
// least the settings a reset gives (400 m).
class ResetWorldFirst : public ::testing::Environment
{
public:
    void SetUp() override { ResetWorld(); }
};

::testing::Environment* const kResetWorldFirst = ::testing::AddGlobalTestEnvironment(new ResetWorldFirst);

}  // namespace
#include <cstring>

namespace scenetest {

// Vertices are used in threes in the order given, without sharing. Those left over after the last
// whole triangle are not drawn but still count for the bounding box and the vertex range: 8
// vertices give 2 triangles and 6 indices, with a box around all 8.
VisStaticMesh_cl* BuildMesh(const std::vector<hkvVec3>& vertices, int surfaces, VTextureObject* diffuse)
{
    const int vertexCount = static_cast<int>(vertices.size());
    const int triangles = vertexCount / 3;
    auto* buffer = new VisMeshBuffer_cl(vertexCount, triangles * 3);
    VisMeshVertex_t* v = buffer->LockVertices();
    hkvAlignedBBox box;
    for (int i = 0; i < vertexCount; ++i)
    {
        v[i] = VisMeshVertex_t{{vertices[i].x, vertices[i].y, vertices[i].z}, {0, 0, 0, 0}, {255, 255, 255, 255}};
        box.expandToInclude(vertices[i]);
    }
    buffer->UnlockVertices();
    if (std::uint16_t* index = buffer->LockIndices())
        for (int i = 0; i < triangles * 3; ++i)
            index[i] = static_cast<std::uint16_t>(i);
    buffer->UnlockIndices();

    auto* mesh = new VisStaticMesh_cl();
    mesh->SetMeshBuffer(buffer);
    mesh->UpdateStreamMask();
    mesh->SetSurfaceCount(surfaces);
    for (int i = 0; i < surfaces; ++i)
    {
        mesh->GetSurface(i)->SetAuxiliaryTextureCount(3);
        mesh->GetSurface(i)->SetTexture(VTT_Diffuse, diffuse);
    }
    mesh->AllocateSubmeshes(1);
    VisStaticSubmesh_cl* submesh = mesh->GetSubmesh(0);
    submesh->SetRenderRange(0, triangles * 3);
    submesh->SetRenderVertexRange(0, vertexCount);
    submesh->SetSurfaceIndex(0);
    submesh->SetSurface(mesh->GetSurface(0));
    submesh->SetBoundingBox(box);
    mesh->SetBoundingBox(box);
    // The mesh is filled by hand and not from a file, so the loaded flag is set here, once all
    // data is in place.
    mesh->SetResourceFlag(VRESOURCEFLAG_ISLOADED);
    return mesh;
}

// The eight corners make only two triangles, 0-1-2 and 3-4-5, not six closed faces. Tests can rely
// on the bounding box, which covers lo to hi, but not on the drawn shape.
VisStaticMesh_cl* BuildBox(const hkvVec3& lo, const hkvVec3& hi)
{
    return BuildMesh({{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                      {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}});
}

hkvMat4 Translation(float x, float y, float z)
{
    hkvMat4 m;
    m.setTranslation({x, y, z});
    return m;
}

// The readers are installed as plain functions without an object, so they find the tables through
// this pointer.
FakeObjectReaders* FakeObjectReaders::current = nullptr;

FakeObjectReaders::FakeObjectReaders()
{
    // Set before the readers are installed, since they use the pointer without checking it. The
    // destructor keeps the same rule in reverse: readers out first, then the pointer cleared.
    current = this;
    SetObjectReader(ObjectReaderOwnMesh, &ReadOwn);
    SetObjectReader(ObjectReaderBve, &ReadBve);
}

FakeObjectReaders::~FakeObjectReaders()
{
    RestoreGameObjectReaders();
    current = nullptr;
}

bool FakeObjectReaders::ReadOwn(const String& path, CObject& object)
{
    return Read(path, object, current->ownReads);
}

bool FakeObjectReaders::ReadBve(const String& path, CObject& object)
{
    return Read(path, object, current->bveReads);
}

bool FakeObjectReaders::Read(const String& path, CObject& object, std::map<std::string, int>& reads)
{
    // Counted before the lookup, so failed reads count too. The key is the path exactly as
    // received, which lets tests see whether it was lower-cased.
    ++reads[path.GetBuffer()];
    auto found = current->files.find(path.GetBuffer());
    if (found == current->files.end())
        return false;
    // A file with an empty mesh list still succeeds: it gives an object without meshes, unlike an
    // unknown path, which fails.
    for (std::size_t i = 0; i < found->second.meshes.size(); ++i)
    {
        String name;
        name.Format("mesh%d", static_cast<int>(i));
        const FakeBox& box = found->second.meshes[i];
        object.AddMesh(name, BuildBox(box.lo, box.hi), nullptr);
    }
    return true;
}

int FakeObjectReaders::Count(const std::map<std::string, int>& reads, const std::string& path)
{
    auto found = reads.find(path);
    return found == reads.end() ? 0 : found->second;
}

MemoryFiles::MemoryFiles()
{
    VFmodManager::GlobalManager().InitSilent();
    // The reader holds a pointer to this object, so the object must stay where it is while
    // installed, and the destructor must take both readers out.
    auto reader = [this](const char* path, Bytes& out) { return Read(path, out); };
    VisFileReader::SetFileReader(reader);
    VFmodManager::SetFileReader(reader);
}

MemoryFiles::~MemoryFiles()
{
    VisFileReader::SetFileReader({});
    VFmodManager::SetFileReader({});
    Vision::DeInitWorld();
    VFmodManager::GlobalManager().DisposeAll();
}

bool MemoryFiles::Read(const char* path, Bytes& out) const
{
    // The match is exact, including letter case. The bytes are copied, so a file can be read
    // repeatedly, and out is left alone when the path is unknown.
    auto found = files.find(path);
    if (found == files.end())
        return false;
    out = found->second;
    return true;
}

namespace {

// Writes the low byte first whatever the host's byte order, as both file formats need: 0x1234
// becomes 34 12.
void Put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

void Put32(Bytes& b, unsigned v)
{
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

void PutText(Bytes& b, const char* text)
{
    // The terminating zero is left out; the format tags have a fixed length without it.
    b.insert(b.end(), text, text + std::strlen(text));
}

}  // namespace

Bytes SolidBmp(unsigned char r, unsigned char g, unsigned char b)
{
    // 2 x 2 pixels of 3 bytes, rows padded to 8 bytes.
    const unsigned rowBytes = 8, pixelBytes = rowBytes * 2, offset = 54;
    Bytes out;
    PutText(out, "BM");
    // 54 bytes of headers and 2 rows of 8 bytes make 70.
    Put32(out, offset + pixelBytes);  // file size
    Put32(out, 0);                    // reserved
    Put32(out, offset);               // pixel data offset
    Put32(out, 40);                   // info header size
    Put32(out, 2);                    // width
    Put32(out, 2);                    // height, bottom-up
    Put16(out, 1);                    // planes
    Put16(out, 24);                   // bits per pixel
    Put32(out, 0);                    // no compression
    Put32(out, pixelBytes);
    Put32(out, 2835);                 // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);                    // palette colours
    Put32(out, 0);                    // important colours
    for (int row = 0; row < 2; ++row)
    {
        for (int x = 0; x < 2; ++x)
        {
            // BMP stores a pixel as blue, green, red, the reverse of the parameter order.
            out.push_back(b);
            out.push_back(g);
            out.push_back(r);
        }
        // Two pixels take 6 bytes and BMP rows must end on a multiple of 4, so two zero bytes fill
        // the row to 8.
        out.push_back(0);
        out.push_back(0);
    }
    return out;
}

Bytes SineWav(float seconds)
{
    const unsigned rate = 22050;
    // The fraction is cut off: 0.5 s gives 11025 frames, hence 22050 bytes of samples.
    const unsigned frames = static_cast<unsigned>(seconds * rate);
    Bytes out;
    PutText(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so the 44 header bytes count as 36. For 0.5
    // s that is 36 + 22050 = 22086.
    Put32(out, 36 + frames * 2);
    PutText(out, "WAVEfmt ");
    Put32(out, 16);         // format chunk size
    Put16(out, 1);          // PCM
    Put16(out, 1);          // mono
    Put32(out, rate);       // frames per second
    Put32(out, rate * 2);   // bytes per second
    Put16(out, 2);          // bytes per frame
    Put16(out, 16);         // bits per sample
    PutText(out, "data");
    Put32(out, frames * 2);
    for (unsigned i = 0; i < frames; ++i)
    {
        const double s = std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate) * 16000.0;
        // Going through int first keeps negative samples well defined: -1 becomes 0xffff, its
        // 16-bit two's complement form. The peak of 16000 stays within the 16-bit range.
        Put16(out, static_cast<unsigned>(static_cast<int>(s)) & 0xffff);
    }
    return out;
}

void PlaceCamera(CCamera& camera, const hkvVec3& position, const hkvVec3& direction, float visibility)
{
    camera.SetPosition(position);
    camera.SetDirection(direction);
    // The window is given x and y only; the camera's height plays no part in it.
    camera.UpdateViewWindowAt(position.x, position.y, visibility);
}

}  // namespace scenetest

namespace {

// The engine world keeps every mesh and instance a test makes until it is
// de-initialised: do so once all tests have run, so nothing is left behind.
class WorldTearDown : public testing::Environment
{
public:
    void TearDown() override
    {
        // The scene manager lets go of its objects while the engine world they refer to still
        // exists; only then is the world taken down.
        SceneManager::Instance().Unload();
        Vision::DeInitWorld();
    }
};

// Nothing reads this variable; it exists so that its initialiser registers the environment.
[[maybe_unused]] testing::Environment* const worldTearDown = testing::AddGlobalTestEnvironment(new WorldTearDown);

}  // namespace
