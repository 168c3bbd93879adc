/*
 * Builds the orientation frames and curve points used for rails. Both functions work only on their
 * arguments and keep no state.
 */
#include "world/RailGeometry.h"

void MakeRailFrame(const hkvVec3& p0, const hkvVec3& p1, hkvMat4& out)
{
    hkvVec3 along = p1 - p0;
    if (along.normalize() == 0.0f)
        along = {0.0f, 1.0f, 0.0f};
    // Rotating the direction a quarter turn in the XY plane gives the horizontal right: along (0,
    // 1, 0) yields right (1, 0, 0) and up (0, 0, 1).
    hkvVec3 right(along.y, -along.x, 0.0f);
    if (right.normalize() == 0.0f)
        right = {1.0f, 0.0f, 0.0f};
    const hkvVec3 up = right.cross(along);

    out.setIdentity();
    out.setAxis(0, right);
    out.setAxis(1, along);
    out.setAxis(2, up);
    out.setTranslation(p0);
}

void HermiteInterpolate(const hkvVec3& p0, const hkvVec3& p1, const hkvVec3& t0, const hkvVec3& t1,
                        hkvVec3& out, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h10 = t3 - 2.0f * t2 + t;
    // At t = 0.5 the weights are 0.5 and 0.5 for the points, 0.125 and -0.125 for the tangents.
    const float h11 = t3 - t2;
    out = p0 * h00 + p1 * h01 + t0 * h10 + t1 * h11;
}
