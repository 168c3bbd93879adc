// The renderer's name for the GPU copy of a scene object (a texture, a
// buffer, a program). The scene layer never calls GL: it only keeps the name
// and a "dirty" mark, and hands the name back to the renderer when the object
// dies. Names from an earlier GL context (an older generation) are stale and
// are simply made again.
#pragma once

#include <cstdint>

enum VGpuObjectKind
{
    VGPU_TEXTURE,  // a GL texture name
    VGPU_BUFFER,   // a GL buffer name
    VGPU_PROGRAM,  // a GL program name
};

struct VisGpuHandle
{
    unsigned name = 0;        // GL name, 0 = none
    unsigned generation = 0;  // the context generation the name belongs to
    bool dirty = true;        // the CPU copy changed since the last upload
    bool mipmapped = false;   // textures: the GL copy has its mipmap chain
    bool opaque = false;      // textures: every texel of the GL copy has alpha 255
    bool nearest = false;     // textures: sampled nearest (the GUI's texel-for-pixel draws)
    // Textures: where the GUI's atlas holds a copy (engine/render/VGUIAtlas.h).
    unsigned atlasGeneration = 0;  // the atlas filling it was placed in, 0 = none
    bool atlasStale = true;        // the CPU copy changed since
    std::uint16_t atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;  // its place, texels

    // The CPU copy changed: every GPU copy must be made again.
    void MarkChanged()
    {
        dirty = true;
        atlasStale = true;
    }

    // True when the name is usable in the current context and up to date.
    bool IsCurrent() const { return name != 0 && generation == CurrentGeneration() && !dirty; }

    // The generation of the live GL context; 0 while there is none.
    static unsigned CurrentGeneration();
    // The renderer starts a new generation at each context creation and
    // installs the function that frees names of the current one.
    static void BeginGeneration(void (*freeName)(VGpuObjectKind kind, unsigned name));
    static void EndGeneration();
    // Frees the handle's name when it belongs to the live context.
    void Free(VGpuObjectKind kind);
};
