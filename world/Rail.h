// A rail: the centre line of one railway line, sampled as one 3D point per
// metre of rail position. Readers feed control points in ascending position
// order, the rail registry builds every rail once, and tracks, cars, the
// camera and placed objects then only sample the built points. Nothing here
// reports: getters answer false outside the built points.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/math/hkvMat4.h"
#include "engine/math/hkvVec3.h"

#include <cstdint>

class CRail
{
public:
    // The kind argument of AddPoint; each rail kind ignores the kinds it does not take.
    enum EPointKind
    {
        Curve = 0,            // free rail: radius in m (positive turns right, 0 straight)
        Turn = 1,             // free rail: tangent of a one-time change of heading (positive right)
        Pitch = 2,            // free rail: grade in per mille (positive rising)
        CurveTransition = 3,  // free rail: value ignored; curve eases into the next curve entry
        PitchTransition = 4,  // free rail: value ignored; grade eases into the next grade entry
        OffsetX = 5,          // bound rail: lateral offset in m (positive right of the base)
        OffsetY = 6,          // bound rail: vertical offset in m (positive up)
        Extend = 7            // bound rail: value ignored; repeats the last offsets further on
    };

    // The longest rail that is built, in points (m): far beyond any real line,
    // but it keeps a file that names an absurd position from asking for
    // gigabytes of points. A longer range leaves the rail unbuilt.
    static constexpr int64_t kMaxPointCount = 10000001;
    // The greatest position statement the map and route readers accept (m).
    // Far beyond any real line, yet it bounds what a few kilobytes of file can
    // make the world build (each metre of each rail, and the repeated
    // structures along them) to a few hundred megabytes.
    static constexpr int32_t kMaxReadPosition = 1000000;

    virtual ~CRail() = default;

    // Adds a control point. A position at or before the last entry's
    // overwrites that entry's values and keeps its position.
    virtual void AddPoint(int32_t position, EPointKind kind, bool smooth, float value) = 0;
    // Computes the points between rail positions from and to (m). The first
    // and last control entries in range are moved onto from and to. A range
    // with from > to, or longer than kMaxPointCount, builds nothing and
    // changes nothing.
    virtual void Build(int32_t from, int32_t to) = 0;

    const String& GetName() const { return name; }
    void SetName(const String& value) { name = value; }
    int32_t GetFirstPosition() const { return first; }  // m, rail position of point 0
    int32_t GetLastPosition() const { return last; }    // m, rail position of the last point
    int GetPointCount() const { return points.GetCount(); }

    // The point at a whole rail position (m); false outside the built points.
    bool GetPoint(int32_t position, hkvVec3& out) const;
    // The point at a fractional rail position (m), linear between the two
    // whole points around it; false unless both exist (so false at the last
    // point even for a whole number).
    bool GetPoint(double position, hkvVec3& out) const;
    // MakeRailFrame of the points at position and position + length (m);
    // false unless both are built points.
    bool GetFrame(int32_t position, int32_t length, hkvMat4& out) const;

protected:
    // Moves list entries onto the build range: s = the last entry at or
    // before from (moved to from; 0 when none), e = the first entry at or
    // after to (moved to to; the last index when none). The list is not empty.
    template <typename TEntry>
    static void ClampToRange(Array<TEntry>& list, int32_t from, int32_t to, int& s, int& e);
    // Appends the entry unless the list's last entry lies at or beyond its
    // position; that entry then takes the new values and keeps its position.
    template <typename TEntry>
    static void AppendOrOverwrite(Array<TEntry>& list, const TEntry& entry);
    // Sets first and last and sizes the point array to match (new points
    // zero, old ones kept); false (nothing changed) when last < first or
    // the range holds more points than an Array can count.
    bool SetBuiltRange(int32_t firstPosition, int32_t lastPosition);
    // Index of a rail position into points, or -1 when it has no point.
    int IndexOf(int64_t position) const;

    String name;              // compared exactly by the registry
    int32_t first = 0;        // m, rail position of point 0
    int32_t last = 0;         // m, rail position of the last point
    Array<hkvVec3> points;    // point i lies at rail position first + i
};

template <typename TEntry>
void CRail::ClampToRange(Array<TEntry>& list, int32_t from, int32_t to, int& s, int& e)
{
    const int count = list.GetCount();
    s = -1;
    for (int i = 0; i < count && list[i].position <= from; ++i)
        s = i;
    e = -1;
    for (int i = count - 1; i >= 0 && list[i].position >= to; --i)
        e = i;
    if (s >= 0)
        list[s].position = from;
    else
        s = 0;
    if (e >= 0)
        list[e].position = to;
    else
        e = count - 1;
}

template <typename TEntry>
void CRail::AppendOrOverwrite(Array<TEntry>& list, const TEntry& entry)
{
    if (!list.IsEmpty() && list.Last().position >= entry.position)
    {
        const int32_t kept = list.Last().position;
        list.Last() = entry;
        list.Last().position = kept;
        return;
    }
    list.PushBack(entry);
}
