// The Track class of the route reader: the dispatch, the one-line commands
// (geometry points and events), stations and stops, free objects and the
// sound commands. Side rails and the repeated structures are in
// CBveRouteParser_rails.cpp.
#include "formats/bve/CBveRouteParser.h"

#include "parser/CFunctionBve2Style.h"
#include "world/BindRail.h"
#include "world/FreeRail.h"
#include "world/SceneManager.h"

namespace {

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

bool IsIn(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Commands of the published format that this game does not build.
constexpr const char* kIgnoredCommands[] = {"Accuracy", "Adhesion", "Section", "SigF",    "Beacon",
                                            "Signal",   "Sig",      "Relay",   "Transponder", "Tr",
                                            "Marker",   "PreTrain"};

}  // namespace

bool CBveRouteParser::ParseTrack(const CFunctionBve2Style& statement)
{
    if (!HasFunction(statement))
        return false;
    const String name = statement.GetFunctionName(0);
    if (name.Equals("Rail", 0) || name.Equals("RailStart", 0))
        TrackSideRail(statement, false);
    else if (name.Equals("RailEnd", 0))
        TrackSideRail(statement, true);
    else if (name.Equals("RailType", 0))
        TrackRailType(statement);
    else if (name.Equals("Sta", 0))
        TrackStation(statement);
    else if (name.Equals("Stop", 0))
        TrackStop(statement);
    else if (name.Equals("Form", 0))
        TrackForm(statement);
    else if (name.Equals("Pole", 0))
        TrackPole(statement);
    else if (name.Equals("PoleEnd", 0))
        TrackRepeaterEnd(statement, poleRepeaters, "Track.PoleEnd Invalid rail index.", &CBveRouteParser::RepeatPole);
    else if (name.Equals("Wall", 0))
        TrackWallOrDike(statement, false);
    else if (name.Equals("WallEnd", 0))
        TrackRepeaterEnd(statement, wallRepeaters, "Track.WallEnd Invalid rail index.", &CBveRouteParser::RepeatWall);
    else if (name.Equals("Dike", 0))
        TrackWallOrDike(statement, true);
    else if (name.Equals("DikeEnd", 0))
        TrackRepeaterEnd(statement, dikeRepeaters, "Track.DikeEnd Invalid rail index.", &CBveRouteParser::RepeatDike);
    else if (name.Equals("FreeObj", 0))
        TrackFreeObj(statement);
    else if (name.Equals("Announce", 0))
        TrackSound(statement, false);
    else if (name.Equals("Doppler", 0))
        TrackSound(statement, true);
    else if (!TrackSimple(name, statement))
    {
        for (const char* ignored : kIgnoredCommands)
            if (name.Equals(ignored, 0))
                return true;
        Error("Invalid track function.");
    }
    return true;
}

bool CBveRouteParser::TrackSimple(const String& name, const CFunctionBve2Style& statement)
{
    if (name.Equals("Pitch", 0))
        mainRail->AddPoint(blockPosition, CRail::Pitch, false, FloatArg(statement, 0));
    else if (name.Equals("Curve", 0))
        mainRail->AddPoint(blockPosition, CRail::Curve, false, FloatArg(statement, 0));
    else if (name.Equals("Turn", 0))
        mainRail->AddPoint(blockPosition, CRail::Turn, false, FloatArg(statement, 0));
    else if (name.Equals("Height", 0))
        groundRail->AddPoint(blockPosition, CRail::OffsetY, false, -FloatArg(statement, 0));
    else if (name.Equals("Brightness", 0))
        AddEvent(CTrack::Brightness, position, 0, static_cast<float>(IntArg(statement, 0)) / 255.0f);
    else if (name.Equals("Fog", 0))
    {
        const uint32_t colour = (static_cast<uint32_t>(IntArg(statement, 2)) & 0xFFu) |
                                (static_cast<uint32_t>(IntArg(statement, 3)) & 0xFFu) << 8 |
                                (static_cast<uint32_t>(IntArg(statement, 4)) & 0xFFu) << 16 | 0xFF000000u;
        AddEvent(CTrack::Fog, blockPosition, static_cast<int32_t>(colour), static_cast<float>(IntArg(statement, 0)));
    }
    else if (name.Equals("Pattern", 0))
        AddEvent(CTrack::Limit, position, IntArg(statement, 1), 0.0f);
    else if (name.Equals("Limit", 0))
        AddEvent(CTrack::Limit, blockPosition, IntArg(statement, 0), 0.0f);
    else if (name.Equals("Ground", 0))
    {
        Restart(groundRepeater, &CBveRouteParser::RepeatGroundAt, 0);
        const int structure = IntArg(statement, 0);
        if (IsIn(structure, 0, 255))
            groundRepeater.structure = structure;
        else
            Error("Track.Ground Invalid structure index.");
    }
    else if (name.Equals("Crack", 0))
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
    else if (name.Equals("Back", 0))
    {
        const int background = IntArg(statement, 0);
        if (IsIn(background, 0, 255))
            AddEvent(CTrack::Sky, position, structures.Get(CBveStructureTable::Background, background), 0.0f);
        else
            Error("Track.Back Invalid structure index.");
    }
    else
        return false;
    return true;
}

void CBveRouteParser::AddEvent(CTrack::EEventType type, int32_t at, int32_t value, float value2)
{
    CTrack::STrackEvent event;
    event.position = at;
    event.value = value;
    event.value2 = value2;
    events[type].PushBack(event);
}

void CBveRouteParser::TrackStation(const CFunctionBve2Style& statement)
{
    CTrack::SStation station;
    station.name = Arg(statement, 0);
    station.stopPosition = -1;
    station.range1 = blockPosition;
    station.range2 = 0;
    station.doors = IntArg(statement, 4);
    station.departure = ParseTime(Arg(statement, 2));
    if (Arg(statement, 1).Equals("P", 0))
        station.arrival = -1;
    else
    {
        station.arrival = ParseTime(Arg(statement, 1));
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
    station.range1 = position - station.range1;
    station.range2 = backward > forward ? backward : forward;
}

void CBveRouteParser::TrackFreeObj(const CFunctionBve2Style& statement)
{
    const int rail = IntArg(statement, 0);
    const int index = IntArg(statement, 1);
    if (!IsIn(rail, -1, 15))
    {
        Error("Track.FreeObj Invalid rail index.");
        return;
    }
    if (!IsIn(index, 0, 65535))
    {
        Error("Track.FreeObj Invalid structure index.");
        return;
    }
    hkvMat4 offset;
    offset.setTranslation(hkvVec3(FloatArg(statement, 2), 0.0f, FloatArg(statement, 3)));
    hkvMat4 yaw;
    yaw.setRotationMatrixZ(-FloatArg(statement, 4));
    AddPlacement(rail, position, 0, true, structures.Get(CBveStructureTable::FreeObj, index), offset.multiply(yaw));
}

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
    SDopplerSound record;
    record.rail = 0;
    record.position = position;
    record.sound = sound;
    record.x = FloatArg(statement, 1);
    record.y = FloatArg(statement, 2);
    dopplerSounds.PushBack(record);
}
