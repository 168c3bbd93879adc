#include "formats/own/CMoxTrackParser.h"

#include "core/Helpers.h"
#include "formats/own/LocalizedName.h"
#include "formats/own/OwnStatement.h"
#include "parser/CAssignmentStyle.h"

namespace {

struct SEventNode
{
    const char* name;         // child node of "Events"
    CTrack::EEventType type;  // the list it adds to ("RunSound" also to FlangeSound)
};

const SEventNode kEventNodes[] = {
    {"Switch", CTrack::Switch},
    {"Brightness", CTrack::Brightness},
    {"RunSound", CTrack::RunSound},
    {"Sky", CTrack::Sky},
    {"Fog", CTrack::Fog},
    {"Limit", CTrack::Limit},
    {"Announce", CTrack::Announce},
};

// The event type of a child node of "Events", or -1.
int EventType(const String& name)
{
    for (const SEventNode& node : kEventNodes)
        if (name.Equals(node.name, 0))
            return node.type;
    return -1;
}

int32_t Distance(int32_t position, int32_t base) { return position > base ? position - base : base - position; }

// Bytes red, green, blue and 255 in memory order, each component modulo 256.
int32_t FogColour(int red, int green, int blue)
{
    const uint32_t bytes = (static_cast<uint32_t>(red) & 0xFF) | (static_cast<uint32_t>(green) & 0xFF) << 8 |
                           (static_cast<uint32_t>(blue) & 0xFF) << 16 | 0xFFu << 24;
    return static_cast<int32_t>(bytes);
}

CTrack::SStation NewStation()
{
    CTrack::SStation station;
    station.stopPosition = station.range1 = station.range2 = 0;
    station.doors = station.arrival = station.departure = 0;
    return station;
}

}  // namespace

bool CMoxTrackParser::Load(const char* trackPath, CTrack* track)
{
    if (!Open(trackPath))
    {
        Error("File does not exist.");
        return false;
    }
    Empty();
    Parse();
    Close();
    Deliver(track);
    Empty();
    return true;
}

void CMoxTrackParser::Empty()
{
    rails.Release();
    stations.Release();
    for (Array<CTrack::STrackEvent>& list : events)
        list.Release();
}

void CMoxTrackParser::Deliver(CTrack* track)
{
    RailManager& railManager = RailManager::Instance();
    for (const STrackRail& rail : rails)
        track->AddSpan(railManager.Find(rail.name), rail.from, rail.to);

    const int32_t base = rails.IsEmpty() ? 0 : rails[0].from;
    for (CTrack::SStation& station : stations)
    {
        station.stopPosition = Distance(station.stopPosition, base);
        track->AddStation(station);
    }
    for (int type = 0; type < CTrack::EventTypeCount; ++type)
        for (CTrack::STrackEvent& event : events[type])
        {
            event.position = Distance(event.position, base);
            track->AddEvent(static_cast<CTrack::EEventType>(type), event);
        }
}

void CMoxTrackParser::OnNodeBegin(const String& name, int depth)
{
    if (depth == 0 && (name.Equals("Track", 0) || name.Equals("Diagram", 0) || name.Equals("Events", 0)))
        return;
    if (depth == 1)
    {
        const String parent = GetNodeName(0);
        if (parent.Equals("Track", 0) && name.Equals("Rail", 0))
        {
            rails.PushBack(STrackRail());
            return;
        }
        if (parent.Equals("Diagram", 0) && name.Equals("Station", 0))
        {
            stations.PushBack(NewStation());
            return;
        }
        const int type = EventType(name);
        if (parent.Equals("Events", 0) && type >= 0)
        {
            events[type].PushBack(CTrack::STrackEvent{0, 0, 0.0f});
            if (type == CTrack::RunSound)
                events[CTrack::FlangeSound].PushBack(CTrack::STrackEvent{0, 0, 0.0f});
            return;
        }
    }
    SkipNode();
    Error("Invalid node.");
}

void CMoxTrackParser::OnStatement(const String& node, int depth, const String& statement)
{
    if (depth != 1)
    {
        Error("Invalid function.");
        return;
    }
    CAssignmentStyle split;
    if (!SplitStatement(*this, statement, split))
        return;
    const String key = split.GetName();
    const String parent = GetNodeName(0);
    bool known = false;
    if (parent.Equals("Track", 0))
        known = OnRailStatement(key, split);
    else if (parent.Equals("Diagram", 0))
        known = OnStationStatement(key, split);
    else if (parent.Equals("Events", 0))
        known = OnEventStatement(EventType(node), key, split);
    if (!known)
        Error("Invalid function.");
}

bool CMoxTrackParser::OnRailStatement(const String& key, const CAssignmentStyle& split)
{
    if (rails.IsEmpty())
        return false;
    STrackRail& rail = rails.Last();
    if (key.Equals("Name", 0))
        rail.name = split.GetValue(0);
    else if (key.Equals("Section", 0))
    {
        rail.from = split.GetValue(0).ToInt();
        rail.to = split.GetValue(1).ToInt();
    }
    else
        return false;
    return true;
}

bool CMoxTrackParser::OnStationStatement(const String& key, const CAssignmentStyle& split)
{
    if (stations.IsEmpty())
        return false;
    CTrack::SStation& station = stations.Last();
    if (key.Equals("Name", 0))
        station.name = LocalizedName(split.GetValue(0));
    else if (key.Equals("Position", 0))
        station.stopPosition = split.GetValue(0).ToInt();
    else if (key.Equals("Range", 0))
    {
        station.range1 = split.GetValue(0).ToInt();
        station.range2 = split.GetValue(1).ToInt();
    }
    else if (key.Equals("Door", 0))
    {
        const String side = split.GetValue(0);
        station.doors = side.Equals("Left", 0) ? -1 : (side.Equals("Right", 0) ? 1 : 0);
    }
    else if (key.Equals("Time", 0))
    {
        station.arrival = ParseTime(split.GetValue(0));
        station.departure = ParseTime(split.GetValue(1));
    }
    else
        return false;
    return true;
}

bool CMoxTrackParser::OnEventStatement(int type, const String& key, const CAssignmentStyle& split)
{
    if (type < 0 || events[type].IsEmpty())
        return false;
    CTrack::STrackEvent& event = events[type].Last();
    const String value = split.GetValue(0);
    bool known = true;
    if (key.Equals("Position", 0))
        event.position = value.ToInt();
    else if (type == CTrack::Brightness && key.Equals("Brightness", 0))
        event.value2 = value.ToFloat();
    else if (type == CTrack::RunSound && key.Equals("Sound", 0))
        event.value = value.ToInt();
    else if (type == CTrack::Fog && key.Equals("Distance", 0))
        event.value2 = value.ToFloat();
    else if (type == CTrack::Fog && key.Equals("Color", 0))
        event.value = FogColour(value.ToInt(), split.GetValue(1).ToInt(), split.GetValue(2).ToInt());
    else if (type == CTrack::Limit && key.Equals("Speed", 0))
        event.value = value.ToInt();
    else if ((type == CTrack::Sky || type == CTrack::Announce) && key.Equals("File", 0))
    {
        const String file = InFolder(GetDirectory(), value);
        SceneManager& scene = SceneManager::Instance();
        if (type == CTrack::Sky)
        {
            VTextureObject* texture = scene.LoadTexture(file, 1);
            event.value = texture ? scene.GetTextureIndex(texture) : -1;
        }
        else
        {
            CSound* sound = scene.LoadSound(file, 512, false);
            event.value = sound ? scene.GetSoundIndex(sound) : -1;
        }
    }
    else
        known = false;
    // A run sound event stands in both the run and the flange sound lists.
    if (known && type == CTrack::RunSound)
        events[CTrack::FlangeSound].Last() = event;
    return known;
}
