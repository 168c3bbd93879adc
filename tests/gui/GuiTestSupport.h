// Helpers of the GUI tests: GUI files written into a temporary folder that
// the file system searches first, a context of its own with its own touch
// device, and tiny images.
#pragma once

#include "engine/gui/VGUIContext.h"
#include "engine/input/IVMultiTouchInput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace guitest {

// A temporary root ":guitest" searched before the others; removed with its
// files on destruction.
class GuiFiles
{
public:
    GuiFiles();
    ~GuiFiles();
    GuiFiles(const GuiFiles&) = delete;
    GuiFiles& operator=(const GuiFiles&) = delete;

    // Writes path ('\' or '/' separated, relative to the root).
    void Write(const std::string& path, const std::string& content);
    void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    const std::string& GetFolder() const { return folder; }

private:
    std::string folder;
};

// An uncompressed 24-bit BMP of one colour.
std::vector<std::uint8_t> SolidBmp(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// A dialog file: <dialog class=...> around the given controls.
std::string DialogXml(const std::string& dialogClass, const std::string& controls);

// An active context on the global manager fed by its own touch device;
// deleted (with its dialogs) on destruction.
class TestContext
{
public:
    TestContext();
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;

    IVGUIContext& operator*() { return *context; }
    IVGUIContext* operator->() { return context.get(); }
    IVMultiTouchInput& Touch() { return touch; }

    // One frame of this context.
    void Frame(float dt = 1.0f / 60.0f) { context->Tick(dt); }
    // A press at (x, y), one frame, a release, one frame.
    void Tap(float x, float y);

private:
    IVMultiTouchInput touch;
    std::unique_ptr<VGUIMainContext> context;  // destroyed before the device it reads
};

}  // namespace guitest
