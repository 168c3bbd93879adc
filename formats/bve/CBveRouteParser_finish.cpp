// The end of a route load: the stations that count, the built range, the
// last placements of every repeater, the rails built, the structures and
// sounds placed, and the track "Main" with its stations and events.
#include "formats/bve/CBveRouteParser.h"

#include "world/BindRail.h"
#include "world/FreeRail.h"
#include "world/RailManager.h"
#include "world/SceneManager.h"
#include "world/TrackManager.h"

#include <algorithm>

namespace {

// Metres built before the first stop and after the last one.
constexpr int32_t kMargin = 500;
// Shortest dwell (s) a station is given.
constexpr int32_t kMinimumDwell = 30;
// Metres the rails run on past the point where the repeaters close.
constexpr int32_t kRailEndMargin = 25;

// Drops the stations that no stop placed, keeping the order of the others.
// One pass moves the kept stations down: removing each dropped one by itself
// moves every later station again, which grows with the square of the count.
void KeepPlacedStations(Array<CTrack::SStation>& stations)
{
    int kept = 0;
    for (int i = 0; i < stations.GetCount(); ++i)
        if (stations[i].stopPosition != -1)
        {
            if (kept != i)
                stations[kept] = stations[i];
            ++kept;
        }
    while (stations.GetCount() > kept)
        stations.PopBack();
}

// Passed stations ("P") are never given to the track, so they alone make no timetable.
bool AnyStationStops(const Array<CTrack::SStation>& stations)
{
    bool stopped = false;
    for (const CTrack::SStation& station : stations)
        stopped = stopped || station.arrival >= 0;
    return stopped;
}

// The lowest and the highest stop position (m) of at least one station.
// Stations need not come in ascending order; the built range spans them all.
void StationRange(const Array<CTrack::SStation>& stations, int32_t& first, int32_t& last)
{
    first = stations[0].stopPosition;
    last = first;
    for (const CTrack::SStation& station : stations)
    {
        first = station.stopPosition < first ? station.stopPosition : first;
        last = station.stopPosition > last ? station.stopPosition : last;
    }
}

}  // namespace

void CBveRouteParser::Finish()
{
    KeepPlacedStations(stations);
    if (!AnyStationStops(stations))
    {
        Error("Not found any stations.");
        return;
    }
    if (!train)
    {
        Error("Not found train.");
        return;
    }

    int32_t first = 0;
    int32_t last = 0;
    StationRange(stations, first, last);
    if (maxPosition < last + kMargin)
        maxPosition = last + kMargin;
    CloseRepeaters(maxPosition);

    const int32_t from = first < kMargin ? 0 : first - kMargin;
    const int32_t to = last + kMargin;
    EndRails(maxPosition + kRailEndMargin);
    RailManager::Instance().BuildAll(from, to);

    PlaceStructures();
    PlaceDopplerSounds();

    track = TrackManager::Instance().AddTrack("Main");
    track->AddSpan(mainRail, from, to);
    // The timetable's origin is the first station of the file, stopped or passed.
    const int32_t h = stations[0].arrival;
    GiveTrackStations(h, from);
    GiveTrackStartSky(from);
    GiveTrackEvents(from);

    GiveTrainTheRoute(h);
}

void CBveRouteParser::CloseRepeaters(int32_t to)
{
    RepeatGround(to);
    for (int r = 0; r < kSideRails; ++r)
    {
        RepeatRailType(r, to);
        RepeatWall(r, to);
        RepeatDike(r, to);
        RepeatPole(r, to);
    }
}

void CBveRouteParser::EndRails(int32_t end)
{
    mainRail->AddPoint(end, CRail::Curve, false, 0.0f);
    mainRail->AddPoint(end, CRail::Pitch, false, 0.0f);
    groundRail->AddPoint(end, CRail::Extend, false, 0.0f);
    for (SSideRail& rail : sideRails)
        if (!rail.ended && !rail.segments.IsEmpty())
            rail.segments.Last()->AddPoint(end, CRail::Extend, true, 0.0f);
}

void CBveRouteParser::GiveTrackStations(int32_t h, int32_t from)
{
    for (const CTrack::SStation& source : stations)
    {
        if (source.arrival < 0)
            continue;
        CTrack::SStation station = source;
        const int64_t arrival = static_cast<int64_t>(source.arrival) - h;
        const int64_t departure = static_cast<int64_t>(source.departure) - h;
        station.arrival = arrival > 0 ? static_cast<int32_t>(arrival) : 0;
        station.departure = departure > kMinimumDwell ? static_cast<int32_t>(departure) : kMinimumDwell;
        station.stopPosition = source.stopPosition - from;
        track->AddStation(station);
    }
}

void CBveRouteParser::GiveTrackStartSky(int32_t from)
{
    // A Track.Back at or before the start of the track already sets the sky
    // there; a default event at 0 would hide it.
    const CTrack::STrackEvent* startSky = nullptr;
    for (const CTrack::STrackEvent& event : events[CTrack::Sky])
        if (event.position <= from && (!startSky || event.position >= startSky->position))
            startSky = &event;
    const int32_t sky = startSky ? startSky->value : structures.Get(CBveStructureTable::Background, 0);
    if (!startSky)
    {
        CTrack::STrackEvent event;
        event.position = 0;
        event.value = sky;
        event.value2 = 0.0f;
        track->AddEvent(CTrack::Sky, event);
    }
    SceneManager::Instance().SetSky(sky);
}

void CBveRouteParser::GiveTrackEvents(int32_t from)
{
    for (int type = 0; type < CTrack::EventTypeCount; ++type)
    {
        // The track re-sorts a whole list whenever an event arrives below the
        // last one, so a file whose positions run backwards would take minutes.
        // Handed over in stable position order, every event is an append, and
        // the list ends as the track would have sorted it (ties in file order).
        std::stable_sort(events[type].begin(), events[type].end(),
                         [](const CTrack::STrackEvent& a, const CTrack::STrackEvent& b) {
                             return a.position < b.position;
                         });
        for (const CTrack::STrackEvent& source : events[type])
        {
            CTrack::STrackEvent event = source;
            event.position = source.position - from;
            track->AddEvent(static_cast<CTrack::EEventType>(type), event);
        }
    }
}
