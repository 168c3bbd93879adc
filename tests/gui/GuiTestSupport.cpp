/*
 * Gives GUI tests throwaway files, generated bitmaps and dialogs, and simulated taps. Files go to
 * a temporary folder mounted as a search root, which is mounted anew after each write so that the
 * engine sees them. The image and dialog builders only return content, which a test then passes to
 * the file writer. A separate context reads its own touch device, and a tap drives both through
 * two frames.
 */
#include "GuiTestSupport.h"

#include "engine/file/VFileAccessManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace guitest {

namespace {
const char kRoot[] = "guitest";
const char kSearchPath[] = ":guitest";

// Low byte first, whatever the host's byte order: 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
}  // namespace

GuiFiles::GuiFiles()
{
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/railux-guitest-XXXXXX";
    folder = mkdtemp(pattern);
    EXPECT_TRUE(Vision::File.AddFileSystem(kRoot, folder.c_str()));
    EXPECT_TRUE(Vision::File.AddSearchPath(kSearchPath));
}

GuiFiles::~GuiFiles()
{
    // Undone in reverse order: the search path goes before the root it names, and the files last.
    // The error code keeps remove_all from throwing out of a destructor.
    Vision::File.RemoveSearchPath(kSearchPath);
    Vision::File.RemoveFileSystem(kRoot);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void GuiFiles::Write(const std::string& path, const std::string& content)
{
    WriteBytes(path, std::vector<std::uint8_t>(content.begin(), content.end()));
}

void GuiFiles::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::string native = folder + "/" + path;
    // On a POSIX system a backslash is an ordinary character, so "GUI\Plain.xml" would otherwise
    // become one oddly named file instead of a file in GUI.
    for (char& c : native)
        if (c == '\\')
            c = '/';
    std::filesystem::create_directories(std::filesystem::path(native).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the folder is mounted again. An existing file is replaced.
    std::ofstream(native, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
    // A mounted folder keeps the listing it read; mounting again shows the new file.
    Vision::File.AddFileSystem(kRoot, folder.c_str());
}

std::vector<std::uint8_t> SolidBmp(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // Width 3 gives 9 bytes, rounded up to 12; at height 2 that makes 24 pixel bytes and a file of
    // 78.
    const unsigned row = static_cast<unsigned>(width * 3 + 3) & ~3u;  // rows padded to 4 bytes
    const unsigned pixels = row * static_cast<unsigned>(height);
    std::vector<std::uint8_t> out = {'B', 'M'};
    Put32(out, 54 + pixels);  // file size
    Put32(out, 0);            // reserved
    Put32(out, 54);           // pixel offset
    Put32(out, 40);           // info header size
    Put32(out, static_cast<unsigned>(width));
    Put32(out, static_cast<unsigned>(height));
    Put16(out, 1);            // planes
    Put16(out, 24);           // bits per pixel
    Put32(out, 0);            // no compression
    Put32(out, pixels);
    Put32(out, 2835);         // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            out.insert(out.end(), {b, g, r});
        // Fills the row with zeros up to its padded length: 3 bytes for width 3, none for width
        // 16.
        out.resize(out.size() + row - static_cast<unsigned>(width) * 3, 0);
    }
    return out;
}

std::string DialogXml(const std::string& dialogClass, const std::string& controls)
{
    return "<dialog class=\"" + dialogClass + "\">\n" + controls + "</dialog>\n";
}

TestContext::TestContext() : context(std::make_unique<VGUIMainContext>(nullptr))
{
    // Without this the context would read the engine's shared touch device.
    context->SetTouchInput(&touch);
    context->SetActivate(true);
}

void TestContext::Tap(float x, float y)
{
    // Press and release each get a frame, so the context sees the finger down in one tick and up
    // in the next. Slot 0 ends free for another tap.
    touch.Press(0, x, y);
    Frame();
    touch.Release(0);
    Frame();
}

}  // namespace guitest
