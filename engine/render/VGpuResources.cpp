/*
 * Keeps the GL copies of textures, mesh buffers and technique programs in step with the scene's
 * objects. Texture and buffer names live in the objects' own handles: a handle made under an older
 * context generation gets a new name and is marked dirty, and a dirty handle is uploaded on its
 * next use. Programs are held here instead, in a table indexed by technique id, and die with this
 * object. The calls change GL bindings as they go, so a caller has to set the bindings it needs
 * afterwards.
 */
#include "engine/render/VGpuResources.h"

#include "engine/render/VGLProgram.h"
#include "engine/scene/VisMeshBuffer_cl.h"
#include "engine/scene/VisShaderFXLibManager_cl.h"
#include "engine/scene/VTextureObject.h"

#include <GLES2/gl2.h>

namespace {

bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Looks at every fourth byte from index 3, the alpha of each RGBA texel, and stops at the first
// that is not 255. An empty array counts as opaque.
bool IsOpaque(const std::vector<std::uint8_t>& rgba)
{
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255)
            return false;
    return true;
}

// Makes a handle's GL name if it has none in this context; true when it was
// just made (so the whole object must be uploaded).
template <class Generate>
bool EnsureName(VisGpuHandle& handle, Generate generate)
{
    // A name from an earlier context generation is dropped without deleting it, since in the
    // present context the same number may belong to another object.
    if (handle.name != 0 && handle.generation == VisGpuHandle::CurrentGeneration())
        return false;
    handle.name = 0;
    generate(1, &handle.name);
    handle.generation = VisGpuHandle::CurrentGeneration();
    handle.dirty = true;
    return true;
}

// The failure texts of a technique's program, as the log names them.
std::string CompileFailure(const VCompiledTechnique& technique, const char* stage)
{
    return "Technique '" + technique.GetName() + "': the " + stage + " shader does not compile";
}
std::string LinkFailure(const VCompiledTechnique& technique)
{
    return "Technique '" + technique.GetName() + "' does not link";
}

// The technique's program compiled and linked; 0 when it fails.
GLuint BuildProgram(const VCompiledTechnique& technique)
{
    // GLSL wants the version line before everything else, so the tags' defines come after it and
    // the source last. Both stages get the same defines, which keeps their varyings matched.
    std::string header = "#version 100\n";
    for (const std::string& tag : technique.GetTags())
        header += "#define " + tag + "\n";
    const std::string vertex = header + technique.GetVertexSource();
    const std::string fragment = header + technique.GetFragmentSource();
    const std::string vertexFailure = CompileFailure(technique, "vertex");
    const std::string fragmentFailure = CompileFailure(technique, "fragment");
    const std::string linkFailure = LinkFailure(technique);
    return BuildGLProgram({vertex.c_str(), fragment.c_str(), vertexFailure.c_str(), fragmentFailure.c_str(),
                           linkFailure.c_str()});
}

// The uniform locations of a linked program, and its samplers on texture units 0 to 2.
void FindUniforms(VGpuProgram& program, GLuint name)
{
    program.name = name;
    program.viewProjection = glGetUniformLocation(name, "uViewProj");
    program.eye = glGetUniformLocation(name, "uEye");
    program.fogColor = glGetUniformLocation(name, "uFogColor");
    program.fogRange = glGetUniformLocation(name, "uFogRange");
    program.brightness = glGetUniformLocation(name, "uBrightness");
    // glUniform1i writes to the program in use, so this one must be made current first; it stays
    // current afterwards. A sampler the program lacks has location -1, which GL ignores.
    glUseProgram(name);
    const char* samplers[] = {"uDiffuse", "uLightMap", "uDark"};  // texture units 0 to 2
    for (int unit = 0; unit < 3; ++unit)
        glUniform1i(glGetUniformLocation(name, samplers[unit]), unit);
}

}  // namespace

VGpuResources::~VGpuResources()
{
    for (const auto& program : programs)
        if (program && program->name)
            glDeleteProgram(program->name);
}

unsigned VGpuResources::Texture(VTextureObject& texture, VTextureSampling sampling)
{
    VisGpuHandle& handle = texture.GetGpuHandle();
    const bool fresh = EnsureName(handle, glGenTextures);
    // A new name has no smaller levels yet, whatever the handle recorded in an earlier context.
    if (fresh)
        handle.mipmapped = false;
    const int w = texture.GetTextureWidth(), h = texture.GetTextureHeight();
    // GLES 2 can neither mipmap nor repeat a texture whose sides are not powers of two.
    const bool full = gles3 || (IsPowerOfTwo(w) && IsPowerOfTwo(h));
    // With GLES 2 a 128 x 64 texture gets its levels on the first VTS_ANY_SCALE call, while a 100
    // x 64 one stays at level 0 for good.
    const bool addMipmaps = full && sampling == VTS_ANY_SCALE && !handle.mipmapped;
    // Nothing is bound on this path, so a caller must bind the returned name itself.
    if (!handle.dirty && !addMipmaps)
        return handle.name;
    glBindTexture(GL_TEXTURE_2D, handle.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (handle.dirty)
    {
        handle.opaque = IsOpaque(texture.GetPixels());
        // Only a new name gets storage; later changes overwrite it in place, which relies on the
        // texture keeping its size.
        if (fresh)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.GetPixels().data());
        else
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texture.GetPixels().data());
    }
    // The smaller levels come made (see VTextureMipmaps.h); they go up the
    // first time the texture may be drawn smaller than its size, and again
    // with level 0 whenever it is uploaded anew.
    if (addMipmaps || (handle.mipmapped && handle.dirty))
    {
        // Sides halve, rounding down but not below 1: 8 x 2 gives 4 x 1, 2 x 1, 1 x 1. The order
        // of GetMipLevels must match.
        int levelWidth = w, levelHeight = h, level = 0;
        for (const std::vector<std::uint8_t>& pixels : texture.GetMipLevels())
        {
            levelWidth = levelWidth > 1 ? levelWidth / 2 : 1;
            levelHeight = levelHeight > 1 ? levelHeight / 2 : 1;
            ++level;
            if (addMipmaps)
                glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, levelWidth, levelHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             pixels.data());
            else
                glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, levelWidth, levelHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                                pixels.data());
        }
    }
    // GL's default minifying filter reads mipmaps, and a texture with only level 0 would then be
    // incomplete and sample as black.
    if (fresh)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, full ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, full ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        handle.nearest = false;
    }
    // The filter turns to mipmaps only once the levels are uploaded; for a new texture this
    // replaces the plain linear filter just set.
    if (addMipmaps)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        handle.mipmapped = true;
        handle.nearest = false;
    }
    handle.dirty = false;
    return handle.name;
}

void VGpuResources::UploadMeshBuffer(VisMeshBuffer_cl& buffer)
{
    VisGpuHandle& vertices = buffer.GetVertexGpuHandle();
    EnsureName(vertices, glGenBuffers);
    glBindBuffer(GL_ARRAY_BUFFER, vertices.name);
    if (vertices.dirty)
    {
        // glBufferData allocates anew, so a changed buffer may also have changed its size.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.GetVertices().size() * sizeof(VisMeshVertex_t)),
                     buffer.GetVertices().data(), GL_STATIC_DRAW);
        vertices.dirty = false;
    }
    VisGpuHandle& indices = buffer.GetIndexGpuHandle();
    EnsureName(indices, glGenBuffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.name);
    if (indices.dirty)
    {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(buffer.GetIndices().size() * sizeof(std::uint16_t)),
                     buffer.GetIndices().data(), GL_STATIC_DRAW);
        indices.dirty = false;
    }
}

void VGpuResources::BindMeshBuffer(VisMeshBuffer_cl& buffer)
{
    // Must come first: glVertexAttribPointer records the vertex buffer bound at the time of the
    // call.
    UploadMeshBuffer(buffer);
    const GLsizei stride = sizeof(VisMeshVertex_t);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(VisMeshVertex_t, pos)));
    glVertexAttribPointer(kTexCoordAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(VisMeshVertex_t, texCoord)));
    // Not normalised: the shader sees 0 to 255.
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(VisMeshVertex_t, color)));
}

VGpuProgram* VGpuResources::Program(VCompiledTechnique& technique)
{
    const std::size_t id = static_cast<std::size_t>(technique.GetId());
    // Ids may arrive in any order; id 5 with three slots grows the table to six, the skipped ones
    // staying null.
    if (id >= programs.size())
        programs.resize(id + 1);
    if (!programs[id])
        programs[id] = std::make_unique<VGpuProgram>();
    VGpuProgram& program = *programs[id];
    if (program.name)
        return &program;
    if (program.failed)
        return nullptr;
    const GLuint name = BuildProgram(technique);
    if (!name)
    {
        program.failed = true;
        return nullptr;
    }
    FindUniforms(program, name);
    return &program;
}

void VGpuResources::FreeName(VGpuObjectKind kind, unsigned name)
{
    if (kind == VGPU_TEXTURE)
        glDeleteTextures(1, &name);
    else if (kind == VGPU_BUFFER)
        glDeleteBuffers(1, &name);
    else if (kind == VGPU_PROGRAM)
        glDeleteProgram(name);
}
