/*
 * Owns the window, the GL ES context and everything drawn with them, from Init to Shutdown. Init
 * builds a complete Context and stores it only on success, so a non-null context means a working
 * renderer, and the frame methods do nothing without one. RenderFrame draws the scene and then the
 * GUI into the back buffer, Present shows it, and the two read-back methods fetch its pixels,
 * turning GL's bottom-first rows around. While a renderer lives, a global pointer lets the
 * engine's world upload reach its GL resources.
 */
#include "engine/render/VRenderer.h"

#include "engine/render/VFrameDrawer.h"
#include "engine/render/VGpuResources.h"
#include "engine/render/VGUIDrawer.h"
#include "engine/render/VPngWriter.h"
#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUIManager.h"
#include "engine/scene/VisWorldUpload.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstring>

namespace {

// The live renderer's GL copies; one renderer at a time.
VGpuResources* g_liveResources = nullptr;

// A plain function without arguments, as the uploader hook takes it, so the renderer is found
// through the global.
void UploadToLiveRenderer()
{
    if (g_liveResources)
        g_liveResources->UploadWorld();
}

// The frame drawn, rows packed, as GL keeps it: bottom row first.
void ReadFrameBottomFirst(std::uint8_t* rgba, int width, int height)
{
    // Rows then follow each other without gaps. An alignment of 8 left set elsewhere would pad a 3
    // pixel row from 12 to 16 bytes and overrun the caller's buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

}  // namespace

struct VRenderer::Context
{
    SDL_Window* window = nullptr;           // the window drawn into
    SDL_GLContext gl = nullptr;             // its GL ES context
    bool ownsVideo = false;                 // SDL video was started by Init
    std::unique_ptr<VGpuResources> gpu;     // GL copies of the scene
    std::unique_ptr<VFrameDrawer> drawer;   // draws the frames
    std::unique_ptr<VGUIDrawer> gui;        // draws the GUI over them
    VGUIDrawList guiList;                   // the frame's GUI, reused

    // The order matters. The drawers hold references to gpu and go before it; the upload hook is
    // cleared before its target dies; all GL objects are released while the context exists. Left
    // to the members' own destruction, they would go after SDL_GL_DeleteContext. Also cleans up
    // after an Init that stopped halfway, hence the checks.
    ~Context()
    {
        if (gl)
        {
            gui.reset();
            Vision::SetWorldUploader(nullptr);
            g_liveResources = nullptr;
            drawer.reset();
            gpu.reset();
            VisGpuHandle::EndGeneration();
            SDL_GL_DeleteContext(gl);
        }
        if (window)
            SDL_DestroyWindow(window);
        if (ownsVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

VRenderer::VRenderer() = default;
VRenderer::~VRenderer() { Shutdown(); }

bool VRenderer::IsInitialized() const { return context != nullptr; }

// Any earlier renderer is shut down first, even if this call then fails. Each early return
// destroys made, which undoes the steps taken so far, and leaves the reason in lastError.
bool VRenderer::Init(int width, int height, bool offscreen, GlesVersion version)
{
    Shutdown();
    auto made = std::make_unique<Context>();
    // If SDL video already runs, its driver stays as it is, whatever offscreen asks, and ownsVideo
    // stays false so that Shutdown leaves it running.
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
    // Set before the window is created, because SDL chooses the window's pixel format from these
    // attributes.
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
    // Tries GLES 3.0 first and falls back to 2.0; with Only2 the first is skipped. If both fail,
    // the error reported is that of the last attempt.
    for (int major : {3, 2})
    {
        if (major == 3 && version == GlesVersion::Only2)
            continue;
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
    // Must precede the first GL name, since EnsureName stamps names with the current generation.
    VisGpuHandle::BeginGeneration(&VGpuResources::FreeName);
    made->gpu = std::make_unique<VGpuResources>(gles3);
    made->drawer = std::make_unique<VFrameDrawer>(*made->gpu, gles3);
    made->gui = std::make_unique<VGUIDrawer>(*made->gpu);
    g_liveResources = made->gpu.get();
    Vision::SetWorldUploader(&UploadToLiveRenderer);
    context = std::move(made);
    lastError.clear();
    return true;
}

void VRenderer::Shutdown() { context.reset(); }

void VRenderer::RenderFrame()
{
    // Cleared first, so without a context the statistics read zero instead of showing the previous
    // frame.
    statistics = {};
    if (!context)
        return;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(context->window, &width, &height);
    const VFrameDrawer::Counts counts = context->drawer->Draw(width, height);
    statistics.items = counts.items;
    statistics.drawCalls = counts.drawCalls;
    statistics.blendedItems = counts.blendedItems;

    // The GUI lies over the scene, in the GUI manager's screen pixels.
    VGUIManager& manager = VGUIManager::GlobalManager();
    // The list is restarted with the GUI's own screen size, which may differ from the drawable's;
    // Draw receives both.
    context->guiList.Begin(manager.GetScreenWidth(), manager.GetScreenHeight());
    manager.Paint(context->guiList);
    const VGUIDrawer::Counts gui = context->gui->Draw(context->guiList, width, height);
    statistics.guiQuads = gui.quads;
    statistics.guiDrawCalls = gui.drawCalls;
}

void VRenderer::Present()
{
    if (context)
        SDL_GL_SwapWindow(context->window);
}

// Blocks until GL has carried out all commands issued so far, which makes it useful for timing a
// frame.
void VRenderer::Finish()
{
    if (context)
        glFinish();
}

// Call it after RenderFrame and before Present, as the back buffer's contents are undefined after
// a swap. The vector is resized to width * height * 4 bytes.
bool VRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    if (!context)
        return false;
    SDL_GL_GetDrawableSize(context->window, &width, &height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    ReadFrameBottomFirst(rgba.data(), width, height);
    // GL's first row is the bottom one.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 change places, then 1 and 3, and
    // row 2 stays.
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
    if (!path || !context)
        return false;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(context->window, &width, &height);
    if (width <= 0 || height <= 0)
        return false;
    // Read as GL keeps the frame, bottom row first, into memory that is not
    // zeroed first; the writer takes the rows in the PNG's order from there.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::unique_ptr<std::uint8_t[]> rgba(new std::uint8_t[row * static_cast<std::size_t>(height)]);
    ReadFrameBottomFirst(rgba.get(), width, height);
    // Starts at the last row in memory and steps backwards: for a height of 1080 the writer reads
    // row 1079 first and row 0 last.
    const std::uint8_t* top = rgba.get() + static_cast<std::size_t>(height - 1) * row;
    return WritePngRGBARows(path, top, -static_cast<std::ptrdiff_t>(row), width, height);
}
