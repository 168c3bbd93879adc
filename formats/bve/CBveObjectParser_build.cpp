// The assembly of every builder of one load into one engine mesh: builders
// that share a material form a group, each group one submesh and surface.
// Positions turn from the files' axes (Y up) into world axes (Z up) by
// swapping y and z, which mirrors them, so every triangle's winding is
// reversed too.
#include "formats/bve/CBveObjectParser.h"

#include "engine/math/hkvAlignedBBox.h"
#include "engine/scene/VisStaticMesh_cl.h"
#include "formats/MeshMaterial.h"
#include "world/SceneManager.h"

namespace {

bool IsTranslucent(const CBveObjectParser::SMeshData& b) { return CBveObjectParser::ColorByte(b.color, 3) < 252; }

bool SharesMaterial(const CBveObjectParser::SMeshData& a, const CBveObjectParser::SMeshData& b)
{
    return a.texture.Equals(b.texture.GetBuffer(), 0) && a.lightMap.Equals(b.lightMap.GetBuffer(), 0) &&
           IsTranslucent(a) == IsTranslucent(b) && (a.transparentColor != 0) == (b.transparentColor != 0);
}

// The texture named by a builder, looked up below the object's folder; null
// when it is not named or does not load (no message: missing textures are
// common in published content and leave the surface untextured).
VTextureObject* LoadGroupTexture(const String& objectFolder, const String& name)
{
    if (name.IsEmpty())
        return nullptr;
    String path;
    path.Format("%s\\%s", objectFolder.GetBuffer(), name.GetBuffer());
    return SceneManager::Instance().LoadTexture(path, 1);
}

// Copies one builder into the buffer at vertexBase and indices.
void WriteBuilder(const CBveObjectParser::SMeshData& builder, int vertexBase, VisMeshVertex_t* vertices,
                  uint16_t* indices, hkvAlignedBBox& box)
{
    for (int i = 0; i < builder.vertices.GetCount(); ++i)
    {
        const hkvVec3& p = builder.vertices[i];
        const hkvVec4& uv = builder.texCoords[i];
        VisMeshVertex_t& out = vertices[vertexBase + i];
        out = {{p.x, p.z, p.y}, {uv.x, uv.y, uv.z, uv.w}, {}};
        for (int c = 0; c < 4; ++c)
            out.color[c] = static_cast<uint8_t>(CBveObjectParser::ColorByte(builder.color, c));
        box.expandToInclude({p.x, p.z, p.y});
    }
    const int triangles = builder.indices.GetCount() / 3;
    for (int t = 0; t < triangles; ++t)
    {
        const uint16_t* corner = &builder.indices[3 * t];
        indices[3 * t + 0] = static_cast<uint16_t>(vertexBase + corner[0]);
        indices[3 * t + 1] = static_cast<uint16_t>(vertexBase + corner[2]);
        indices[3 * t + 2] = static_cast<uint16_t>(vertexBase + corner[1]);
    }
}

// Writes every builder, group by group, into the buffer; returns the
// bounding box of all positions.
hkvAlignedBBox WriteGroups(const Array<CBveObjectParser::SMaterialGroup>& groups, VisMeshBuffer_cl& buffer)
{
    VisMeshVertex_t* vertices = buffer.LockVertices();
    uint16_t* indices = buffer.LockIndices();
    hkvAlignedBBox box;
    int vertexBase = 0;
    int indexBase = 0;
    for (const CBveObjectParser::SMaterialGroup& group : groups)
        for (const CBveObjectParser::SMeshData* builder : group.members)
        {
            WriteBuilder(*builder, vertexBase, vertices, indices + indexBase, box);
            vertexBase += builder->vertices.GetCount();
            indexBase += builder->indices.GetCount() / 3 * 3;
        }
    buffer.UnlockVertices();
    buffer.UnlockIndices();
    return box;
}

// The textures of each group, named by its first member.
void LoadGroupTextures(Array<CBveObjectParser::SMaterialGroup>& groups, const String& objectFolder)
{
    for (CBveObjectParser::SMaterialGroup& group : groups)
    {
        const CBveObjectParser::SMeshData& first = *group.members[0];
        group.textureObject = LoadGroupTexture(objectFolder, first.texture);
        group.darkTextureObject = LoadGroupTexture(objectFolder, first.darkTexture);
        group.lightMapObject = LoadGroupTexture(objectFolder, first.lightMap);
    }
}

// Surface and submesh g of the mesh for group g, in the order of the buffer.
void SetUpGroups(VisStaticMesh_cl& mesh, const Array<CBveObjectParser::SMaterialGroup>& groups,
                 const hkvAlignedBBox& box)
{
    VShaderEffectLib* library = SceneManager::Instance().GetDefaultShaderLib();
    int firstIndex = 0;
    int firstVertex = 0;
    for (int g = 0; g < groups.GetCount(); ++g)
    {
        const CBveObjectParser::SMaterialGroup& group = groups[g];
        const CBveObjectParser::SMeshData& first = *group.members[0];
        SMeshMaterial material;
        material.dayTexture = group.textureObject;
        material.darkTexture = group.darkTextureObject;
        material.lightMap = group.lightMapObject;
        material.alpha = CBveObjectParser::ColorByte(first.color, 3);
        material.transparentColor = first.transparentColor;
        SetUpMeshPart(mesh, g, material, library, firstIndex, group.indexCount, firstVertex, group.vertexCount, box);
        firstIndex += group.indexCount;
        firstVertex += group.vertexCount;
    }
}

}  // namespace

void CBveObjectParser::GroupBuilders(Array<SMaterialGroup>& groups, int& vertexTotal, int& indexTotal)
{
    // A builder that would take the mesh past the 16-bit index range is
    // dropped, so no wrapped index reaches the engine.
    for (const SMeshData& builder : meshes)
    {
        const int vertexCount = builder.vertices.GetCount();
        const int indexCount = builder.indices.GetCount() / 3 * 3;
        if (vertexCount > kMaxMeshVertices - vertexTotal)
        {
            ReportUnderObject("Too many vertices.");
            continue;
        }
        SMaterialGroup* group = nullptr;
        for (SMaterialGroup& candidate : groups)
            if (SharesMaterial(*candidate.members[0], builder))
            {
                group = &candidate;
                break;
            }
        if (!group)
            group = &groups.PushBack(SMaterialGroup());
        group->members.PushBack(&builder);
        group->vertexCount += vertexCount;
        group->indexCount += indexCount;
        vertexTotal += vertexCount;
        indexTotal += indexCount;
    }
}

VisStaticMesh_cl* CBveObjectParser::BuildMesh()
{
    if (meshes.IsEmpty())
        return nullptr;

    Array<SMaterialGroup> groups;
    int vertexTotal = 0;
    int indexTotal = 0;
    GroupBuilders(groups, vertexTotal, indexTotal);
    if (vertexTotal == 0 || indexTotal == 0)
        return nullptr;

    VisMeshBuffer_cl* buffer = new VisMeshBuffer_cl(vertexTotal, indexTotal);
    const hkvAlignedBBox box = WriteGroups(groups, *buffer);
    LoadGroupTextures(groups, objectFolder);
    VisStaticMesh_cl* mesh = CreateStaticMesh(buffer, groups.GetCount(), box);
    SetUpGroups(*mesh, groups, box);
    return mesh;
}
