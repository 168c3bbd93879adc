/*
 * Parses the whole scenario into lists before building anything, then loads map, tracks and trains
 * in that order. OnNodeBegin appends a record when a track or train node opens and OnStatement
 * fills the last record, so the two share the lists and follow the file's node order. Load clears
 * that state, runs the parse and works through the lists. Trains find their track by name, which
 * is why the tracks are loaded before them.
 */
#include "formats/own/CMoxScenarioParser.h"

#include "core/Helpers.h"
#include "formats/own/CMoxTrackParser.h"
#include "formats/own/CMoxTrainParser.h"
#include "formats/own/OwnReaderWorld.h"
#include "formats/own/OwnStatement.h"
#include "parser/CAssignmentStyle.h"

bool CMoxScenarioParser::Load(const char* scenarioPath, const char* chosenTrainFile)
{
    if (!Open(scenarioPath))
    {
        Error(GetOpenFailure());
        return false;
    }
    // A second Load on the same object must not see the records of the first. myTrainFile has to
    // be set before Parse, because OnNodeBegin copies it into a "MyTrain" record as the node
    // opens.
    mapFile.Clear();
    defines.Release();
    tracks.Release();
    trains.Release();
    myTrainIndex = -1;
    myTrainFile = chosenTrainFile;
    Parse();
    Close();

    if (mapFile.IsEmpty())
    {
        Error("Invalid map filename.");
        return false;
    }
    CMoxMapParser map;
    map.Load(InFolder(GetDirectory(), mapFile).GetBuffer(), defines);
    LoadTracks();
    LoadTrains();

    CTrain* player = TrainManager::Instance().GetPlayerTrain();
    if (player == nullptr)
    {
        Error("MyTrain does not exist.");
        return false;
    }
    if (player->GetTrack() == nullptr || player->GetTrack()->GetStationCount() == 0)
    {
        Error("Not found any stations.");
        return false;
    }
    return true;
}

void CMoxScenarioParser::LoadTracks()
{
    for (const STrack& entry : tracks)
    {
        if (entry.name.IsEmpty() || entry.file.IsEmpty())
            continue;
        CTrack* track = TrackManager::Instance().AddTrack(entry.name);
        CMoxTrackParser reader;
        reader.Load(InFolder(GetDirectory(), entry.file).GetBuffer(), track);
    }
}

void CMoxScenarioParser::LoadTrains()
{
    for (int i = 0; i < trains.GetCount(); ++i)
    {
        const STrain& entry = trains[i];
        CTrack* track = TrackManager::Instance().Find(entry.track);
        // An entry whose track name TrackManager does not know, or whose file is empty, creates no
        // train and files no message here. If it is the entry at myTrainIndex, this loop does not
        // call SetPlayerTrain.
        if (track == nullptr || entry.file.IsEmpty())
            continue;
        CTrain* train = TrainManager::Instance().CreateTrain(entry.file);
        // With "MyTrain" entries at 0 and 2, myTrainIndex is 2, so entry 0 runs as an AI train.
        if (i == myTrainIndex)
            TrainManager::Instance().SetPlayerTrain(train);
        else
            train->SetAI(true);
        CMoxTrainParser reader;
        reader.Load(InFolder(GetDirectory(), entry.file).GetBuffer(), train);
        train->SetRoute(track, entry.departTime);
    }
}

void CMoxScenarioParser::OnNodeBegin(const String& name, int depth)
{
    const String top = GetNodeName(0);
    if (depth == 0 && (name.Equals("Map", 0) || name.Equals("Trains", 0)))
        return;
    if (depth == 1 && top.Equals("Map", 0) && name.Equals("Track", 0))
    {
        tracks.PushBack(STrack());
        return;
    }
    if (depth == 1 && top.Equals("Trains", 0) && name.Equals("MyTrain", 0))
    {
        // The menu's file is a default: a "File" statement in the node overwrites it later, even
        // with an empty value.
        trains.PushBack(STrain()).file = myTrainFile;
        myTrainIndex = trains.GetCount() - 1;
        return;
    }
    if (depth == 1 && top.Equals("Trains", 0) && name.Equals("Train", 0))
    {
        trains.PushBack(STrain());
        return;
    }
    SkipNode();
    Error("Invalid node.");
}

void CMoxScenarioParser::OnStatement(const String& node, int depth, const String& statement)
{
    if (depth > 1)
    {
        Error("Invalid function.");
        return;
    }
    CAssignmentStyle split;
    if (!SplitStatement(*this, statement, split))
        return;
    const String key = split.GetName();
    const String value = split.GetValue(0);
    if (depth == 0 && node.Equals("Map", 0) && key.Equals("Defines", 0))
    {
        // Values of repeated "Defines" statements add up, whereas a repeated "File" below replaces
        // the earlier name.
        for (int i = 0; i < split.GetValueCount(); ++i)
            if (!split.GetValue(i).IsEmpty())
                defines.PushBack(split.GetValue(i));
        return;
    }
    if (depth == 0 && node.Equals("Map", 0) && key.Equals("File", 0))
    {
        mapFile = value;
        return;
    }
    // Opening the node appended the record a statement writes into.
    if (depth == 1 && node.Equals("Track", 0) && !tracks.IsEmpty())
    {
        if (key.Equals("Name", 0))
        {
            tracks.Last().name = value;
            return;
        }
        if (key.Equals("File", 0))
        {
            tracks.Last().file = value;
            return;
        }
    }
    if (depth == 1 && (node.Equals("MyTrain", 0) || node.Equals("Train", 0)) && !trains.IsEmpty())
    {
        STrain& train = trains.Last();
        if (key.Equals("File", 0))
        {
            train.file = value;
            return;
        }
        if (key.Equals("Track", 0))
        {
            train.track = value;
            return;
        }
        if (key.Equals("DepartTime", 0))
        {
            train.departTime = ParseTime(value);
            return;
        }
    }
    Error("Invalid function.");
}
