// Per-instance copies of a mesh's surfaces, so that one placed instance can
// carry its own textures (a train car's brightness texture) while the mesh
// stays shared.
#pragma once

#include "engine/scene/VisSurface_cl.h"

#include <vector>

class VBaseMesh;

class VisSurfaceTextureSet_cl : public VRefCounter
{
public:
    VisSurfaceTextureSet_cl() : VRefCounter(VWT_SURFACE_SET) {}

    // Makes one surface per surface of the mesh: full copies (textures,
    // auxiliary slots, technique, modes) when copySurfaces is set, fresh
    // surfaces otherwise. False (and an empty set) for a null mesh.
    bool CreateForMesh(const VBaseMesh* mesh, bool copySurfaces);
    int GetSurfaceCount() const { return static_cast<int>(surfaces.size()); }
    // Surface i, null outside the set.
    VisSurface_cl* GetSurface(int i);

private:
    ~VisSurfaceTextureSet_cl() override = default;

    std::vector<VisSurface_cl> surfaces;  // the copies, by the mesh's surface index
};
