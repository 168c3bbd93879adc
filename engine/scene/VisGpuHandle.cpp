/*
 * Ties GPU names to the context that made them, through one live generation number shared by all
 * handles.
 */
#include "engine/scene/VisGpuHandle.h"

namespace {

unsigned g_liveGeneration = 0;     // 0 while no context exists
unsigned g_lastGeneration = 0;     // last generation handed out
void (*g_freeName)(VGpuObjectKind, unsigned) = nullptr;

}  // namespace

unsigned VisGpuHandle::CurrentGeneration() { return g_liveGeneration; }

void VisGpuHandle::BeginGeneration(void (*freeName)(VGpuObjectKind, unsigned))
{
    g_liveGeneration = ++g_lastGeneration;
    g_freeName = freeName;
}

void VisGpuHandle::EndGeneration()
{
    g_liveGeneration = 0;
    g_freeName = nullptr;
}

void VisGpuHandle::Free(VGpuObjectKind kind)
{
    // A name from an earlier context is only forgotten, as the same number may now denote another
    // object.
    if (name != 0 && generation == g_liveGeneration && g_freeName)
        g_freeName(kind, name);
    name = 0;
    dirty = true;
}
