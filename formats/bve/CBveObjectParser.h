// Reader of the BVE object files: CSV and B3D mesh-builder scripts and the
// animated-object lists that place several of them. Every builder of one load
// is merged into a single engine mesh, one surface per material group, which
// goes to the CObject under the path of the first mesh file. Files with the
// extension "x" are accepted and skipped without a message. Problems are
// filed in the load-message log under the file and line; reading goes on.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/math/hkvVec3.h"
#include "engine/math/hkvVec4.h"
#include "parser/CSimpleParser.h"

#include <cstdint>

class CBveCommandLine;
class CObject;
class VisStaticMesh_cl;
class VTextureObject;

class CBveObjectParser : public CSimpleParser
{
public:
    // One mesh file of the load and the offset of its builders.
    struct SMeshFile
    {
        String file;     // path of a CSV, B3D or other file
        float x = 0.0f;  // offset of the file's vertices, m, in the file's axes
        float y = 0.0f;
        float z = 0.0f;
    };

    // One mesh builder: the vertices and triangles of one CreateMeshBuilder.
    struct SMeshData
    {
        Array<hkvVec3> vertices;     // positions in the file's axes (Y up), m
        Array<hkvVec4> texCoords;    // per vertex: (u, v) in x, y, second (u, v) in z, w
        Array<uint16_t> indices;     // three per triangle, numbered from the builder's first vertex
        String texture;              // day texture: subFolder "\" argument
        String darkTexture;          // night texture, formed the same way
        String lightMap;             // light map, formed the same way
        uint32_t color = 0xFFFFFFFFu;  // bytes red, green, blue, alpha (see MakeColor)
        uint32_t transparentColor = 0; // 0 when unset, else red, green, blue with alpha 255
    };

    // One material group of the assembly; lives only during BuildMesh.
    struct SMaterialGroup
    {
        Array<const SMeshData*> members;             // builders of the group, first one decides
        int32_t vertexCount = 0;                     // sum over the members
        int32_t indexCount = 0;                      // sum over the members
        VTextureObject* textureObject = nullptr;     // not owned (scene manager cache)
        VTextureObject* darkTextureObject = nullptr; // not owned
        VTextureObject* lightMapObject = nullptr;    // not owned
    };

    // The assembled mesh holds at most this many vertices, since its indices
    // are 16-bit; a builder that would pass it is dropped ("Too many vertices.").
    static constexpr int kMaxMeshVertices = 65535;

    CBveObjectParser();
    ~CBveObjectParser() override;

    // Reads the object at path into object (which may be null for a dry run).
    // False only when an animated list cannot be opened; true otherwise, also
    // when nothing was built. Every record is released before it returns.
    bool Load(const char* path, CObject* object);

    // One load with a reader of its own, in the shape of the object readers'
    // table (world/ObjectReaders.h): what CObject::Load runs for every path
    // whose extension is not "moxo". The result is Load's.
    static bool LoadObject(const String& path, CObject& object);

    // The reading half of Load: fills the builders from the object's files
    // and keeps them (see GetMeshes) instead of building and releasing them.
    // False only when an animated list cannot be opened.
    bool ReadFiles(const char* path);

    // The building half of Load, after ReadFiles gave loaded: builds the
    // mesh into object (unless null), releases every record and returns
    // loaded.
    bool FinishLoad(bool loaded, CObject* object);

    // Reads every line of the file opened last as an animated list, then
    // closes it. ReadFiles calls it; the fuzz target feeds it a memory stream.
    void ParseAnimatedList();

    // Reads every command line of the file opened last (CSV, or B3D with b3d
    // set) into builders, then closes it. Reading stops early once the
    // builders hold more than kMaxMeshVertices vertices: BuildMesh would drop
    // what follows, and a huge file would only cost time and memory.
    void ParseCommands(bool b3d);

    // One non-section line of an animated list (prepared: comment cut, trimmed).
    void ParseAnimatedLine(const String& line);

    // One prepared command line of a CSV (b3d false) or B3D file. False only
    // for a line without a command name; problems are reported and skipped.
    bool ParseCommand(const String& line, bool b3d);

    // Merges every builder into one engine mesh; null when there is no
    // builder or the kept builders have no vertex or no index. Reports only
    // builders dropped for the vertex limit.
    VisStaticMesh_cl* BuildMesh();

    // Starts the commands of a new mesh file: its folder below the object's
    // folder and the first builder it may touch. Load calls it per file;
    // tests call it to feed ParseCommand directly.
    void BeginMeshFile(const String& file);
    void SetObjectFolder(const String& folder) { objectFolder = folder; }

    const Array<SMeshFile>& GetFiles() const { return files; }
    const Array<SMeshData>& GetMeshes() const { return meshes; }
    const String& GetSubFolder() const { return subFolder; }
    const String& GetObjectFolder() const { return objectFolder; }

    static uint32_t MakeColor(int red, int green, int blue, int alpha)
    {
        return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16 | uint32_t(alpha) << 24;
    }
    static int ColorByte(uint32_t color, int i) { return int(color >> (8 * i) & 0xFF); }  // 0 red .. 3 alpha

private:
    using CommandHandler = void (CBveObjectParser::*)(const CBveCommandLine& args);
    struct SCommand
    {
        const char* csvName;       // name in CSV files
        const char* b3dName;       // name in B3D files; both work in both
        bool needsBuilder;         // "Mesh builder not found." without one
        CommandHandler handler;    // the effect
    };
    static const SCommand commands[];

    // Loading (CBveObjectParser.cpp).
    void ReadMeshFile(const SMeshFile& record, bool offsetBuilders);
    String ReadPreparedLine();
    bool HasTooManyVertices();
    void ReportUnderObject(const char* message);

    // Builder commands (CBveObjectParser_commands.cpp).
    bool HasBuilder() const { return meshes.GetCount() > firstMeshOfFile; }
    SMeshData& CurrentBuilder() { return meshes.Last(); }
    void CreateMeshBuilder(const CBveCommandLine& args);
    void AddVertex(const CBveCommandLine& args);
    void AddFace(const CBveCommandLine& args);
    void AddFace2(const CBveCommandLine& args);
    void AddFaces(const CBveCommandLine& args, bool bothSides);
    void NoEffect(const CBveCommandLine& args);
    void SetColor(const CBveCommandLine& args);
    void SetDecalTransparentColor(const CBveCommandLine& args);
    void LoadTexture(const CBveCommandLine& args);
    void LoadLightMap(const CBveCommandLine& args);
    void SetTextureCoordinates(const CBveCommandLine& args);
    void Translate(const CBveCommandLine& args);
    void TranslateAll(const CBveCommandLine& args);
    void Scale(const CBveCommandLine& args);
    void ScaleAll(const CBveCommandLine& args);
    void Rotate(const CBveCommandLine& args);
    void RotateAll(const CBveCommandLine& args);

    // Replaces every vertex of the builders from first to the last by transform(vertex).
    template <typename Transform>
    void TransformBuilders(int first, Transform transform)
    {
        for (int m = first < 0 ? 0 : first; m < meshes.GetCount(); ++m)
            for (hkvVec3& v : meshes[m].vertices)
                v = transform(v);
    }

    // Shapes (CBveObjectParser_shapes.cpp).
    SMeshData& ShapeBuilder();
    void Cube(const CBveCommandLine& args);
    void Cylinder(const CBveCommandLine& args);

    // Assembly (CBveObjectParser_build.cpp): every builder, in builder order,
    // into the first group that shares its material, or a new one; the totals
    // grow by the vertices and whole triangles' indices of those kept.
    void GroupBuilders(Array<SMaterialGroup>& groups, int& vertexTotal, int& indexTotal);

    Array<SMeshFile> files;      // the mesh files of this load, in order
    String section;              // the last section line of the animated list
    String objectFolder;         // the object path before its last "\" or "/"
    String subFolder;            // current mesh file's folder below objectFolder ("" or "\...")
    String objectPath;           // the object path, lower-cased, for messages about the object
    Array<SMeshData> meshes;     // every builder of this load, in creation order
    int32_t firstMeshOfFile = 0; // index in meshes of the current file's first builder
    int32_t countedMeshes = 0;   // builders before the last whose vertices are in countedVertices
    int64_t countedVertices = 0; // vertices of meshes[0] to meshes[countedMeshes - 1]
};
