/*
 * Gives one instance its own surfaces, stored at the mesh's indices so that a submesh's surface
 * index selects from either; building the set again invalidates pointers GetSurface returned
 * earlier.
 */
#include "engine/scene/VisSurfaceTextureSet_cl.h"

#include "engine/scene/VisStaticMesh_cl.h"

bool VisSurfaceTextureSet_cl::CreateForMesh(const VBaseMesh* mesh, bool copySurfaces)
{
    surfaces.clear();
    if (!mesh)
        return false;
    surfaces.resize(static_cast<std::size_t>(mesh->GetSurfaceCount()));
    if (copySurfaces)
        for (int i = 0; i < mesh->GetSurfaceCount(); ++i)
            surfaces[static_cast<std::size_t>(i)] = *mesh->GetSurface(i);
    return true;
}

VisSurface_cl* VisSurfaceTextureSet_cl::GetSurface(int i)
{
    return i >= 0 && i < GetSurfaceCount() ? &surfaces[static_cast<std::size_t>(i)] : nullptr;
}
