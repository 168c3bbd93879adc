// Font files as a GUI font opens them: one that is no font is reported once
// and draws nothing, at any size; a real one draws the same text the same
// way through every font object on it.
#include "engine/gui/VGUIFont.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The key stores the font's address, so the font has to outlive it.
VGUITextKey Key(const VGUIFont& font, int pixelSize)
{
    VGUITextKey key;
    key.text = "Railux";
    key.font = &font;
    key.pixelSize = pixelSize;
    return key;
}

TEST(FontFiles, AFileThatIsNoFontIsReportedOnceAndDrawsNothing)
{
    // The process id keeps test processes running side by side out of each other's folder. A
    // folder left over under the same name makes mkdir fail and ends the test.
    const std::string folder = testing::TempDir() + "font_files_" + std::to_string(getpid());
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    std::ofstream(folder + "/empty.ttf").flush();
    std::ofstream(folder + "/garbage.ttf") << "this is no font, only bytes that no reader takes for one";
    std::ofstream(folder + "/truncated.ttc") << "ttcf";
    // Nothing was written for "missing", and the last entry passes a path that exists but is a
    // folder.
    const struct { const char* what; std::string file; } cases[] = {
        {"missing", folder + "/missing.ttf"},
        {"empty", folder + "/empty.ttf"},
        {"no font", folder + "/garbage.ttf"},
        {"a collection's header alone", folder + "/truncated.ttc"},
        {"a folder", folder},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        // Built before the capture starts, so the report checked below has to come from Rasterize.
        const VGUIFont font("bad", entry.file, 0, 20);
        testing::internal::CaptureStderr();
        // Neither a second size nor the return to the first may bring another report.
        for (int size : {20, 30, 20})
        {
            VGUITextImage image;
            font.Rasterize(Key(font, size), image);
            EXPECT_FALSE(image.HasPixels());
        }
        const std::string report = testing::internal::GetCapturedStderr();
        const std::string expected = "GUI font 'bad': the font file '" + entry.file + "' (face 0) cannot be opened";
        // rfind from position 0 matches only at the start, which leaves the end of the message
        // open.
        EXPECT_EQ(report.rfind(expected, 0), 0u) << report;
        // The first newline is also the last character, so there is exactly one line. An empty
        // report would slip through here, as npos equals size() - 1 for size 0, but fails the
        // check above.
        EXPECT_EQ(report.find('\n'), report.size() - 1) << report;
    }
    // rmdir removes only empty folders, so the files go first.
    for (const char* name : {"/empty.ttf", "/garbage.ttf", "/truncated.ttc"})
        std::remove((folder + name).c_str());
    rmdir(folder.c_str());
}

TEST(FontFiles, FontsOnOneFileDrawATextAlike)
{
    const std::string& file = VGUIFont::GetDefaultFontFile();
    if (file.empty())
        GTEST_SKIP() << "Noto Sans CJK is not installed";
    const VGUIFont first("first", file, VGUIFont::kDefaultFaceIndex, 30);
    const VGUIFont second("second", file, VGUIFont::kDefaultFaceIndex, 30);
    for (int size : {30, 45})
    {
        SCOPED_TRACE(size);
        VGUITextImage a, b;
        first.Rasterize(Key(first, size), a);
        second.Rasterize(Key(second, size), b);
        // Two empty images would compare equal, so the text must really have been drawn.
        ASSERT_TRUE(a.HasPixels());
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.pixels, b.pixels);
    }
}

}  // namespace
