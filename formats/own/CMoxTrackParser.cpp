/*
 * Gathers rails, stations and events while parsing and hands them to the track once the file is
 * closed. OnNodeBegin appends a blank record for a node, and OnStatement passes its statements to
 * the handler for the enclosing top node, which writes into the last record through a table of
 * keys. Positions stay on the file's scale until Deliver, since the first rail, which sets the
 * zero point, may come after the stations or events.
 */
#include "formats/own/CMoxTrackParser.h"

#include "formats/own/OwnReaderWorld.h"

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

// FlangeSound has no row, since its list is filled along with RunSound's. The type found here also
// serves as the index into the events array.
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
    // The shifts are unsigned because 255 in the top byte does not fit a positive int. Red 255,
    // green 128, blue 0 gives 0xFF0080FF, returned as -16744193; a component of 256 becomes 0 and
    // -1 becomes 255.
    const uint32_t bytes = (static_cast<uint32_t>(red) & 0xFF) | (static_cast<uint32_t>(green) & 0xFF) << 8 |
                           (static_cast<uint32_t>(blue) & 0xFF) << 16 | 0xFFu << 24;
    return static_cast<int32_t>(bytes);
}

CTrack::SStation NewStation()
{
    // Keys that a "Station" node leaves out keep these zeros; doors 0 means neither left nor
    // right.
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
        Error(GetOpenFailure());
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

    // With a first rail from 5000 to 2000, a station at 4700 gets distance 300, and so would one
    // at 5300, as the direction is lost. A file without rails uses base 0, which leaves positive
    // positions as they are.
    const int32_t base = rails.IsEmpty() ? 0 : rails[0].from;
    for (CTrack::SStation& station : stations)
    {
        // The position is rewritten in place, so a second Deliver on the same lists would apply
        // the base twice; Load empties them right after. range1 and range2 pass through as read.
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
            // Both lists grow together here, so the last run sound and the last flange sound
            // belong to the same node. OnEventStatement relies on that pairing when it copies one
            // over the other.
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
    using Split = const CAssignmentStyle&;
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // built at compile time; the record to change comes in as an argument.
    static constexpr SKeyHandler<STrackRail> kKeys[] = {
        {"Name", [](STrackRail& rail, Split s) { rail.name = s.GetValue(0); }},
        {"Section",
         [](STrackRail& rail, Split s) {
             rail.from = s.GetValue(0).ToInt();
             rail.to = s.GetValue(1).ToInt();
         }},
    };
    if (rails.IsEmpty())
        return false;
    return RunNamedHandler(kKeys, key, rails.Last(), split);
}

bool CMoxTrackParser::OnStationStatement(const String& key, const CAssignmentStyle& split)
{
    using Split = const CAssignmentStyle&;
    static constexpr SKeyHandler<CTrack::SStation> kKeys[] = {
        {"Name", [](CTrack::SStation& station, Split s) { station.name = LocalizedName(s.GetValue(0)); }},
        {"Position", [](CTrack::SStation& station, Split s) { station.stopPosition = s.GetValue(0).ToInt(); }},
        {"Range",
         [](CTrack::SStation& station, Split s) {
             station.range1 = s.GetValue(0).ToInt();
             station.range2 = s.GetValue(1).ToInt();
         }},
        {"Door",
         [](CTrack::SStation& station, Split s) {
             const String side = s.GetValue(0);
             // Text other than the two sides gives 0 without a message.
             station.doors = side.Equals("Left", 0) ? -1 : (side.Equals("Right", 0) ? 1 : 0);
         }},
        {"Time",
         [](CTrack::SStation& station, Split s) {
             station.arrival = ParseTime(s.GetValue(0));
             station.departure = ParseTime(s.GetValue(1));
         }},
    };
    if (stations.IsEmpty())
        return false;
    return RunNamedHandler(kKeys, key, stations.Last(), split);
}

bool CMoxTrackParser::OnEventStatement(int type, const String& key, const CAssignmentStyle& split)
{
    // Carries what the captureless handlers need: the reader for loading files, the record to
    // fill, and the type that decides between texture and sound.
    struct SEvent
    {
        CMoxTrackParser& reader;
        CTrack::STrackEvent& event;
        int type;  // CTrack::EEventType
    };
    using Split = const CAssignmentStyle&;
    struct SEventKey
    {
        int type;  // the event kind the key belongs to; -1 for every kind
        SKeyHandler<SEvent> row;
    };
    // Integers, colours and cache indexes go to value, brightness and fog distance to value2.
    // "Switch" has no row of its own and accepts just "Position". A key of another kind, such as
    // "Speed" in a "Fog" node, matches no row and is reported by OnStatement.
    static constexpr SEventKey kKeys[] = {
        {-1, {"Position", [](SEvent& e, Split s) { e.event.position = s.GetValue(0).ToInt(); }}},
        {CTrack::Brightness, {"Brightness", [](SEvent& e, Split s) { e.event.value2 = s.GetValue(0).ToFloat(); }}},
        {CTrack::RunSound, {"Sound", [](SEvent& e, Split s) { e.event.value = s.GetValue(0).ToInt(); }}},
        {CTrack::Fog, {"Distance", [](SEvent& e, Split s) { e.event.value2 = s.GetValue(0).ToFloat(); }}},
        {CTrack::Fog,
         {"Color",
          [](SEvent& e, Split s) {
              e.event.value = FogColour(s.GetValue(0).ToInt(), s.GetValue(1).ToInt(), s.GetValue(2).ToInt());
          }}},
        {CTrack::Limit, {"Speed", [](SEvent& e, Split s) { e.event.value = s.GetValue(0).ToInt(); }}},
        {CTrack::Sky, {"File", [](SEvent& e, Split s) { e.reader.OnEventFile(e.type, e.event, s.GetValue(0)); }}},
        {CTrack::Announce,
         {"File", [](SEvent& e, Split s) { e.reader.OnEventFile(e.type, e.event, s.GetValue(0)); }}},
    };
    // EventType gives -1 for an unknown node name, which must be stopped before it indexes events.
    if (type < 0 || events[type].IsEmpty())
        return false;
    SEvent target{*this, events[type].Last(), type};
    bool known = false;
    for (const SEventKey& row : kKeys)
        if ((row.type < 0 || row.type == type) && key.Equals(row.row.name, 0))
        {
            row.row.handler(target, split);
            known = true;
            break;
        }
    // A run sound event stands in both the run and the flange sound lists.
    if (known && type == CTrack::RunSound)
        events[CTrack::FlangeSound].Last() = target.event;
    return known;
}

void CMoxTrackParser::OnEventFile(int type, CTrack::STrackEvent& event, const String& name)
{
    const String file = InFolder(GetDirectory(), name);
    SceneManager& scene = SceneManager::Instance();
    if (type == CTrack::Sky)
    {
        VTextureObject* texture = scene.LoadTexture(file, 1);
        // A failed load keeps the event at its position instead of dropping it.
        event.value = texture ? scene.GetTextureIndex(texture) : -1;
    }
    else
    {
        CSound* sound = scene.LoadSound(file, 512, false);
        event.value = sound ? scene.GetSoundIndex(sound) : -1;
    }
}
