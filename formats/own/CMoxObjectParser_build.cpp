// The engine mesh build of the own binary mesh reader: one mesh buffer for
// all materials of a mesh, one submesh and one surface per material.
#include "formats/MeshMaterial.h"
#include "formats/own/CMoxObjectParser.h"

#include "engine/scene/VisMeshBuffer_cl.h"
#include "engine/scene/VisStaticMesh_cl.h"
#include "world/SceneManager.h"

#include <cstring>

namespace {

// Keeps the triangles whose three corners name vertices of their own
// material; any other would draw another material's vertex or none at all.
void DropForeignTriangles(CMoxObjectParser::SSubset& subset)
{
    const int vertexCount = subset.vertices.GetCount();
    const int triangles = subset.indices.GetCount() / 3;
    int kept = 0;
    for (int k = 0; k < triangles; ++k)
    {
        const uint16_t* corner = &subset.indices[3 * k];
        if (corner[0] >= vertexCount || corner[1] >= vertexCount || corner[2] >= vertexCount)
            continue;
        std::memmove(&subset.indices[3 * kept], corner, 3 * sizeof(uint16_t));
        ++kept;
    }
    subset.indices.Resize(3 * kept);
}

// The texture of a material's file name, in the mesh file's folder; null
// for an empty name or a texture that does not load.
VTextureObject* LoadMaterialTexture(const char* directory, const String& name)
{
    if (name.IsEmpty())
        return nullptr;
    String texturePath;
    texturePath.Format("%s\\%s", directory, name.GetBuffer());
    return SceneManager::Instance().LoadTexture(texturePath, 1);
}

// Drops each material's foreign triangles, then counts the vertices and
// indices of all materials.
void CountSubsets(Array<CMoxObjectParser::SSubset>& subsets, int64_t& vertexCount, int64_t& indexCount)
{
    for (CMoxObjectParser::SSubset& subset : subsets)
    {
        DropForeignTriangles(subset);
        vertexCount += subset.vertices.GetCount();
        indexCount += subset.indices.GetCount();
    }
}

// Writes every material, in order, into the buffer, its indices shifted past
// the earlier materials' vertices; returns the bounding box of all positions.
hkvAlignedBBox WriteSubsets(const Array<CMoxObjectParser::SSubset>& subsets, VisMeshBuffer_cl& buffer)
{
    VisMeshVertex_t* vertex = buffer.LockVertices();
    uint16_t* out = buffer.LockIndices();
    hkvAlignedBBox box;  // starts inverted at +-3.3e33
    int vertexBase = 0;
    for (const CMoxObjectParser::SSubset& subset : subsets)
    {
        for (int i = 0; i < subset.vertices.GetCount(); ++i, ++vertex)
        {
            const hkvVec3& p = subset.vertices[i];
            const hkvVec4& uv = subset.texCoords[i];
            vertex->pos[0] = p.x;
            vertex->pos[1] = p.y;
            vertex->pos[2] = p.z;
            vertex->texCoord[0] = uv.x;
            vertex->texCoord[1] = uv.y;
            vertex->texCoord[2] = uv.z;
            vertex->texCoord[3] = uv.w;
            std::memcpy(vertex->color, &subset.color, 4);  // red byte first
            box.expandToInclude(p);
        }
        for (uint16_t corner : subset.indices)
            *out++ = static_cast<uint16_t>(corner + vertexBase);
        vertexBase += subset.vertices.GetCount();
    }
    buffer.UnlockVertices();
    buffer.UnlockIndices();
    return box;
}

// The textures each material names, from the mesh file's folder.
void LoadSubsetTextures(Array<CMoxObjectParser::SSubset>& subsets, const char* directory)
{
    for (CMoxObjectParser::SSubset& subset : subsets)
    {
        subset.textureObject = LoadMaterialTexture(directory, subset.texture);
        subset.darkTextureObject = LoadMaterialTexture(directory, subset.darkTexture);
        subset.lightMapObject = LoadMaterialTexture(directory, subset.lightMap);
    }
}

// Surface and submesh m of the mesh for material m, in the order of the buffer.
void SetUpSubsets(VisStaticMesh_cl& mesh, const Array<CMoxObjectParser::SSubset>& subsets, const hkvAlignedBBox& box)
{
    VShaderEffectLib* library = SceneManager::Instance().GetDefaultShaderLib();
    int firstIndex = 0;
    int firstVertex = 0;
    for (int m = 0; m < subsets.GetCount(); ++m)
    {
        const CMoxObjectParser::SSubset& subset = subsets[m];
        SMeshMaterial material;
        material.dayTexture = subset.textureObject;
        material.darkTexture = subset.darkTextureObject;
        material.lightMap = subset.lightMapObject;
        material.alpha = static_cast<int>(subset.color >> 24);
        material.transparentColor = subset.transparentColor;
        SetUpMeshPart(mesh, m, material, library, firstIndex, subset.indices.GetCount(), firstVertex,
                      subset.vertices.GetCount(), box);
        firstIndex += subset.indices.GetCount();
        firstVertex += subset.vertices.GetCount();
    }
}

}  // namespace

VisStaticMesh_cl* CMoxObjectParser::BuildMesh(int index)
{
    if (index < 0 || index >= meshes.GetCount())
        return nullptr;
    SMesh& mesh = meshes[index];
    const int materialCount = mesh.subsets.GetCount();
    int64_t vertexCount = 0;
    int64_t indexCount = 0;
    CountSubsets(mesh.subsets, vertexCount, indexCount);
    if (materialCount == 0 || vertexCount == 0 || indexCount == 0)
        return nullptr;
    if (vertexCount > kMaxMeshVertices)
    {
        // Its indices would wrap past 16 bits onto the wrong vertices.
        Error("Too many vertices.");
        return nullptr;
    }

    VisMeshBuffer_cl* buffer = new VisMeshBuffer_cl(static_cast<int>(vertexCount), static_cast<int>(indexCount),
                                                    VisMeshBuffer_cl::MB_PRIMTYPE_INDEXED_TRILIST);
    const hkvAlignedBBox box = WriteSubsets(mesh.subsets, *buffer);
    LoadSubsetTextures(mesh.subsets, GetDirectory());
    VisStaticMesh_cl* result = CreateStaticMesh(buffer, materialCount, box);
    SetUpSubsets(*result, mesh.subsets, box);
    return result;
}
