/*
 * Answers points and frames along a rail from its table of one point per metre, and sizes that
 * table. Each lookup goes through IndexOf, which turns a position into an index or -1, so a rail
 * that is not built yet answers false.
 */
#include "world/Rail.h"

#include "core/Helpers.h"
#include "world/RailGeometry.h"

bool CRail::GetPoint(int32_t position, hkvVec3& out) const
{
    const int i = IndexOf(position);
    if (i < 0)
        return false;
    out = points[i];
    return true;
}

bool CRail::GetPoint(double position, hkvVec3& out) const
{
    double whole = 0.0;
    const float t = static_cast<float>(Fraction(position, &whole));
    // With first at 10, position 12.25 gives t = 0.25 between points 2 and 3.
    const int i = IndexOf(static_cast<int64_t>(whole));
    if (i < 0 || i + 1 >= points.GetCount())
        return false;
    const hkvVec3& a = points[i];
    const hkvVec3& b = points[i + 1];
    out = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
    return true;
}

bool CRail::GetFrame(int32_t position, int32_t length, hkvMat4& out) const
{
    const int i = IndexOf(position);
    // Widened before the sum, so a position near the int32_t limit cannot overflow.
    const int j = IndexOf(static_cast<int64_t>(position) + length);
    if (i < 0 || j < 0)
        return false;
    MakeRailFrame(points[i], points[j], out);
    return true;
}

bool CRail::SetBuiltRange(int32_t firstPosition, int32_t lastPosition)
{
    // Both ends count: 0 to 1000 makes 1001 points.
    const int64_t count = static_cast<int64_t>(lastPosition) - firstPosition + 1;
    if (count < 1 || count > kMaxPointCount)
        return false;
    first = firstPosition;
    last = lastPosition;
    points.Resize(static_cast<int>(count));
    return true;
}

int CRail::IndexOf(int64_t position) const
{
    const int64_t i = position - first;
    return i >= 0 && i < points.GetCount() ? static_cast<int>(i) : -1;
}
