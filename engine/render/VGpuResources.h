// The GL side of the scene's objects: uploads textures and mesh buffers when
// they are new or changed, and compiles the techniques' programs on first
// use. Everything is made lazily at draw time, so scene objects created
// before the GL context need nothing special. Needs the context current.
#pragma once

#include "engine/scene/VisGpuHandle.h"

#include <memory>
#include <string>
#include <vector>

class VTextureObject;
class VisMeshBuffer_cl;
class VCompiledTechnique;

// Uniform locations of one compiled technique.
struct VGpuProgram
{
    unsigned name = 0;       // GL program, 0 = not made (or failed)
    bool failed = false;     // compiling or linking failed: never retried
    int viewProjection = -1; // uViewProj
    int eye = -1;            // uEye
    int fogColor = -1;       // uFogColor
    int fogRange = -1;       // uFogRange
    int brightness = -1;     // uBrightness
    unsigned frameStamp = 0; // the frame whose uniforms it holds
};

// How a texture is about to be sampled.
enum VTextureSampling
{
    VTS_ANY_SCALE,   // possibly minified: mipmapped where the texture can be
    VTS_UNMINIFIED,  // at its own size or larger: only level 0 is ever read
};

class VGpuResources
{
public:
    // Attribute locations every program is linked with.
    static constexpr unsigned kPositionAttribute = 0;
    static constexpr unsigned kTexCoordAttribute = 1;
    static constexpr unsigned kColorAttribute = 2;
    static constexpr unsigned kModelAttribute = 3;  // 3 to 6: the model matrix's columns

    explicit VGpuResources(bool gles3) : gles3(gles3) {}
    ~VGpuResources();

    // The texture's GL name, uploaded if needed. Its mipmap chain is built
    // on the first use that may minify it: building one costs more than the
    // upload on a software renderer, and a GUI image drawn at its own size
    // never reads it. Afterwards the handle tells whether the texture is opaque.
    unsigned Texture(VTextureObject& texture, VTextureSampling sampling = VTS_ANY_SCALE);
    // Binds the buffer's vertex and index buffers, uploaded if needed.
    void BindMeshBuffer(VisMeshBuffer_cl& buffer);
    // The technique's program, compiled if needed; null when it does not
    // compile (the reason goes to the engine log once).
    VGpuProgram* Program(VCompiledTechnique& technique);

    // Uploads every texture and mesh buffer of the world that is new or
    // changed and compiles the techniques of its meshes' surfaces, as the
    // frames would on first use. Leaves other textures and buffers bound
    // than a frame in progress expects: call it between frames.
    void UploadWorld();

    // Frees a GL name of the live context (the scene objects' death hook).
    static void FreeName(VGpuObjectKind kind, unsigned name);

private:
    // Uploads the buffer's vertex and index data if needed; both stay bound.
    void UploadMeshBuffer(VisMeshBuffer_cl& buffer);

    bool gles3;                          // NPOT textures may mipmap and repeat
    std::vector<std::unique_ptr<VGpuProgram>> programs;  // by technique id; stable addresses
};
