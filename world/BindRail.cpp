/*
 * Turns offset entries into one world point per metre by shifting the base rail's points along the
 * axes of its local frame. Build first places the entries themselves, then fills the straight
 * segments, and last the cubic ones, which take their end directions from points already written.
 * The base is read during Build and nothing is kept in step afterwards, so a base that changes
 * later needs this rail built again.
 */
#include "world/BindRail.h"

#include "world/RailGeometry.h"

#include <cmath>
#include <cstdint>

namespace {

// Offsets closer than this form a straight segment even when smooth is set.
constexpr float kSmoothThreshold = 0.01f;

}  // namespace

CBindRail::CBindRail(CRail* baseRail) : base(baseRail) {}

void CBindRail::AddPoint(int32_t position, EPointKind kind, bool smooth, float value)
{
    const bool empty = entries.IsEmpty();
    const float lastX = empty ? 0.0f : entries.Last().x;
    const float lastY = empty ? 0.0f : entries.Last().y;
    switch (kind)
    {
    case OffsetX:
    case OffsetY:
    {
        // An entry sets one axis and carries the other over from the last entry. OffsetX 3
        // followed further on by OffsetY 1 stores (3, 0) and then (3, 1).
        const SOffsetPoint entry{position, kind == OffsetX ? value : lastX, kind == OffsetY ? value : lastY,
                                 smooth};
        AppendOrOverwrite(entries, entry);
        break;
    }
    case Extend:
        // Repeats the last offsets at a later position, which lengthens the rail without moving it
        // sideways. Without an earlier entry, or at a position not beyond it, there is nothing to
        // extend.
        if (!empty && position > entries.Last().position)
            entries.PushBack({position, lastX, lastY, smooth});
        break;
    default:
        break;
    }
}

void CBindRail::Build(int32_t from, int32_t to)
{
    if (from > to || entries.IsEmpty())
        return;
    int s = 0, e = 0;
    ClampToRange(entries, from, to, s, e);
    if (!SetBuiltRange(entries[s].position, entries[e].position))
        return;

    for (int k = s; k <= e; ++k)
        points[IndexOf(entries[k].position)] = OffsetPoint(entries[k].position, entries[k].x, entries[k].y);

    for (int k = s; k < e; ++k)
    {
        if (IsCubic(k))
            continue;
        const SOffsetPoint& a = entries[k];
        const SOffsetPoint& b = entries[k + 1];
        const float span = static_cast<float>(static_cast<int64_t>(b.position) - a.position);
        // Only the metres strictly between the entries are written. From x = 0 at 100 to x = 2 at
        // 104, position 101 has t = 0.25 and x = 0.5. The 64-bit counter cannot overflow at the
        // end of the position range.
        for (int64_t p = static_cast<int64_t>(a.position) + 1; p < b.position; ++p)
        {
            const float t = static_cast<float>(p - a.position) / span;
            points[IndexOf(p)] = OffsetPoint(static_cast<int32_t>(p), a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        }
    }

    // Ascending order matters: a cubic reads the point just before its start, which an earlier
    // cubic may have to write first. The point after its end is read only when that entry is not
    // smooth, and then the next segment is straight and already filled.
    for (int k = s; k < e; ++k)
        if (IsCubic(k))
            BuildCubic(k, e);
}

hkvMat4 CBindRail::BaseFrame(int32_t position) const
{
    hkvMat4 frame;
    hkvVec3 here, ahead, behind;
    if (base == nullptr || !base->GetPoint(position, here))
        return frame;
    if (position < INT32_MAX && base->GetPoint(position + 1, ahead))
        MakeRailFrame(here, ahead, frame);
    else if (position > INT32_MIN && base->GetPoint(position - 1, behind))
    {
        // The base ends here: keep the direction of its last metre.
        MakeRailFrame(behind, here, frame);
        // OffsetPoint measures from the frame's translation, so it has to be this position and not
        // the metre before.
        frame.setTranslation(here);
    }
    return frame;
}

// Gives the end direction of a cubic that closes the built range, where no own point follows. It
// looks back one metre, and falls back to the frame's forward axis if either base point is
// missing.
hkvVec3 CBindRail::BaseDirectionInto(int32_t position) const
{
    hkvVec3 here, behind;
    if (base != nullptr && position > INT32_MIN && base->GetPoint(position, here) &&
        base->GetPoint(position - 1, behind))
        return (here - behind).getNormalized();
    return BaseFrame(position).getAxis(1);
}

hkvVec3 CBindRail::OffsetPoint(int32_t position, float x, float y) const
{
    const hkvMat4 frame = BaseFrame(position);
    return frame.getTranslation() + frame.getAxis(0) * x + frame.getAxis(2) * y;
}

// Reads entry k + 1, so k must not be the last entry. The smooth flag of the later entry plays no
// part here; it only shapes the end direction in BuildCubic.
bool CBindRail::IsCubic(int k) const
{
    const SOffsetPoint& a = entries[k];
    const SOffsetPoint& b = entries[k + 1];
    const bool moves = std::fabs(b.x - a.x) > kSmoothThreshold || std::fabs(b.y - a.y) > kSmoothThreshold;
    return moves && a.smooth;
}

void CBindRail::BuildCubic(int k, int e)
{
    const SOffsetPoint& a = entries[k];
    const SOffsetPoint& b = entries[k + 1];
    const int64_t length = static_cast<int64_t>(b.position) - a.position;
    if (length < 2)
        return;  // no point lies strictly between the entries
    const hkvVec3 p0 = points[IndexOf(a.position)];
    const hkvVec3 p1 = points[IndexOf(b.position)];
    const hkvVec3 chordVector = p1 - p0;
    const float chord = chordVector.getLength();

    // The first entry has no built point behind it, so it leaves along the base.
    const hkvVec3 d0 = a.position == first ? BaseFrame(a.position).getAxis(1)
                                           : (p0 - points[IndexOf(a.position - 1)]).getNormalized();
    hkvVec3 d1;
    // The cosine of the angle between the start direction and the chord; a chord of zero length
    // gives 0 instead of a division by zero.
    const float along = chord > 0.0f ? d0.dot(chordVector) / chord : 0.0f;
    if (b.smooth && std::fabs(along) > 1e-6f)
    {
        // Q on the start tangent lies as far from P0 as from P1.
        const hkvVec3 q = p0 + d0 * ((chord / 2.0f) / along);
        // Leaving from Q mirrors the start direction about the chord. With a chord of (10, 0) and
        // d0 = (0.8, 0.6), Q is (5, 3.75), 6.25 m from both ends, and d1 is (0.8, -0.6).
        d1 = (p1 - q).getNormalized();
    }
    else if (b.smooth)
        d1 = d0;  // the chord is square to the start tangent: no such Q
    else if (k + 1 == e)
        d1 = BaseDirectionInto(b.position);
    else
        d1 = (points[IndexOf(b.position + 1)] - p1).getNormalized();

    // Hermite tangents are derivatives over t from 0 to 1, so the unit directions are scaled by
    // the chord to suit the size of the segment.
    const hkvVec3 t0 = d0 * chord;
    const hkvVec3 t1 = d1 * chord;
    for (int64_t p = static_cast<int64_t>(a.position) + 1; p < b.position; ++p)
    {
        const float t = static_cast<float>(p - a.position) / static_cast<float>(length);
        HermiteInterpolate(p0, p1, t0, t1, points[IndexOf(p)], t);
    }
}
