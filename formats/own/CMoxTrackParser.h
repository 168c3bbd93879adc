// Reads one own track file into a CTrack: "Track" holds the rail spans the
// track runs along, "Diagram" its stations and timetable, "Events" its
// switches, brightness, run sounds, sky, fog, speed limits and
// announcements. Positions in the file are metres on the scale of the first
// rail; they become track distances (|p - first from|) before the track
// gets them. Problems go to the load-message log under the file and line.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "world/Track.h"
#include "parser/CCorvaneDataParser.h"

#include <cstdint>

class CAssignmentStyle;

class CMoxTrackParser : public CCorvaneDataParser
{
public:
    struct STrackRail
    {
        String name;       // as RailManager knows it (exact)
        int32_t from = 0;  // m, rail position where the span starts
        int32_t to = 0;    // m, rail position where it ends; below from runs backwards
    };

    // Reads the file and hands its spans, stations and events to the track.
    // False, with "File does not exist." filed and the track untouched, when
    // the file cannot be opened; true otherwise, whatever was reported.
    bool Load(const char* trackPath, CTrack* track);

protected:
    void OnNodeBegin(const String& name, int depth) override;
    void OnNodeEnd(const String&, int) override {}
    void OnStatement(const String& node, int depth, const String& statement) override;

private:
    // Each returns false for a key the node does not know.
    bool OnRailStatement(const String& key, const CAssignmentStyle& split);
    bool OnStationStatement(const String& key, const CAssignmentStyle& split);
    bool OnEventStatement(int type, const String& key, const CAssignmentStyle& split);
    // The "File" of a sky (a texture) or announce (a sound) event: its cache index, -1 when it did not load.
    void OnEventFile(int type, CTrack::STrackEvent& event, const String& name);
    // The records gathered, handed to the track in file order.
    void Deliver(CTrack* track);
    void Empty();

    Array<STrackRail> rails;                                // one per "Rail" node
    Array<CTrack::SStation> stations;                       // one per "Station" node
    Array<CTrack::STrackEvent> events[CTrack::EventTypeCount];  // by event type
};
