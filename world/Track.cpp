/*
 * Turns a track distance into a world point and finds the events in force there. AddSpan lays
 * spans end to end on one distance scale, and GetPosition searches that scale, then converts the
 * distance into a position on the span's rail. AddEvent keeps each list sorted by position, which
 * the binary search in FindEvent relies on.
 */
#include "world/Track.h"

#include "core/Helpers.h"
#include "world/Rail.h"

#include <algorithm>
#include <cstdlib>

void CTrack::Clear()
{
    spans.Release();
    stations.Release();
    for (Array<STrackEvent>& list : events)
        list.Release();
}

// The length is taken in 64 bits because to - from can overflow int32_t.
void CTrack::AddSpan(CRail* rail, int32_t from, int32_t to)
{
    const int32_t start = spans.IsEmpty() ? 0 : spans.Last().trackEnd;
    // Saturates instead of wrapping when a file gives absurd positions.
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(start) + std::llabs(static_cast<int64_t>(to) - from),
                                          INT32_MAX);
    spans.PushBack({rail, from, to, start, static_cast<int32_t>(end)});
}

bool CTrack::GetPosition(double distance, hkvVec3& out) const
{
    double whole = 0.0;
    Fraction(distance, &whole);
    const SRailSpan* span = nullptr;
    // Ends ascend, so the first end beyond the distance marks its span; a boundary belongs to the
    // next span, and zero-length spans are passed over.
    for (const SRailSpan& candidate : spans)
        if (candidate.trackEnd > whole)
        {
            span = &candidate;
            break;
        }
    if (span == nullptr || span->rail == nullptr)
        return false;
    const double along = distance - span->trackStart;
    // With spans 0 to 100 and 300 to 250, distance 120.5 is 20.5 along the second, which runs
    // backwards: rail position 279.5.
    const double position = span->from < span->to ? span->from + along : span->from - along;
    return span->rail->GetPoint(position, out);
}

void CTrack::AddStation(const SStation& station) { stations.PushBack(station); }

CTrack::SStation* CTrack::GetStation(int index)
{
    return index >= 0 && index < stations.GetCount() ? &stations[index] : nullptr;
}

void CTrack::AddEvent(EEventType type, const STrackEvent& event)
{
    if (!IsEventType(type))
        return;
    // After every event at the same or a lower position, so that equal
    // positions keep their order of adding; one move, never a re-sort.
    Array<STrackEvent>& list = events[type];
    const STrackEvent* after = std::upper_bound(list.begin(), list.end(), event.position,
                                                [](int32_t position, const STrackEvent& e) { return position < e.position; });
    list.InsertAt(static_cast<int>(after - list.begin()), event);
}

CTrack::STrackEvent* CTrack::GetEvent(int type, int index)
{
    if (!IsEventType(type) || index < 0 || events[type].IsEmpty())
        return nullptr;
    Array<STrackEvent>& list = events[type];
    return &list[std::min(index, list.GetCount() - 1)];
}

int CTrack::FindEvent(int32_t distance, int type) const
{
    if (!IsEventType(type))
        return -1;
    const Array<STrackEvent>& list = events[type];
    // The list is ascending, so the first event beyond the distance is its upper bound.
    const STrackEvent* beyond = std::upper_bound(
        list.begin(), list.end(), distance, [](int32_t d, const STrackEvent& e) { return d < e.position; });
    // For positions 100, 200, 200, distance 200 gives 2, the later duplicate, and 99 gives -1,
    // which GetEvent answers with null.
    return static_cast<int>(beyond - list.begin()) - 1;
}

int CTrack::GetEventCount(int type) const { return IsEventType(type) ? events[type].GetCount() : 0; }
