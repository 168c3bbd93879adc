// The colour animators: set, fade, blink, and the write into the control.
#include "GuiTestSupport.h"
#include "support/WorldReset.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VImageControl.h"
#include "engine/gui/VTextLabel.h"
#include "ui/CGUIBase.h"

#include <gtest/gtest.h>

using namespace guitest;

namespace {

const VColorRef kRed(255, 0, 0, 255);
const VColorRef kWhite(255, 255, 255, 255);
// Halfway between kWhite and kRed as the blink shows it: 255 + 0.5 x (0 - 255) = 127.5, cut to
// 127, not rounded to 128.
const VColorRef kPink(255, 127, 127, 255);

// Compares channel by channel, so that a failure names the channel; the checks are not fatal, and
// in the step loops the trace tells which step failed.
void ExpectColor(VColorRef got, VColorRef expected)
{
    EXPECT_EQ(got.r, expected.r);
    EXPECT_EQ(got.g, expected.g);
    EXPECT_EQ(got.b, expected.b);
    EXPECT_EQ(got.a, expected.a);
}

// Alpha starts at 0 as well, so an animator that was never given a colour stands for a fully
// transparent one. With no control set, the tests below read the result from color alone.
TEST(Animators, StartAtZero)
{
    CGUISprite sprite;
    ExpectColor(sprite.color, VColorRef(0, 0, 0, 0));
    ExpectColor(sprite.target, VColorRef(0, 0, 0, 0));
    EXPECT_FALSE(sprite.active);
    EXPECT_EQ(sprite.control, nullptr);
}

// Each 0.1 s is a fifth of the 0.5 s fade, so after the first step green is 0.2 x 230 = 46 and
// blue 0.2 x 20 = 4. The update that reaches the duration shows the target and clears active at
// once, unlike a blink, which stays active at its exact end.
TEST(Animators, AFadeTruncatesEachChannelInSinglePrecision)
{
    CGUIText text;
    text.SetColor(kRed);
    text.FadeTo(VColorRef(100, 230, 20, 255), 0.5f);
    struct Step
    {
        VColorRef color;  // after another 0.1 s
        bool active;
    } steps[] = {
        // Red: 255 + 0.2 x (100 - 255) = 224 in single precision (223.9999995 in double).
        {{224, 46, 4, 255}, true},
        {{193, 92, 8, 255}, true},
        {{162, 138, 12, 255}, true},
        {{131, 184, 16, 255}, true},
        {{100, 230, 20, 255}, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(&step - steps);
        text.Update(0.1f);
        ExpectColor(text.color, step.color);
        EXPECT_EQ(text.active, step.active);
    }
}

// Neither the fade nor the update takes any time, yet the target must show: a duration of 0 counts
// as already over.
TEST(Animators, AFadeOfNoTimeShowsItsTargetAtTheNextUpdate)
{
    CGUISprite sprite;
    sprite.SetColor(kWhite);
    sprite.FadeTo(kRed, 0.0f);
    sprite.Update(0.0f);
    ExpectColor(sprite.color, kRed);
    EXPECT_FALSE(sprite.active);
}

// The duration covers one direction only: 0.5 s up to red and 0.5 s back, 1 s in all. Steps of
// 0.25 s are exact in binary, so the peak and the end are hit without rounding. At exactly 1.0 s
// the blink is back at white but still active; the next update ends it.
TEST(Animators, ABlinkRisesToItsColourAndFallsBack)
{
    CGUISprite sprite;
    sprite.SetColor(kWhite);
    sprite.Blink(kRed, 0.5f);
    struct Step
    {
        VColorRef color;
        bool active;
    } steps[] = {
        {kPink, true},   // 0.25 s
        {kRed, true},    // 0.5 s
        {kPink, true},   // 0.75 s
        {kWhite, true},  // 1.0 s
        {kWhite, false}, // past 1.0 s
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(&step - steps);
        sprite.Update(0.25f);
        ExpectColor(sprite.color, step.color);
        EXPECT_EQ(sprite.active, step.active);
    }
}

// The target here is the resting white from SetColor, not the red passed to Blink: a blink leaves
// target alone and only passes through its colour.
TEST(Animators, ABlinkOfNoTimeShowsTheTargetAndEnds)
{
    CGUISprite sprite;
    sprite.SetColor(kWhite);
    sprite.Blink(kRed, 0.0f);
    sprite.Update(0.1f);
    ExpectColor(sprite.color, kWhite);
    EXPECT_FALSE(sprite.active);
}

TEST(Animators, FadingToTheTargetLeavesABlinkRunning)
{
    CGUISprite sprite;
    sprite.SetColor(kWhite);
    sprite.Blink(kRed, 0.5f);
    sprite.Update(0.25f);
    // White is already the target, since the blink did not change it, so this call starts nothing.
    // The next 0.25 s therefore reaches the red peak at 0.5 s; a fade from white to white would
    // have shown white.
    sprite.FadeTo(kWhite, 1.0f);
    EXPECT_TRUE(sprite.blinking);
    sprite.Update(0.25f);
    ExpectColor(sprite.color, kRed);
}

TEST(Animators, AnInactiveAnimatorShowsItsTarget)
{
    CGUIText text;
    text.SetColor(kRed);
    // Even a step of 0 s copies the target into color; SetColor alone does not have to show until
    // an update has run.
    text.Update(0.0f);
    ExpectColor(text.color, kRed);
    text.SetColor(kWhite);
    text.Update(1.0f);
    ExpectColor(text.color, kWhite);
}

TEST(Animators, ANewFadeStartsFromThePreviousTarget)
{
    CGUISprite sprite;
    sprite.SetColor(VColorRef(0, 0, 0, 255));
    sprite.FadeTo(VColorRef(200, 200, 200, 255), 1.0f);
    sprite.Update(0.5f);
    ExpectColor(sprite.color, VColorRef(100, 100, 100, 255));
    // The second fade begins at 200, the target of the first, and not at the 100 on show, so the
    // colour jumps when a fade is interrupted. The update of 0 s makes that starting value
    // visible.
    sprite.FadeTo(VColorRef(0, 0, 0, 255), 1.0f);
    sprite.Update(0.0f);
    ExpectColor(sprite.color, VColorRef(200, 200, 200, 255));
}

TEST(Animators, ResetStopsButKeepsTheColours)
{
    CGUISprite sprite;
    sprite.SetColor(kWhite);
    sprite.FadeTo(kRed, 1.0f);
    sprite.Update(0.5f);
    // Halfway from white to red, so it differs from the target and the checks below can tell the
    // two apart after the reset.
    const VColorRef shown = sprite.color;
    sprite.Reset();
    EXPECT_FALSE(sprite.active);
    EXPECT_EQ(sprite.elapsed, 0.0f);
    EXPECT_EQ(sprite.duration, 0.0f);
    ExpectColor(sprite.color, shown);
    ExpectColor(sprite.target, kRed);
}

TEST(Animators, UpdatesWriteIntoTheFourStatesOfTheirControl)
{
    // Declared first so that it is destroyed last, after the context and the files.
    FreshWorld world;
    GuiFiles files;
    TestContext context;
    files.Write("GUI\\Anim.xml",
                DialogXml("VDialog",
                          "<control class=\"VImageControl\" ID=\"ANIM_IMAGE\" color=\"1,2,3\"/>"
                          "<control class=\"VTextLabel\" ID=\"ANIM_TEXT\" textcolor=\"4,5,6\"/>"));
    VDialog* dialog = context->ShowDialog("GUI\\Anim.xml");
    ASSERT_NE(dialog, nullptr);
    auto* image = static_cast<VImageControl*>(dialog->Items().FindItemById(VGUIManager::GetID("ANIM_IMAGE")));
    auto* label = static_cast<VTextLabel*>(dialog->Items().FindItemById(VGUIManager::GetID("ANIM_TEXT")));
    CGUISprite sprite;
    CGUIText text;
    sprite.control = image;
    text.control = label;
    // Seeds the animator with the colour from the file. Without this the first update would write
    // the initial 0,0,0,0 over what the dialog loaded.
    sprite.SetColor(image->GetImageStates().GetState(VWS_NORMAL).color);
    text.SetColor(label->GetTextStates().GetState(VWS_NORMAL).color);
    sprite.Update(0.1f);
    text.Update(0.1f);
    // Each window state holds its own colour, so all of them are checked: a write into VWS_NORMAL
    // alone would let the old colour return when the state changes.
    for (int s = 0; s < VWS_STATE_COUNT; ++s)
    {
        ExpectColor(image->GetImageStates().GetState(static_cast<VWindowState>(s)).color, VColorRef(1, 2, 3));
        ExpectColor(label->GetTextStates().GetState(static_cast<VWindowState>(s)).color, VColorRef(4, 5, 6));
    }
    sprite.SetColor(kRed);
    text.SetColor(kPink);
    sprite.Update(0.1f);
    text.Update(0.1f);
    for (int s = 0; s < VWS_STATE_COUNT; ++s)
    {
        ExpectColor(image->GetImageStates().GetState(static_cast<VWindowState>(s)).color, kRed);
        ExpectColor(label->GetTextStates().GetState(static_cast<VWindowState>(s)).color, kPink);
    }
}

}  // namespace
