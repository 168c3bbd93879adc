// Reads one file of the game's own binary mesh format ("moxo": the magic
// "MoxObj10", then tokens with their payloads) and hands each mesh to a
// CObject as an engine static mesh, one submesh and surface per material.
// Every count read from the file is checked against the bytes left before it
// is used: a count the file cannot hold ends the reading with "Invalid data
// size.", and the meshes read until then are still built.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/math/hkvVec3.h"
#include "engine/math/hkvVec4.h"
#include "parser/CParser.h"
#include "world/Object.h"

#include <cstdint>
#include <vector>

class VTextureObject;
class VisStaticMesh_cl;

class CMoxObjectParser : public CParser
{
public:
    // One material with its own vertices.
    struct SSubset
    {
        Array<hkvVec3> vertices;   // positions in world axes (file x, z, y), m
        Array<hkvVec4> texCoords;  // (u0, v0, u1, v1) per vertex, as long as vertices
        Array<uint16_t> indices;   // triangle list, winding already reversed
        String texture;            // day texture file name, as written
        String darkTexture;        // night texture file name
        String lightMap;           // light map file name
        VTextureObject* textureObject = nullptr;      // loaded by BuildMesh; not owned
        VTextureObject* darkTextureObject = nullptr;  // loaded by BuildMesh; not owned
        VTextureObject* lightMapObject = nullptr;     // loaded by BuildMesh; not owned
        uint32_t color = 0xFFFFFFFFu;                 // bytes red, green, blue, alpha (opaque white)
        uint32_t transparentColor = 0;                // 0 = none; else red, green, blue, alpha 255
    };

    struct SMesh
    {
        String name;                               // "Name" key; empty when missing
        Array<CObjectMesh::SKeyFrame> keyFrames;   // "KeyFrames" records, axes swapped
        Array<SSubset> subsets;                    // materials in file order
    };

    // The biggest mesh the engine can draw: indices are 16-bit.
    static constexpr int kMaxMeshVertices = 65535;

    // Reads the file and adds every mesh that builds to object. False when
    // the file cannot be opened ("File does not exist.") or its first 8 bytes
    // are not the magic ("Version does not match."); true otherwise, also
    // when nothing usable was in the file.
    bool Load(const char* path, CObject* object);
    // The same on a stream the caller opened (tests, fuzzing); takes it.
    bool LoadStream(const char* path, IVFileInStream* stream, CObject* object);
    // The object reader for "moxo" files that CObject::Load runs (install it
    // with SetObjectReader(ObjectReaderOwnMesh, ...)): Load on a reader of
    // its own.
    static bool ReadObjectFile(const String& path, CObject& object);

    // Load in two halves, for reading ahead on a worker: the file's meshes
    // (ReadFile, Load's result; touches no cache) and then, on the main
    // thread, their engine meshes added to object (which may be null).
    bool ReadFile(const char* path);
    void AddMeshesTo(CObject* object);

    // The engine mesh of meshes[index], or null for an index outside the
    // list, a mesh without materials, vertices or indices, and a mesh of
    // more than kMaxMeshVertices vertices ("Too many vertices.").
    VisStaticMesh_cl* BuildMesh(int index);

    // The meshes read by the last load, until the next one (for tests).
    const Array<SMesh>& GetMeshes() const { return meshes; }

protected:
    void ResetReading() override;

private:
    // Reads the tokens after the magic; the file is already open. False
    // (reported) when the magic does not match.
    bool ReadTokens();
    // Handles one token; false when the reading must stop.
    bool ReadToken(const String& token);
    bool ReadMeshKey(const String& key);
    bool ReadMaterialKey(const String& key);
    // The payloads of the material keys "Vertices", "UV0" or "UV1" (uv0
    // false) and "Indices"; false when the reading must stop.
    bool ReadVertices(SSubset& subset);
    bool ReadTexCoords(SSubset& subset, bool uv0);
    bool ReadIndices(SSubset& subset);

    // Byte reading over the whole file, read at the start: a read cut short
    // by the end fills what it can and leaves the rest of the destination.
    int ReadBytes(void* destination, int n);
    bool AtEnd() const { return cursor >= bytes.size(); }
    size_t BytesLeft() const { return bytes.size() - cursor; }
    // Reads a uint32 count (0 when the read is short) and checks that count
    // records of recordSize bytes fit in the rest of the file; false after
    // reporting "Invalid data size." when they do not.
    bool ReadCount(int recordSize, int& count);
    // A uint8 length and that many bytes of text.
    String ReadText();

    Array<SMesh> meshes;              // the meshes read, in file order
    String section;                   // last section token, as spelled; empty at first
    std::vector<unsigned char> bytes; // the file after the reader's first-byte rule
    size_t cursor = 0;                // next byte of bytes to read
};
