/*
 * Translates a mesh reader's material into surface settings and builds the static mesh that
 * carries them. CreateStaticMesh comes first, since it makes the surfaces and submeshes;
 * SetUpMeshPart then fills one pair at a time, using ApplyMeshMaterial for the surface half.
 */
#include "formats/MeshMaterial.h"

#include "core/String.h"
#include "engine/scene/VisShaderFXLibManager_cl.h"
#include "engine/scene/VisStaticMesh_cl.h"
#include "engine/scene/VisionTextureManager.h"

int GetMeshSortingKey(int alpha, bool transparentColor)
{
    // Alpha 252 to 255 still counts as opaque.
    if (alpha <= 251)
        return 0;
    // Alpha is tested first, so 251 gives 0 even with a transparent colour, while 252 gives 5 with
    // one and 10 without.
    return transparentColor ? 5 : 10;
}

namespace {

// The texture the diffuse slot shows: textures without alpha (24-bit BMPs)
// rely on the key colour alone to cut out leaves, fences and wires.
VTextureObject* DiffuseTexture(const SMeshMaterial& material)
{
    VTextureObject* day = material.dayTexture;
    if (!day || !material.HasTransparentColor())
        return day;
    // The mask drops the stored alpha byte: 0xFF00FF00 is passed as 0x00FF00. Black is stored as
    // 0xFF000000, so it still counts as a key although it is passed as 0.
    VTextureObject* keyed = VisionTextureManager::Load2DTextureKeyed(day->GetFilename(), day->GetFlags(),
                                                                     material.transparentColor & 0xFFFFFFu);
    return keyed ? keyed : day;
}

}  // namespace

void ApplyMeshMaterial(VisSurface_cl& surface, const SMeshMaterial& material, VShaderEffectLib* library)
{
    surface.SetTexture(VTT_Diffuse, DiffuseTexture(material));
    surface.SetAuxiliaryTextureCount(3);
    surface.SetAuxiliaryTexture(VAUX_LIGHTMAP, material.lightMap);
    surface.SetAuxiliaryTexture(VAUX_DARK, material.darkTexture);
    surface.SetAuxiliaryTexture(VAUX_BRIGHTNESS, VisionTextureManager::GetPlainWhiteTexture());
    surface.SetLightingMode(VIS_LIGHTING_FULLBRIGHT);
    surface.SetSortingKey(GetMeshSortingKey(material.alpha, material.HasTransparentColor()));

    String tags;
    // Each tag mirrors one property of the material: a day texture with a transparent colour and
    // nothing else gives "ZMATERIAL_TEXTURE;ZMATERIAL_ALPHATEST;". The day texture itself is
    // tested, which agrees with the diffuse slot because a failed keyed load falls back to it.
    tags.Format("%s%s%s%s", material.dayTexture ? "ZMATERIAL_TEXTURE;" : "",
                material.darkTexture ? "ZMATERIAL_DARKTEXTURE;" : "",
                material.HasTransparentColor() ? "ZMATERIAL_ALPHATEST;" : "",
                material.lightMap ? "ZMATERIAL_LIGHTMAP;" : "");
    VTechniqueConfig config;
    config.SetExcludedTags(nullptr);
    config.SetRequiredTags(tags.GetBuffer());
    surface.SetTechnique(VisShaderFXLibManager_cl::CreateTechnique("Shader", "", &config, 0, library));
}

void SetUpMeshPart(VisStaticMesh_cl& mesh, int i, const SMeshMaterial& material, VShaderEffectLib* library,
                   int firstIndex, int indexCount, int firstVertex, int vertexCount, const hkvAlignedBBox& box)
{
    // The same i picks surface and submesh, so it must be below the surfaceCount given to
    // CreateStaticMesh.
    VisSurface_cl* surface = mesh.GetSurface(i);
    ApplyMeshMaterial(*surface, material, library);
    VisStaticSubmesh_cl* submesh = mesh.GetSubmesh(i);
    submesh->SetSurface(surface);
    submesh->SetSurfaceIndex(i);
    submesh->SetRenderRange(firstIndex, indexCount);
    submesh->SetRenderVertexRange(firstVertex, vertexCount);
    submesh->SetBoundingBox(box);
}

VisStaticMesh_cl* CreateStaticMesh(VisMeshBuffer_cl* buffer, int surfaceCount, const hkvAlignedBBox& box)
{
    VisStaticMesh_cl* mesh = new VisStaticMesh_cl();
    mesh->SetResourceFlag(VRESOURCEFLAG_ISLOADED);
    mesh->UpdateTimeStamp();
    mesh->SetMeshBuffer(buffer);
    mesh->UpdateStreamMask();
    // Equal counts give every surface its own submesh, the pairing SetUpMeshPart relies on.
    mesh->SetSurfaceCount(surfaceCount);
    mesh->AllocateSubmeshes(surfaceCount);
    mesh->SetBoundingBox(box);
    return mesh;
}
