// The loaded world as a whole: whether one is initialised, its clear colour
// and fog, and its de-initialisation, which frees every mesh, mesh buffer,
// instance, surface set and texture made since the last one (shader
// libraries, the plain white texture and the camera stay).
#pragma once

#include "engine/math/hkvVec4.h"

// Linear fog: none nearer than start, only fog from end on.
struct VFogParameters
{
    bool enabled = false;           // fog drawn at all
    float startDistance = 500.0f;   // m from the eye
    float endDistance = 1000.0f;    // m from the eye
    hkvVec3 color{0.5f, 0.5f, 0.5f};  // red, green, blue, 0 to 1
};

// The background until a scene sets one.
constexpr hkvVec4 kDefaultClearColor{0.5f, 0.6f, 0.75f, 1.0f};

namespace Vision
{
// True from a scene load until DeInitWorld.
bool IsWorldInitialized();
// Marks the world loaded (the scene loader does).
void SetWorldInitialized();
// Frees the world's objects (see above) and sound resources, and marks it
// unloaded. Safe to call
// at any time, also with no world.
void DeInitWorld();

void SetFogParameters(const VFogParameters& fog);
const VFogParameters& GetFogParameters();
// Colour of the background, red, green, blue, alpha, 0 to 1.
void SetClearColor(const hkvVec4& colour);
const hkvVec4& GetClearColor();
}  // namespace Vision
