/*
 * Holds one process-wide function pointer and calls it on each read, so a changed setting shows at
 * once.
 */
#include "world/SceneSettings.h"

namespace {

SceneVisibilitySource& Source()
{
    static SceneVisibilitySource source = nullptr;
    return source;
}

}  // namespace

void SetSceneVisibilitySource(SceneVisibilitySource source)
{
    Source() = source;
}

float GetSceneVisibility()
{
    const SceneVisibilitySource source = Source();
    return source ? source() : kDefaultVisibility;
}
