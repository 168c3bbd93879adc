// The Track class of the route reader: the dispatch, the one-line commands
// (geometry points and events), stations and stops, free objects and the
// sound commands. Side rails and the repeated structures are in
// CBveRouteParser_rails.cpp.
#include "formats/bve/CBveRouteParser.h"

#include "core/NamedHandler.h"
#include "parser/CFunctionBve2Style.h"
#include "world/BindRail.h"
#include "world/FreeRail.h"
#include "world/SceneManager.h"

namespace {

// Arguments are counted from 0 by j. The fixed 0 is the same function index that ParseTrack looks
// up with GetFunctionName(0), so these three helpers read the arguments of the command being
// dispatched.
String Arg(const CFunctionBve2Style& statement, int j)
{
    return statement.GetArg(0, j);
}

int IntArg(const CFunctionBve2Style& statement, int j)
{
    return statement.GetArg(0, j).ToInt();
}

float FloatArg(const CFunctionBve2Style& statement, int j)
{
    return statement.GetArg(0, j).ToFloat();
}

// Both ends count as inside: with 0 and 255 as limits, 255 passes and 256 does not.
bool IsIn(int value, int low, int high)
{
    return value >= low && value <= high;
}

}  // namespace

// Looks the function name up in the table and runs its handler on this parser. False means only
// that HasFunction turned the statement down. An unknown name is reported and still gives true, so
// a caller cannot read true as "the command was carried out".
bool CBveRouteParser::ParseTrack(const CFunctionBve2Style& statement)
{
    using Statement = const CFunctionBve2Style&;
    // Every command the Track class knows. The ones without a handler are of
    // the published format but not built by this game.
    static constexpr SNamedHandler<CBveRouteParser, CFunctionBve2Style> kCommands[] = {
        {"Rail", [](CBveRouteParser& r, Statement s) { r.TrackSideRail(s, false); }},
        {"RailStart", [](CBveRouteParser& r, Statement s) { r.TrackSideRail(s, false); }},
        {"RailEnd", [](CBveRouteParser& r, Statement s) { r.TrackSideRail(s, true); }},
        {"RailType", [](CBveRouteParser& r, Statement s) { r.TrackRailType(s); }},
        {"Sta", [](CBveRouteParser& r, Statement s) { r.TrackStation(s); }},
        {"Stop", [](CBveRouteParser& r, Statement s) { r.TrackStop(s); }},
        {"Form", [](CBveRouteParser& r, Statement s) { r.TrackForm(s); }},
        {"Pole", [](CBveRouteParser& r, Statement s) { r.TrackPole(s); }},
        {"PoleEnd",
         [](CBveRouteParser& r, Statement s) {
             // One routine ends poles, walls and dikes alike. Each entry hands it the matching
             // repeater set, its error text and the Repeat method, and these three must belong to
             // the same kind.
             r.TrackRepeaterEnd(s, r.poleRepeaters, "Track.PoleEnd Invalid rail index.", &CBveRouteParser::RepeatPole);
         }},
        {"Wall", [](CBveRouteParser& r, Statement s) { r.TrackWallOrDike(s, false); }},
        {"WallEnd",
         [](CBveRouteParser& r, Statement s) {
             r.TrackRepeaterEnd(s, r.wallRepeaters, "Track.WallEnd Invalid rail index.", &CBveRouteParser::RepeatWall);
         }},
        {"Dike", [](CBveRouteParser& r, Statement s) { r.TrackWallOrDike(s, true); }},
        {"DikeEnd",
         [](CBveRouteParser& r, Statement s) {
             r.TrackRepeaterEnd(s, r.dikeRepeaters, "Track.DikeEnd Invalid rail index.", &CBveRouteParser::RepeatDike);
         }},
        {"FreeObj", [](CBveRouteParser& r, Statement s) { r.TrackFreeObj(s); }},
        {"Announce", [](CBveRouteParser& r, Statement s) { r.TrackSound(s, false); }},
        {"Doppler", [](CBveRouteParser& r, Statement s) { r.TrackSound(s, true); }},
        {"Pitch",
         [](CBveRouteParser& r, Statement s) {
             // Pitch, Curve and Turn all put their point at blockPosition, not at position, and
             // pass the argument on without scaling it.
             r.mainRail->AddPoint(r.blockPosition, CRail::Pitch, false, FloatArg(s, 0));
         }},
        {"Curve",
         [](CBveRouteParser& r, Statement s) {
             r.mainRail->AddPoint(r.blockPosition, CRail::Curve, false, FloatArg(s, 0));
         }},
        {"Turn",
         [](CBveRouteParser& r, Statement s) {
             r.mainRail->AddPoint(r.blockPosition, CRail::Turn, false, FloatArg(s, 0));
         }},
        {"Height",
         [](CBveRouteParser& r, Statement s) {
             // The height goes to the ground rail with its sign turned: 0.3 is stored as a
             // vertical offset of -0.3. The main rail gets no point from it.
             r.groundRail->AddPoint(r.blockPosition, CRail::OffsetY, false, -FloatArg(s, 0));
         }},
        {"Brightness",
         [](CBveRouteParser& r, Statement s) {
             // Scales 0..255 to 0..1, so 51 gives 0.2. Unlike the geometry points, the event
             // stands at position itself.
             r.AddEvent(CTrack::Brightness, r.position, 0, static_cast<float>(IntArg(s, 0)) / 255.0f);
         }},
        {"Fog", [](CBveRouteParser& r, Statement s) { r.TrackFog(s); }},
        {"Pattern",
         [](CBveRouteParser& r, Statement s) { r.AddEvent(CTrack::Limit, r.position, IntArg(s, 1), 0.0f); }},
        {"Limit",
         [](CBveRouteParser& r, Statement s) { r.AddEvent(CTrack::Limit, r.blockPosition, IntArg(s, 0), 0.0f); }},
        {"Ground", [](CBveRouteParser& r, Statement s) { r.TrackGround(s); }},
        {"Crack", [](CBveRouteParser& r, Statement s) { r.TrackCrack(s); }},
        {"Back", [](CBveRouteParser& r, Statement s) { r.TrackBack(s); }},
        {"Accuracy", nullptr},
        {"Adhesion", nullptr},
        {"Section", nullptr},
        {"SigF", nullptr},
        {"Beacon", nullptr},
        {"Signal", nullptr},
        {"Sig", nullptr},
        {"Relay", nullptr},
        {"Transponder", nullptr},
        {"Tr", nullptr},
        {"Marker", nullptr},
        {"PreTrain", nullptr},
    };

    if (!HasFunction(statement))
        return false;
    if (!RunNamedHandler(kCommands, statement.GetFunctionName(0), *this, statement))
        Error("Invalid track function.");
    return true;
}

// Arguments 2 to 4 are the colour and argument 0 goes into the event's float value. Argument 1 is
// not read here.
void CBveRouteParser::TrackFog(const CFunctionBve2Style& statement)
{
    // Packs the three channels with the first in the lowest byte and the top byte full: 255, 128,
    // 0 becomes 0xFF0080FF. The masks keep a channel from spilling into its neighbour, since 256
    // would otherwise set the lowest bit of the next one. The cast to unsigned comes first so that
    // the shifts work on unsigned values.
    const uint32_t colour = (static_cast<uint32_t>(IntArg(statement, 2)) & 0xFFu) |
                            (static_cast<uint32_t>(IntArg(statement, 3)) & 0xFFu) << 8 |
                            (static_cast<uint32_t>(IntArg(statement, 4)) & 0xFFu) << 16 | 0xFF000000u;
    AddEvent(CTrack::Fog, blockPosition, static_cast<int32_t>(colour), static_cast<float>(IntArg(statement, 0)));
}

void CBveRouteParser::TrackGround(const CFunctionBve2Style& statement)
{
    // The restart comes before the index check, so a bad index still restarts the repeater at this
    // point. It then only leaves the structure as Restart left it.
    Restart(groundRepeater, &CBveRouteParser::RepeatGroundAt, 0);
    const int structure = IntArg(statement, 0);
    if (IsIn(structure, 0, 255))
        groundRepeater.structure = structure;
    else
        Error("Track.Ground Invalid structure index.");
}

// Ties rail a to rail b with a left and a right structure that share the index s. Rail 0 is
// accepted for a but not for b. The rails are tested first, so a statement with several bad
// arguments files one message.
void CBveRouteParser::TrackCrack(const CFunctionBve2Style& statement)
{
    const int a = IntArg(statement, 0);
    const int b = IntArg(statement, 1);
    const int s = IntArg(statement, 2);
    if (!IsIn(a, 0, 15) || !IsIn(b, 1, 15))
        Error("Track.Crack Invalid rail index.");
    else if (!IsIn(s, 0, 255))
        Error("Track.Crack Invalid structure index.");
    else
        AddCrossPlacement(a, b, blockPosition, structures.Get(CBveStructureTable::CrackL, s),
                          structures.Get(CBveStructureTable::CrackR, s), true);
}

// The event carries the table's entry for the background, not the number written in the route. An
// index in range that no statement has filled therefore yields an event with the value -1.
void CBveRouteParser::TrackBack(const CFunctionBve2Style& statement)
{
    const int background = IntArg(statement, 0);
    if (IsIn(background, 0, 255))
        AddEvent(CTrack::Sky, position, structures.Get(CBveStructureTable::Background, background), 0.0f);
    else
        Error("Track.Back Invalid structure index.");
}

// Each event type has a list of its own, and events are appended in the order of the calls.
// Nothing is sorted or merged here: two events of one type at the same place both stay, the later
// one behind.
void CBveRouteParser::AddEvent(CTrack::EEventType type, int32_t at, int32_t value, float value2)
{
    CTrack::STrackEvent event;
    event.position = at;
    event.value = value;
    event.value2 = value2;
    events[type].PushBack(event);
}

// Appends a station that has no stop yet: stopPosition is -1 and range1 holds the block where the
// station was declared. TrackStop later fills in the stop on the last station of the list, so the
// order of the statements in the route matters.
void CBveRouteParser::TrackStation(const CFunctionBve2Style& statement)
{
    CTrack::SStation station;
    station.name = Arg(statement, 0);
    station.stopPosition = -1;
    station.range1 = blockPosition;
    station.range2 = 0;
    station.doors = IntArg(statement, 4);
    station.departure = ParseTime(Arg(statement, 2));
    // "P", in either case, stores an arrival of -1 and leaves the departure as parsed, without the
    // defaults below.
    if (Arg(statement, 1).Equals("P", 0))
        station.arrival = -1;
    else
    {
        station.arrival = ParseTime(Arg(statement, 1));
        // A negative time counts as not given. With both absent the station gets 0 and 30. With
        // one absent it is placed 30 from the other, and the arrival is held at 0 or above: a
        // departure of 100 gives 70, one of 20 gives 0.
        if (station.arrival < 0 && station.departure < 0)
        {
            station.arrival = 0;
            station.departure = 30;
        }
        else if (station.arrival < 0)
            station.arrival = station.departure - 30 < 0 ? 0 : station.departure - 30;
        else if (station.departure < 0)
            station.departure = station.arrival + 30;
    }
    stations.PushBack(station);
}

// Completes the station added last. Without a station, or when the stop lies before the station's
// block, the statement is dropped without a message.
void CBveRouteParser::TrackStop(const CFunctionBve2Style& statement)
{
    const int backward = IntArg(statement, 1);
    const int forward = IntArg(statement, 2);
    if (stations.IsEmpty())
        return;
    CTrack::SStation& station = stations.Last();
    // A stop before its station's block is not that station's.
    if (station.range1 < 0 || station.range1 > position)
        return;
    station.stopPosition = position;
    // Here range1 changes its meaning from the block position to the distance between that block
    // and the stop. For a station at 1200 and a stop at 1250 it becomes 50. The check above needs
    // the old meaning, so it has to run before this line.
    station.range1 = position - station.range1;
    // The larger of the two tolerances serves both directions: 5 backward and 10 forward store 10.
    station.range2 = backward > forward ? backward : forward;
}

void CBveRouteParser::TrackFreeObj(const CFunctionBve2Style& statement)
{
    const int rail = IntArg(statement, 0);
    const int index = IntArg(statement, 1);
    // Rail -1 is allowed besides 0 to 15 and is passed to AddPlacement as it is.
    if (!IsIn(rail, -1, 15))
    {
        Error("Track.FreeObj Invalid rail index.");
        return;
    }
    // The limits match the FreeObj block of the structure table, which has 65,536 entries and is
    // the largest of its kinds.
    if (!IsIn(index, 0, 65535))
    {
        Error("Track.FreeObj Invalid structure index.");
        return;
    }
    hkvMat4 offset;
    // Argument 2 moves the object along the first axis and argument 3 along the third. The second
    // component stays 0.
    offset.setTranslation(hkvVec3(FloatArg(statement, 2), 0.0f, FloatArg(statement, 3)));
    hkvMat4 yaw;
    // The angle is negated before the rotation is built. The order of the product below matters
    // too: a shift and a rotation do not commute, so swapping them would move an object that has
    // both.
    yaw.setRotationMatrixZ(-FloatArg(statement, 4));
    AddPlacement(rail, position, 0, true, structures.Get(CBveStructureTable::FreeObj, index), offset.multiply(yaw));
}

// Both commands load their file from the "Sound" folder, and doppler is passed on to the loader.
// An announcement becomes a track event, while a Doppler sound becomes a record with its own
// offset in dopplerSounds.
void CBveRouteParser::TrackSound(const CFunctionBve2Style& statement, bool doppler)
{
    const String file = Arg(statement, 0);
    if (file.IsEmpty())
    {
        Error(doppler ? "Track.Doppler Invalid sound filename." : "Track.Announce Invalid sound filename.");
        return;
    }
    SceneManager& scene = SceneManager::Instance();
    const int sound = scene.GetSoundIndex(scene.LoadSound(RoutePath("Sound", file), 512, doppler));
    if (!doppler)
    {
        AddEvent(CTrack::Announce, position, sound, 0.0f);
        return;
    }
    // The record is bound to rail 0, and arguments 1 and 2 give its x and y. An announcement
    // returns above and never reads them.
    SDopplerSound record;
    record.rail = 0;
    record.position = position;
    record.sound = sound;
    record.x = FloatArg(statement, 1);
    record.y = FloatArg(statement, 2);
    dopplerSounds.PushBack(record);
}
