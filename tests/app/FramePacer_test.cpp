// Frames held to the display's refresh when swaps do not wait for it, on a
// clock the test moves by hand: each frame takes `render` seconds, then the
// pacer's wait is slept exactly.
#include "engine/app/VFramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr double kPeriod = 1.0 / 60.0;  // s, a 60 Hz display

// Runs frames rendering for the given times each, starting at 0; returns
// the wait after each frame.
std::vector<double> RunFrames(VFramePacer& pacer, const std::vector<double>& renders, double& now)
{
    std::vector<double> waits;
    for (double render : renders)
    {
        now += render;
        const double wait = pacer.FramePresented(now);
        waits.push_back(wait);
        now += wait;
    }
    return waits;
}

TEST(FramePacer, WithoutVsyncFramesBeginOneRefreshApart)
{
    VFramePacer pacer(kPeriod, false);
    EXPECT_TRUE(pacer.IsPacing());
    double now = 0.0;
    const std::vector<double> waits = RunFrames(pacer, std::vector<double>(120, 0.001), now);
    // The first frame began at 0.001 (its present); each one after begins a period later.
    for (std::size_t i = 0; i < waits.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(waits[i], i == 0 ? kPeriod : kPeriod - 0.001, 1e-9);
    }
    EXPECT_NEAR(now, 0.001 + 120 * kPeriod, 1e-9);
}

TEST(FramePacer, LateFramesBeginAtOnceAndAreNotCaughtUp)
{
    VFramePacer pacer(kPeriod, false);
    double now = 0.0;
    RunFrames(pacer, {0.001}, now);  // begins the grid
    // Two slow frames of 30 ms, a pause of 5 s, then fast frames again.
    const std::vector<double> waits = RunFrames(pacer, {0.030, 0.030, 5.0, 0.001, 0.001}, now);
    EXPECT_EQ(waits[0], 0.0);
    EXPECT_EQ(waits[1], 0.0);
    EXPECT_EQ(waits[2], 0.0);
    // After the pause the next frame waits a whole period less its render, no burst.
    EXPECT_NEAR(waits[3], kPeriod - 0.001, 1e-9);
    EXPECT_NEAR(waits[4], kPeriod - 0.001, 1e-9);
}

TEST(FramePacer, AVsyncThatHoldsItsSwapsIsLeftAlone)
{
    VFramePacer pacer(kPeriod, true);
    double now = 0.0;
    // Swaps that return a refresh apart (the frame plus the wait for the display).
    const std::vector<double> waits = RunFrames(pacer, std::vector<double>(200, kPeriod), now);
    for (double wait : waits)
        EXPECT_EQ(wait, 0.0);
    EXPECT_FALSE(pacer.IsPacing());
}

TEST(FramePacer, AVsyncWhoseSwapsComeBackAtOnceIsNotBelieved)
{
    VFramePacer pacer(kPeriod, true);
    double now = 0.0;
    // The first present has nothing to compare with; the 30 after it run fast.
    const std::vector<double> watched = RunFrames(pacer, std::vector<double>(VFramePacer::kFastSwapsToDistrust, 0.001), now);
    for (double wait : watched)
        EXPECT_EQ(wait, 0.0);
    EXPECT_FALSE(pacer.IsPacing());
    const std::vector<double> paced = RunFrames(pacer, {0.001, 0.001}, now);
    EXPECT_TRUE(pacer.IsPacing());
    EXPECT_NEAR(paced[0], kPeriod, 1e-9);
    EXPECT_NEAR(paced[1], kPeriod - 0.001, 1e-9);
}

TEST(FramePacer, ASlowFrameAmongFastSwapsStartsTheCountAgain)
{
    VFramePacer pacer(kPeriod, true);
    double now = 0.0;
    std::vector<double> renders(VFramePacer::kFastSwapsToDistrust, 0.001);
    renders.push_back(kPeriod);  // one swap that waited
    renders.insert(renders.end(), VFramePacer::kFastSwapsToDistrust - 1, 0.001);
    RunFrames(pacer, renders, now);
    EXPECT_FALSE(pacer.IsPacing());
}

TEST(FramePacer, NoWindowOnADisplayIsNeverHeld)
{
    for (VFramePacer pacer : {VFramePacer(), VFramePacer(0.0, false), VFramePacer(-1.0, false)})
    {
        double now = 0.0;
        for (double wait : RunFrames(pacer, std::vector<double>(50, 0.001), now))
            EXPECT_EQ(wait, 0.0);
        EXPECT_FALSE(pacer.IsPacing());
    }
}
}  // namespace
