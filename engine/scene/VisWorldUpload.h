// Sending the world to the GPU ahead of the frame that first draws it: a
// load that ends with this call leaves the next frame nothing to upload or
// compile, so that frame costs what every other frame costs. The scene layer
// has no GL; the live renderer installs the function that does the work.
#pragma once

namespace Vision
{
// Uploads every texture and mesh buffer of the world (and the plain white
// texture) whose GPU copy is missing or stale, and compiles the techniques
// of the world's meshes, with the renderer's GL context, on the calling
// (main) thread. Nothing while no renderer is live.
void UploadWorldResources();
// The renderer installs its upload at context creation and removes it
// (null) with the context.
void SetWorldUploader(void (*upload)());
}  // namespace Vision
