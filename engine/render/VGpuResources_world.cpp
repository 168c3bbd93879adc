// The world sent to the GPU in one go (Vision::UploadWorldResources).
#include "engine/render/VGpuResources.h"

#include "engine/scene/VisMeshBuffer_cl.h"
#include "engine/scene/VisStaticMesh_cl.h"
#include "engine/scene/VisSurfaceTextureSet_cl.h"
#include "engine/scene/VisionTextureManager.h"

namespace {

// Works for any owner with GetSurfaceCount and GetSurface, so meshes and surface sets share it.
// Missing surfaces and surfaces without a technique are skipped; a technique met again costs only
// a lookup, as Program keeps its result, failures included.
template <class Surfaces>
void CompileTechniques(VGpuResources& gpu, Surfaces& owner)
{
    for (int i = 0; i < owner.GetSurfaceCount(); ++i)
        if (VisSurface_cl* surface = owner.GetSurface(i))
            if (VCompiledTechnique* technique = surface->GetTechnique())
                gpu.Program(*technique);
}

}  // namespace

void VGpuResources::UploadWorld()
{
    // Requested by itself ahead of the walk over the world's textures; if that walk meets it too,
    // the second call finds nothing to do.
    Texture(*VisionTextureManager::GetPlainWhiteTexture());
    VRefCounter::ForEachWorldObject(
        VWT_TEXTURE, [](VRefCounter& object, void* gpu) {
            // Uses the default sampling, VTS_ANY_SCALE, so the mipmaps go up now as well. The
            // lambdas capture nothing and receive this through the void pointer.
            static_cast<VGpuResources*>(gpu)->Texture(static_cast<VTextureObject&>(object));
        },
        this);
    VRefCounter::ForEachWorldObject(
        VWT_MESH_BUFFER, [](VRefCounter& object, void* gpu) {
            static_cast<VGpuResources*>(gpu)->UploadMeshBuffer(static_cast<VisMeshBuffer_cl&>(object));
        },
        this);
    VRefCounter::ForEachWorldObject(
        VWT_MESH, [](VRefCounter& object, void* gpu) {
            CompileTechniques(*static_cast<VGpuResources*>(gpu), static_cast<VBaseMesh&>(object));
        },
        this);
    VRefCounter::ForEachWorldObject(
        VWT_SURFACE_SET, [](VRefCounter& object, void* gpu) {
            CompileTechniques(*static_cast<VGpuResources*>(gpu), static_cast<VisSurfaceTextureSet_cl&>(object));
        },
        this);
}
