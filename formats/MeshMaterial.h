// The material rules and the mesh set-up shared by the game's mesh readers
// (the own binary meshes and the BVE object assembly): how one surface gets
// its textures, sort key, lighting mode and shader technique, and how a
// filled mesh buffer becomes a loaded static mesh.
#pragma once

#include <cstdint>

class VisMeshBuffer_cl;
class VisStaticMesh_cl;
class VisSurface_cl;
class VShaderEffectLib;
class VTextureObject;
struct hkvAlignedBBox;

struct SMeshMaterial
{
    VTextureObject* dayTexture = nullptr;   // diffuse; null when not named or not loaded
    VTextureObject* darkTexture = nullptr;  // night texture; null when none
    VTextureObject* lightMap = nullptr;     // light map; null when none
    int alpha = 255;                        // alpha byte of the material colour, 0..255
    std::uint32_t transparentColor = 0;     // the colour key as the readers store it (bytes red,
                                            // green, blue, alpha 255); 0 = none

    bool HasTransparentColor() const { return transparentColor != 0; }
};

// Sort key of a material: 0 (blended, drawn last) for alpha 251 or less;
// otherwise 5 with a transparent colour (alpha test) and 10 without.
int GetMeshSortingKey(int alpha, bool transparentColor);

// Gives the surface the material: diffuse texture, auxiliary slots (0 light
// map, 1 dark texture, 2 plain white), full-bright lighting, the sort key and
// the technique of effect "Shader" in library that carries the material's
// tags. The technique is null when the library has none (or is null).
// With a transparent colour the diffuse slot gets the day texture's colour-keyed twin (the key's texels transparent, so
// the alpha test drops them); when that cannot be made it keeps the day
// texture itself. The other slots are never keyed.
void ApplyMeshMaterial(VisSurface_cl& surface, const SMeshMaterial& material, VShaderEffectLib* library);

// Part i of a mesh made by CreateStaticMesh: surface i gets the material,
// submesh i that surface and its index and vertex ranges and the mesh's box.
void SetUpMeshPart(VisStaticMesh_cl& mesh, int i, const SMeshMaterial& material, VShaderEffectLib* library,
                   int firstIndex, int indexCount, int firstVertex, int vertexCount, const hkvAlignedBBox& box);

// A new static mesh, marked as a loaded resource, around buffer (one
// reference taken), with surfaceCount fresh surfaces and as many submeshes
// and the given box. The caller fills surfaces and submeshes.
VisStaticMesh_cl* CreateStaticMesh(VisMeshBuffer_cl* buffer, int surfaceCount, const hkvAlignedBBox& box);
