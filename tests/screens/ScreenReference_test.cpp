// The comparison of screens with their references: the reduction by
// averaging, the PNG files, and a tolerance that lets the same screen drawn
// again pass and a caption moved by 10 px fail.
#include "ScreenGame.h"
#include "ScreenReference.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VPushButton.h"
#include "ui/DialogControls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An RGBA frame of one grey level per pixel, given row by row.
std::vector<std::uint8_t> GreyFrame(const std::vector<int>& levels)
{
    std::vector<std::uint8_t> rgba;
    for (int level : levels)
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level),
                                 static_cast<std::uint8_t>(level), 255});
    return rgba;
}

TEST(ScreenReference, ReductionAveragesTheAreaEachPixelCovers)
{
    struct SCase
    {
        const char* what;
        std::vector<int> frame;
        int frameWidth, frameHeight, width, height;
        std::vector<int> expected;  // red of each reduced pixel, worked by hand
    } cases[] = {
        {"whole pixels: 2 x 2 blocks", {0, 40, 100, 100, 80, 120, 100, 100}, 4, 2, 2, 1, {60, 100}},
        {"a third of a pixel each way: (0 + 90 / 2) / 1.5 and (90 / 2 + 180) / 1.5", {0, 90, 180}, 3, 1, 2, 1,
         {30, 150}},
        {"rows as columns", {0, 90, 180}, 1, 3, 1, 2, {30, 150}},
        {"the same size keeps the frame", {7, 200}, 2, 1, 2, 1, {7, 200}},
    };
    for (const SCase& c : cases)
    {
        // Names the failing case in the output, since the cases share the checks below.
        SCOPED_TRACE(c.what);
        const SScreenImage image = ReduceFrame(GreyFrame(c.frame), c.frameWidth, c.frameHeight, c.width, c.height);
        // An empty image, which ReduceFrame gives when it refuses a frame, has width 0 and ends
        // the test here, before the loop indexes its bytes.
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        // The frame is grey, so one channel stands for the pixel; i * 3 is the red byte of pixel
        // i.
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(image.rgb[i * 3], c.expected[i]) << "pixel " << i;
    }
    EXPECT_TRUE(ReduceFrame(GreyFrame({1, 2}), 2, 1, 3, 1).rgb.empty()) << "a frame smaller than the result";
}

TEST(ScreenReference, PngFilesReadBackUnchanged)
{
    SScreenImage image;
    // A row is 37 x 3 = 111 bytes, not a multiple of 4, so row padding left in the data would show
    // up as a difference.
    image.width = 37;
    image.height = 5;
    // The cast wraps modulo 256: the first pixel is 0, 151, 46 and the second starts at 204.
    // Neighbouring channels and pixels differ, so swapped channels or shifted bytes can't go
    // unnoticed.
    for (int i = 0; i < image.width * image.height * 3; ++i)
        image.rgb.push_back(static_cast<std::uint8_t>(i * 151 + (i / 3) * 7));
    const std::string path = testing::TempDir() + "screen_reference_roundtrip.png";
    ASSERT_TRUE(WriteScreenPng(path, image));
    SScreenImage read;
    ASSERT_TRUE(ReadScreenPng(path, read));
    EXPECT_EQ(read.width, image.width);
    EXPECT_EQ(read.height, image.height);
    EXPECT_EQ(read.rgb, image.rgb);
    // With the file gone, the same path covers the missing file; read still holds the picture from
    // the first call at that point.
    std::remove(path.c_str());
    EXPECT_FALSE(ReadScreenPng(path, read));
}

TEST(ScreenReference, SmallDifferencesSpreadOverTheScreenPass)
{
    SScreenImage reference;
    reference.width = kReducedWidth;
    reference.height = kReducedHeight;
    reference.rgb.assign(static_cast<std::size_t>(kReducedWidth) * kReducedHeight * 3, 128);
    SScreenImage noisy = reference;
    // i * 7 % 17 runs through 0 to 16, so the values stay within 120 to 136; the first three are
    // 120, 127 and 134.
    for (std::size_t i = 0; i < noisy.rgb.size(); ++i)
        noisy.rgb[i] = static_cast<std::uint8_t>(128 + static_cast<int>(i * 7 % 17) - 8);  // up to 8 levels off
    EXPECT_TRUE(CompareScreens(noisy, reference).Acceptable());
    SScreenImage spotted = reference;
    // Only red drops, from 128 to 0. A step of 2000 pixels is 4 rows and 80 columns, so no two
    // spots touch; 20 of 129600 pixels change.
    for (int i = 0; i < 20; ++i)  // a few scattered pixels far off
        spotted.rgb[static_cast<std::size_t>(i) * 2000 * 3] = 0;
    EXPECT_TRUE(CompareScreens(spotted, reference).Acceptable());
    SScreenImage smaller = reference;
    smaller.height -= 1;
    // Drops the last row's bytes so that rgb still matches width x height x 3. The remaining
    // pixels equal the reference, so the size alone must cause the failure.
    smaller.rgb.resize(smaller.rgb.size() - kReducedWidth * 3);
    EXPECT_FALSE(CompareScreens(smaller, reference).Acceptable());
}

// The main menu drawn by the engine at 1920 x 1080.
class MovedCaptionTest : public testing::Test, protected ScreenGame
{
protected:
    void SetUp() override
    {
        // An empty string means the game is ready; any other text is the reason shown for
        // skipping.
        const std::string skip = PrepareGame("railux-reference", 1920, 1080);
        if (!skip.empty())
            GTEST_SKIP() << skip;
        ASSERT_TRUE(OpenMenu(1920, 1080, 0));
    }
    // googletest calls this even after SetUp has skipped or failed, so CloseGame also runs after a
    // start that was not completed.
    void TearDown() override { CloseGame(); }
    // Renders the current state of the menu anew on each call, so a caption changed between two
    // calls shows in the second picture.
    SScreenImage Draw()
    {
        std::vector<std::uint8_t> frame;
        int w = 0, h = 0;
        EXPECT_TRUE(DrawFrame(frame, w, h));
        return ReduceFrame(frame, w, h, kReducedWidth, kReducedHeight);
    }
    // Returns a reference into the live button, so changing the offset moves the caption in the
    // next Draw. The cast is unchecked: idName must name a push button of the top dialog.
    static VTextState& Caption(const char* idName)
    {
        VWindowBase* button = FindControl(*TopDialog(), idName);
        EXPECT_NE(button, nullptr) << idName;
        return static_cast<VPushButton*>(button)->GetTextStates().GetState(VWS_NORMAL);
    }
};

TEST_F(MovedCaptionTest, TheSameScreenPassesAndACaptionMovedBy10PixelsFails)
{
    const SScreenImage reference = Draw();
    const SScreenDifference again = CompareScreens(Draw(), reference);
    // Zero differences here mean that those counted below come from the moved caption, not from
    // drawing twice.
    EXPECT_EQ(again.differing, 0) << "the same frame drawn twice";
    EXPECT_TRUE(again.Acceptable());
    struct SMove
    {
        const char* button;
        float dx, dy;  // px on the 1920 x 1080 screen
    } moves[] = {{"MAIN_BUTTON_START", 10, 0}, {"MAIN_BUTTON_EXIT", 0, 10}, {"MAIN_BUTTON_OPTION", -10, 0}};
    for (const SMove& move : moves)
    {
        SCOPED_TRACE(move.button);
        VTextState& caption = Caption(move.button);
        // Reduction divides by 4 each way, so 10 px become 2.5 reduced pixels.
        caption.offset.x += move.dx;
        caption.offset.y += move.dy;
        const SScreenDifference moved = CompareScreens(Draw(), reference);
        std::printf("%s moved by (%g, %g): %d reduced pixels differ\n", move.button, move.dx, move.dy, moved.differing);
        EXPECT_FALSE(moved.Acceptable());
        // Puts the caption back, so that each case differs from the shared reference by its own
        // move only.
        caption.offset.x -= move.dx;
        caption.offset.y -= move.dy;
    }
}

}  // namespace
