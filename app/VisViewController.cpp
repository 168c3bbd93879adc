/*
 * Represents running animation as the existence of one FrameSource: creating it applies the
 * interval to the window, and destroying it leaves the window's swap interval as it was.
 */
#include "app/VisViewController.h"

#include "engine/app/VAppBase.h"

namespace
{
int gLiveFrameSources = 0;
}

struct VisViewController::FrameSource
{
    explicit FrameSource(int interval)
    {
        ++gLiveFrameSources;
        VAppBase::Instance().GetWindow().SetSwapInterval(interval);
    }
    ~FrameSource() { --gLiveFrameSources; }
    FrameSource(const FrameSource&) = delete;
    FrameSource& operator=(const FrameSource&) = delete;
};

// Defined here, where FrameSource is complete, because unique_ptr needs the full type to delete
// it.
VisViewController::VisViewController() = default;
VisViewController::~VisViewController() = default;

int VisViewController::GetLiveFrameSources()
{
    return gLiveFrameSources;
}

void VisViewController::StartAnimation()
{
    if (displayLink)
        return;
    displayLink = std::make_unique<FrameSource>(animationFrameInterval);
}

void VisViewController::StopAnimation()
{
    displayLink.reset();
}

void VisViewController::SetAnimationFrameInterval(int interval)
{
    if (interval < 1)
        return;
    animationFrameInterval = interval;
    if (displayLink)
    {
        // The swap interval is set only on construction and StartAnimation returns early while a
        // source exists, so the old source must go first.
        StopAnimation();
        StartAnimation();
    }
}

bool VisViewController::RunApp(bool draw, const char* screenshot)
{
    if (VAppBase::Instance().RunFrame(draw, screenshot))
        return true;
    StopAnimation();
    return false;
}
