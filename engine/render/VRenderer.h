// The scene renderer: an SDL window with an OpenGL ES context (3.0, else
// 2.0) that draws the zones' instances from the main camera each frame, and
// reads the frame back or writes it to a PNG. Offscreen (SDL's "offscreen"
// video driver, EGL on Mesa) it needs no display. One renderer at a time.
//
// Frame protocol: RenderFrame draws into the back buffer; ReadPixels and
// SaveScreenshotPNG read that frame; Present shows it (after which the back
// buffer's content is undefined).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VRenderer
{
public:
    struct Statistics
    {
        int items = 0;         // submeshes drawn in the last frame
        int drawCalls = 0;     // GL draw calls they took
        int blendedItems = 0;  // of the items, alpha-blended
        int guiQuads = 0;      // GUI quads drawn over the scene
        int guiDrawCalls = 0;  // GL draw calls they took
    };

    VRenderer();
    ~VRenderer();
    VRenderer(const VRenderer&) = delete;
    VRenderer& operator=(const VRenderer&) = delete;

    // Opens a width x height window (hidden when offscreen, which also picks
    // SDL's offscreen video driver unless video is already running) with a GL
    // context. False, with the reason in GetLastError, when no context can be
    // made; the renderer is then as before Init. version picks the GL ES
    // versions tried.
    enum class GlesVersion
    {
        Newest,  // 3.0, else 2.0
        Only2,   // 2.0 only (the path of devices without 3.0)
    };
    bool Init(int width, int height, bool offscreen, GlesVersion version = GlesVersion::Newest);
    bool IsInitialized() const;
    // Closes the context and window; scene objects keep their data and are
    // uploaded again by a later Init. Harmless when not initialised.
    void Shutdown();

    // Draws the scene, then the GUI of the GUI manager's active contexts;
    // nothing when not initialised.
    void RenderFrame();
    // Shows the frame drawn (a buffer swap).
    void Present();
    // Waits until GL has finished drawing (for timing); nothing when not initialised.
    void Finish();
    // The frame drawn as RGBA bytes, top row first; false when not initialised.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Writes the frame drawn to a PNG file; false when not initialised or
    // the file cannot be written.
    bool SaveScreenshotPNG(const char* path);

    const std::string& GetLastError() const { return lastError; }
    const Statistics& GetStatistics() const { return statistics; }

private:
    struct Context;                    // SDL window, GL context, GL resources
    std::unique_ptr<Context> context;  // null when not initialised
    std::string lastError;             // reason of the last failed Init
    Statistics statistics;             // of the last frame
};
