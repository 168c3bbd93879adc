#include "formats/own/CMoxObjectParser.h"

#include "engine/file/VFileStream.h"
#include "formats/own/CMoxObjectPrefetch.h"

#include <cstring>
#include <limits>

namespace {

constexpr char kMagic[] = "MoxObj10";  // compared ignoring ASCII case
constexpr int kMagicSize = 8;          // bytes of the magic in the file
constexpr char kMeshSection[] = "<Mesh>";
constexpr char kMaterialSection[] = "[Material]";
constexpr int kReadChunk = 64 * 1024;  // bytes fetched at a time when reading the file

constexpr int kFloat = 4;                       // bytes of one float32
constexpr int kKeyFrameSize = 9 * kFloat;       // three float triples
constexpr int kVertexSize = 3 * kFloat;         // x, y, z
constexpr int kTexCoordSize = 2 * kFloat;       // u, v
constexpr int kTriangleSize = 3 * 4;            // three uint32 indices

// ReadMeshKey copies records straight over SKeyFrame, so padding or a further field there would
// break the copy; this stops the build instead.
static_assert(sizeof(CObjectMesh::SKeyFrame) == kKeyFrameSize, "a key frame is three float triples");

// The file's (a, b, c) in Y-up axes becomes (a, c, b) in the world's Z-up axes.
void SwapYZ(float* triple)
{
    const float y = triple[1];
    triple[1] = triple[2];
    triple[2] = y;
}

}  // namespace

// Clears the gathered meshes along with the buffer and cursor. The section goes too, or a key at
// the start of the next file would be taken as belonging to the last section of this one.
void CMoxObjectParser::ResetReading()
{
    meshes.Release();
    section.Clear();
    bytes.clear();
    cursor = 0;
}

bool CMoxObjectParser::Load(const char* filePath, CObject* object)
{
    const bool read = ReadFile(filePath);
    if (read)
        AddMeshesTo(object);
    return read;
}

bool CMoxObjectParser::ReadFile(const char* filePath)
{
    if (!Open(filePath))
    {
        Error(GetOpenFailure());
        return false;
    }
    return ReadTokens();
}

// Uses the result of the read ahead when there is one, a failure included: a file that failed
// there is not tried a second time.
bool CMoxObjectParser::ReadObjectFile(const String& objectPath, CObject& object)
{
    // A file read ahead has its reading done; its messages are filed now.
    std::unique_ptr<CMoxObjectParser> ahead;
    bool read = false;
    if (CMoxObjectPrefetch::Take(objectPath, ahead, read))
    {
        if (read)
            ahead->AddMeshesTo(&object);
        return read;
    }
    CMoxObjectParser reader;
    return reader.Load(objectPath.GetBuffer(), &object);
}

bool CMoxObjectParser::LoadStream(const char* filePath, IVFileInStream* stream, CObject* object)
{
    if (!OpenStream(filePath, stream))
    {
        Error(GetOpenFailure());
        return false;
    }
    if (!ReadTokens())
        return false;
    AddMeshesTo(object);
    return true;
}

// After the magic, the file is a run of tokens, each a length byte and its text, followed by the
// payload the key calls for. The bytes 6 "<Mesh>" 4 "Name" 5 "track" open a mesh and name it
// "track". False means a wrong magic; a stop at a bad count still gives true.
bool CMoxObjectParser::ReadTokens()
{
    // The whole file first, so that every count can be held against the
    // bytes that are really left.
    for (;;)
    {
        const size_t had = bytes.size();
        // The buffer grows by a full chunk and is cut back to what arrived. Its address is taken
        // again on each round, since growing may move the bytes.
        bytes.resize(had + kReadChunk);
        const int got = Read(bytes.data() + had, kReadChunk);
        bytes.resize(had + static_cast<size_t>(got));
        if (got <= 0)
            break;
    }
    Close();

    // The extra zero byte ends the text, and a file shorter than the magic leaves a shorter text
    // that fails the comparison.
    char magic[kMagicSize + 1] = {};
    ReadBytes(magic, kMagicSize);
    if (!String(magic).Equals(kMagic, 0))
    {
        Error("Version does not match.");
        ResetReading();
        return false;
    }

    char token[256];
    while (!AtEnd())
    {
        // Clearing the buffer ends each token with a zero, since a length byte reaches at most 255
        // of the 256 bytes, and keeps the tail of a longer earlier token out.
        std::memset(token, 0, sizeof(token));
        unsigned char length = 0;
        ReadBytes(&length, 1);
        ReadBytes(token, length);
        if (AtEnd())
            break;  // a token that ends the file has no payload to go with it
        if (!ReadToken(String(token)))
            break;
    }
    return true;
}

// Tries each mesh by itself, so one that cannot be built does not keep the others from being
// added. With a null object the meshes are still built but go nowhere.
void CMoxObjectParser::AddMeshesTo(CObject* object)
{
    for (int i = 0; i < meshes.GetCount(); ++i)
    {
        VisStaticMesh_cl* mesh = BuildMesh(i);
        if (mesh && object)
            object->AddMesh(meshes[i].name, mesh, &meshes[i].keyFrames);
    }
    ResetReading();
}

// Section tokens are recognised at any point and open a new mesh or material; other tokens are
// keys of the section in force. True means go on, also after a reported problem, and false comes
// from a count or data size that does not fit the file.
bool CMoxObjectParser::ReadToken(const String& token)
{
    if (token.Equals(kMeshSection, 0))
    {
        meshes.PushBack(SMesh());
        section = token;
        return true;
    }
    if (token.Equals(kMaterialSection, 0))
    {
        // A material before the first mesh has nothing to join, yet the section still changes, so
        // its keys are reported as "Mesh not found." below.
        if (!meshes.IsEmpty())
            meshes.Last().subsets.PushBack(SSubset());
        section = token;
        return true;
    }
    if (section.Equals(kMeshSection, 0))
        return ReadMeshKey(token);
    if (section.Equals(kMaterialSection, 0))
    {
        if (meshes.IsEmpty() || meshes.Last().subsets.IsEmpty())
        {
            Error("Mesh not found.");
            return true;
        }
        return ReadMaterialKey(token);
    }
    Error("Invalid class.");
    return true;
}

bool CMoxObjectParser::ReadMeshKey(const String& key)
{
    SMesh& mesh = meshes.Last();
    if (key.Equals("Name", 0))
    {
        mesh.name = ReadText();
        return true;
    }
    if (key.Equals("Local", 0))
    {
        float local[16];  // read and not kept
        // The twelve floats must be consumed although nothing uses them, or the next token would
        // be read from the middle of them.
        ReadBytes(local, 12 * kFloat);
        return true;
    }
    if (key.Equals("KeyFrames", 0))
    {
        int n = 0;
        if (!ReadCount(kKeyFrameSize, n))
            return false;
        mesh.keyFrames.Resize(n);
        for (int i = 0; i < n; ++i)
        {
            float record[9] = {};
            ReadBytes(record, kKeyFrameSize);
            // The triples start at floats 0, 3 and 6 of the record, and each gets the same change
            // of axes as the vertices.
            for (int t = 0; t < 3; ++t)
                SwapYZ(record + 3 * t);
            std::memcpy(static_cast<void*>(&mesh.keyFrames[i]), record, kKeyFrameSize);
        }
        return true;
    }
    Error("Invalid class.");
    return true;
}

bool CMoxObjectParser::ReadMaterialKey(const String& key)
{
    SSubset& subset = meshes.Last().subsets.Last();
    if (key.Equals("Vertices", 0))
        return ReadVertices(subset);
    const bool uv0 = key.Equals("UV0", 0);
    if (uv0 || key.Equals("UV1", 0))
        return ReadTexCoords(subset, uv0);
    if (key.Equals("Indices", 0))
        return ReadIndices(subset);
    if (key.Equals("Color", 0) || key.Equals("Transparent", 0))
    {
        const bool color = key.Equals("Color", 0);
        uint32_t value = 0xFFFFFFFFu;  // bytes a short read leaves are 0xFF
        ReadBytes(&value, color ? 4 : 3);
        (color ? subset.color : subset.transparentColor) = value;
        return true;
    }
    String* name = key.Equals("Texture", 0)       ? &subset.texture
                   : key.Equals("DarkTexture", 0) ? &subset.darkTexture
                   : key.Equals("LightMap", 0)    ? &subset.lightMap
                                                  : nullptr;
    if (name)
    {
        *name = ReadText();
        return true;
    }
    Error("Invalid class.");
    return true;
}

bool CMoxObjectParser::ReadVertices(SSubset& subset)
{
    int n = 0;
    if (!ReadCount(kVertexSize, n))
        return false;
    subset.vertices.Resize(n);
    subset.texCoords.Resize(n);
    for (int i = 0; i < n; ++i)
    {
        float xyz[3] = {};
        ReadBytes(xyz, kVertexSize);
        SwapYZ(xyz);
        subset.vertices[i] = hkvVec3(xyz[0], xyz[1], xyz[2]);
    }
    return true;
}

bool CMoxObjectParser::ReadTexCoords(SSubset& subset, bool uv0)
{
    uint32_t n = 0;
    ReadBytes(&n, 4);
    if (n != static_cast<uint32_t>(subset.texCoords.GetCount()))
    {
        Error("Vertex size does not match.");
        return true;
    }
    // The count equals one already held, so only the bytes can run short.
    if (static_cast<uint64_t>(n) * kTexCoordSize > BytesLeft())
    {
        Error("Invalid data size.");
        return false;
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        float uv[2] = {};
        ReadBytes(uv, kTexCoordSize);
        hkvVec4& entry = subset.texCoords[static_cast<int>(i)];
        (uv0 ? entry.x : entry.z) = uv[0];
        (uv0 ? entry.y : entry.w) = uv[1];
    }
    return true;
}

bool CMoxObjectParser::ReadIndices(SSubset& subset)
{
    int t = 0;
    if (!ReadCount(kTriangleSize, t))
        return false;
    subset.indices.Release();
    for (int k = 0; k < t; ++k)
    {
        uint32_t corner[3] = {};
        ReadBytes(corner, kTriangleSize);
        // No material holds more vertices than 16-bit indices reach, so
        // a larger index could only wrap onto a wrong vertex.
        if (corner[0] > 0xFFFFu || corner[1] > 0xFFFFu || corner[2] > 0xFFFFu)
            continue;
        subset.indices.PushBack(static_cast<uint16_t>(corner[0]));
        subset.indices.PushBack(static_cast<uint16_t>(corner[2]));
        subset.indices.PushBack(static_cast<uint16_t>(corner[1]));
    }
    return true;
}

// Moves the cursor by the bytes really copied, so it never passes the end and BytesLeft cannot
// wrap below zero.
int CMoxObjectParser::ReadBytes(void* destination, int n)
{
    if (n <= 0)
        return 0;
    const size_t take = static_cast<size_t>(n) < BytesLeft() ? static_cast<size_t>(n) : BytesLeft();
    if (take > 0)
        std::memcpy(destination, bytes.data() + cursor, take);
    cursor += take;
    return static_cast<int>(take);
}

bool CMoxObjectParser::ReadCount(int recordSize, int& count)
{
    uint32_t n = 0;
    ReadBytes(&n, 4);
    // The product needs 64 bits: 1431655766 records of 12 bytes would wrap to 8 in 32 bits and
    // pass the test below. On failure count is left as it was.
    const uint64_t payload = static_cast<uint64_t>(n) * static_cast<uint64_t>(recordSize);
    // Three indices per triangle must still fit an Array's count.
    if (payload > BytesLeft() || static_cast<uint64_t>(n) * 3 > std::numeric_limits<int32_t>::max())
    {
        Error("Invalid data size.");
        return false;
    }
    count = static_cast<int>(n);
    return true;
}

String CMoxObjectParser::ReadText()
{
    // The longest text of 255 bytes still leaves a zero at the end. The cursor moves past the full
    // stored length even when a zero byte inside the text cuts the string short.
    char text[256] = {};
    unsigned char length = 0;
    ReadBytes(&length, 1);
    ReadBytes(text, length);
    return String(text);
}
