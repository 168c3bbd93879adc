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

VisViewController::VisViewController() = default;
VisViewController::~VisViewController() = default;

int VisViewController::GetLiveFrameSources()
{
    return gLiveFrameSources;
}

void VisViewController::StartAnimation()
{
    if (animating)
        return;
    displayLink = std::make_unique<FrameSource>(animationFrameInterval);
    animating = true;
}

void VisViewController::StopAnimation()
{
    if (!animating)
        return;
    displayLink.reset();
    animating = false;
}

void VisViewController::SetAnimationFrameInterval(int interval)
{
    if (interval < 1)
        return;
    animationFrameInterval = interval;
    if (animating)
    {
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
