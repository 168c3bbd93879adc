// A track: the route a train runs along, a chain of rail spans measured by
// one track distance in metres, the stations on it and eight lists of events
// placed by track distance. Each event list stays in ascending order of
// position whatever order the readers add events in. A track points at
// rails it does not own, so tracks are cleared before rails.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/math/hkvVec3.h"

#include <cstdint>

class CRail;

class CTrack
{
public:
    // The event lists; STrackEvent's values mean what each row says.
    enum EEventType
    {
        Switch = 0,       // values unused: a switch sound where a car straddles it
        Brightness = 1,   // value2: float brightness 0..1
        RunSound = 2,     // value: run sound index (negative means 0)
        FlangeSound = 3,  // value: flange sound index (negative means 0)
        Sky = 4,          // value: scene texture cache index (-1 none)
        Fog = 5,          // value: colour bytes red, green, blue, alpha 255; value2: float distance, m
        Limit = 6,        // value: speed limit, km/h
        Announce = 7,     // value: scene sound cache index (-1 none)
        EventTypeCount = 8
    };

    struct SRailSpan
    {
        CRail* rail;         // not owned; null when a reader named a missing rail
        int32_t from;        // m, rail position at the span's start
        int32_t to;          // m, rail position at its end; to < from runs backwards
        int32_t trackStart;  // m, track distance at the span's start
        int32_t trackEnd;    // m, trackStart + |to - from|
    };

    struct SStation
    {
        String name;           // already localised by the reader
        int32_t stopPosition;  // m, track distance of the stop mark
        int32_t range1;        // the reader's first range value
        int32_t range2;        // the reader's second range value
        int32_t doors;         // platform side: -1 left, 0 none (halt only), 1 right
        int32_t arrival;       // s of the day
        int32_t departure;     // s of the day
    };

    struct STrackEvent
    {
        int32_t position;  // m, track distance
        int32_t value;     // see EEventType
        float value2;      // see EEventType
    };

    CTrack() = default;
    ~CTrack() { Clear(); }
    CTrack(const CTrack&) = delete;
    CTrack& operator=(const CTrack&) = delete;

    // Releases spans, stations and events; the name stays.
    void Clear();

    const String& GetName() const { return name; }
    void SetName(const String& value) { name = value; }

    // Appends a span that starts where the last one ends (0 for the first).
    void AddSpan(CRail* rail, int32_t from, int32_t to);
    int GetSpanCount() const { return spans.GetCount(); }
    const SRailSpan& GetSpan(int index) const { return spans[index]; }  // unchecked
    // The world point at a track distance (m). False past the last span's
    // end (the total length itself included), on an empty track, on a span
    // without a rail and where the rail has no point there.
    bool GetPosition(double distance, hkvVec3& out) const;

    void AddStation(const SStation& station);
    // The station at index, or null outside 0 .. count - 1. Valid until the
    // next AddStation or Clear.
    SStation* GetStation(int index);
    int GetStationCount() const { return stations.GetCount(); }

    // Appends a copy; a position below the last one's re-sorts the list.
    // Events of equal position keep the order they were added in. An
    // unknown type is ignored.
    void AddEvent(EEventType type, const STrackEvent& event);
    // The event at index of that type's list: null for index < 0, an empty
    // list or an unknown type; an index past the end gives the last event.
    // Valid until the next AddEvent or Clear.
    STrackEvent* GetEvent(int type, int index);
    // Index of the last event whose position <= distance (m); -1 when there
    // is none, the list is empty or the type is unknown.
    int FindEvent(int32_t distance, int type) const;
    int GetEventCount(int type) const;

private:
    static bool IsEventType(int type) { return type >= 0 && type < EventTypeCount; }

    String name;                             // compared exactly by the registry
    Array<SRailSpan> spans;                  // in track order
    Array<SStation> stations;                // in the reader's order
    Array<STrackEvent> events[EventTypeCount];  // each ascending by position
};
