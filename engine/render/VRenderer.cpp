#include "engine/render/VRenderer.h"

#include "engine/render/VDrawList.h"
#include "engine/render/VGpuResources.h"
#include "engine/scene/VisCamera.h"
#include "engine/scene/VisShaderFXLibManager_cl.h"
#include "engine/scene/VisStaticMeshInstance_cl.h"
#include "engine/scene/VisWorld.h"
#include "engine/scene/VisionTextureManager.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace {

// Texture units of the default shader library's samplers.
constexpr int kTextureUnits = 4;  // diffuse, light map, dark, brightness

// The texture of each unit for a surface; empty slots sample white.
void SurfaceTextures(const VisSurface_cl& surface, VTextureObject* (&out)[kTextureUnits])
{
    VTextureObject* white = VisionTextureManager::GetPlainWhiteTexture();
    VTextureObject* wanted[kTextureUnits] = {surface.GetTexture(VTT_Diffuse), surface.GetAuxiliaryTexture(VAUX_LIGHTMAP),
                                             surface.GetAuxiliaryTexture(VAUX_DARK),
                                             surface.GetAuxiliaryTexture(VAUX_BRIGHTNESS)};
    for (int unit = 0; unit < kTextureUnits; ++unit)
        out[unit] = wanted[unit] ? wanted[unit] : white;
}

}  // namespace

struct VRenderer::Context
{
    SDL_Window* window = nullptr;   // the window drawn into
    SDL_GLContext gl = nullptr;     // its GL ES context
    bool ownsVideo = false;         // SDL video was started by Init
    std::unique_ptr<VGpuResources> gpu;  // GL copies of the scene
    VDrawList drawList;             // reused every frame
    unsigned frame = 0;             // frames drawn

    // GL state of the frame, to skip redundant calls.
    VGpuProgram* program = nullptr;
    VisMeshBuffer_cl* buffer = nullptr;
    VTextureObject* textures[kTextureUnits] = {};
    bool mirrored = false;

    ~Context()
    {
        if (gl)
        {
            gpu.reset();
            VisGpuHandle::EndGeneration();
            SDL_GL_DeleteContext(gl);
        }
        if (window)
            SDL_DestroyWindow(window);
        if (ownsVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void BindTextures(const VisSurface_cl& surface)
    {
        VTextureObject* wanted[kTextureUnits];
        SurfaceTextures(surface, wanted);
        for (int unit = 0; unit < kTextureUnits; ++unit)
        {
            if (wanted[unit] == textures[unit] && wanted[unit]->GetGpuHandle().IsCurrent())
                continue;
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, gpu->Texture(*wanted[unit]));
            textures[unit] = wanted[unit];
        }
    }
};

VRenderer::VRenderer() = default;
VRenderer::~VRenderer() { Shutdown(); }

bool VRenderer::IsInitialized() const { return context != nullptr; }

bool VRenderer::Init(int width, int height, bool offscreen)
{
    Shutdown();
    auto made = std::make_unique<Context>();
    if (!SDL_WasInit(SDL_INIT_VIDEO))
    {
        if (offscreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            lastError = std::string("SDL video does not start: ") + SDL_GetError();
            return false;
        }
        made->ownsVideo = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    made->window = SDL_CreateWindow("Railux 2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!made->window)
    {
        lastError = std::string("No window: ") + SDL_GetError();
        return false;
    }
    bool gles3 = false;
    for (int major : {3, 2})
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        made->gl = SDL_GL_CreateContext(made->window);
        if (made->gl)
        {
            gles3 = major == 3;
            break;
        }
    }
    if (!made->gl)
    {
        lastError = std::string("No GL ES context: ") + SDL_GetError();
        return false;
    }
    VisGpuHandle::BeginGeneration(&VGpuResources::FreeName);
    made->gpu = std::make_unique<VGpuResources>(gles3);
    context = std::move(made);
    lastError.clear();
    return true;
}

void VRenderer::Shutdown() { context.reset(); }

void VRenderer::RenderFrame()
{
    statistics = {};
    if (!context)
        return;
    Context& c = *context;
    ++c.frame;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(c.window, &width, &height);
    VisRenderContext_cl* renderContext = VisRenderContext_cl::GetMainRenderContext();
    renderContext->SetViewport(width, height);
    glViewport(0, 0, width, height);
    const hkvVec4& clear = Vision::GetClearColor();
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const VisContextCamera_cl* camera = Vision::GetMainCamera();
    const hkvMat4 viewProjection = renderContext->GetProjectionMatrix().multiply(camera->GetViewMatrix());
    const hkvVec3 eye = camera->GetPosition();
    c.drawList.Build(eye, viewProjection);

    const VFogParameters& fog = Vision::GetFogParameters();
    const float fogRange[2] = {fog.startDistance,
                               fog.enabled ? 1.0f / std::max(fog.endDistance - fog.startDistance, 1e-3f) : 0.0f};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (unsigned attribute : {VGpuResources::kPositionAttribute, VGpuResources::kTexCoordAttribute,
                               VGpuResources::kColorAttribute})
        glEnableVertexAttribArray(attribute);
    c.program = nullptr;
    c.buffer = nullptr;
    std::fill(std::begin(c.textures), std::end(c.textures), nullptr);
    c.mirrored = false;

    const std::vector<VDrawItem>& items = c.drawList.GetItems();
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const VDrawItem& item = items[i];
        if (i == c.drawList.GetFirstBlendedItem())
        {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        }
        VGpuProgram* program = c.gpu->Program(*item.technique);
        if (!program)
            continue;
        if (program != c.program)
        {
            glUseProgram(program->name);
            c.program = program;
            if (program->frameStamp != c.frame)
            {
                glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, &viewProjection.m_Column[0][0]);
                glUniform3f(program->eye, eye.x, eye.y, eye.z);
                glUniform3f(program->fogColor, fog.color.x, fog.color.y, fog.color.z);
                glUniform2f(program->fogRange, fogRange[0], fogRange[1]);
                program->frameStamp = c.frame;
            }
        }
        if (item.buffer != c.buffer)
        {
            c.gpu->BindMeshBuffer(*item.buffer);
            c.buffer = item.buffer;
        }
        c.BindTextures(*item.surface);
        if (item.instance->IsMirrored() != c.mirrored)
        {
            // A mirroring transform reverses the winding of every triangle.
            c.mirrored = item.instance->IsMirrored();
            glFrontFace(c.mirrored ? GL_CW : GL_CCW);
        }
        glUniformMatrix4fv(program->model, 1, GL_FALSE, &item.instance->GetTransform().m_Column[0][0]);
        glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(item.firstIndex) * 2));
        ++statistics.drawCalls;
        if (i >= c.drawList.GetFirstBlendedItem())
            ++statistics.blendedDraws;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

void VRenderer::Present()
{
    if (context)
        SDL_GL_SwapWindow(context->window);
}

bool VRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    if (!context)
        return false;
    SDL_GL_GetDrawableSize(context->window, &width, &height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's first row is the bottom one.
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y)
    {
        std::uint8_t* top = &rgba[static_cast<std::size_t>(y) * row];
        std::uint8_t* bottom = &rgba[static_cast<std::size_t>(height - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return true;
}

bool VRenderer::SaveScreenshotPNG(const char* path)
{
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!path || !ReadPixels(rgba, width, height))
        return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    const bool saved = IMG_SavePNG(surface, path) == 0;
    SDL_FreeSurface(surface);
    return saved;
}
