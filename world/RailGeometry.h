// The two geometric helpers that rails, cars, the camera and the readers
// share: a rail frame looking from one point to the next, and a cubic Hermite
// point. World coordinates are Z-up; a rail frame has Y along the rail, X to
// the right and Z up.
#pragma once

#include "engine/math/hkvMat4.h"
#include "engine/math/hkvVec3.h"

// Frame at p0 looking towards p1: Y = (p1 - p0) normalised, X = Y x (0, 0, 1)
// normalised (the right-hand side), Z = X x Y, translation p0, fourth row
// (0, 0, 0, 1). Degenerate input never yields a zero axis: coincident points
// look along world +Y, and a vertical direction takes world +X as its right.
void MakeRailFrame(const hkvVec3& p0, const hkvVec3& p1, hkvMat4& out);

// Cubic Hermite point at t (0 gives p0, 1 gives p1) with the end tangents t0
// and t1: h00 p0 + h01 p1 + h10 t0 + h11 t1.
void HermiteInterpolate(const hkvVec3& p0, const hkvVec3& p1, const hkvVec3& t0, const hkvVec3& t1,
                        hkvVec3& out, float t);
