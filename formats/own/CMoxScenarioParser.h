// Reads a scenario file and drives the whole load of a scenario: the map
// (with the scenario's defines), then every track, then every train on its
// track with its timetable offset. The last "MyTrain" is the player's train,
// every other train runs under the automatic driver. Problems go to the
// load-message log under each file and line; what loaded stays loaded.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "parser/CCorvaneDataParser.h"

class CMoxScenarioParser : public CCorvaneDataParser
{
public:
    struct STrack
    {
        String name;  // trains name their track by it (exact)
        String file;  // track file, from the scenario's folder
    };

    struct STrain
    {
        String file;         // train file, from the scenario's folder
        String track;        // name of a track entry
        int departTime = 0;  // s added to every station time; -1 for an empty "DepartTime"
    };

    // Loads the scenario with myTrainFile (the menu's train file, from the
    // scenario's folder) as the player's train unless "MyTrain" names
    // another. True when the map, tracks and trains were loaded and the
    // player's train has a track with at least one station. False after
    // "File does not exist." (nothing loaded), "Invalid map filename."
    // (nothing loaded), "MyTrain does not exist." or "Not found any
    // stations." (the loaded world stays).
    bool Load(const char* scenarioPath, const char* myTrainFile);

protected:
    void OnNodeBegin(const String& name, int depth) override;
    void OnNodeEnd(const String&, int) override {}
    void OnStatement(const String& node, int depth, const String& statement) override;

private:
    void LoadTracks();
    void LoadTrains();

    String mapFile;            // "File" of the "Map" node
    Array<String> defines;     // non-empty "Defines" values, in file order
    Array<STrack> tracks;      // one per "Track" node
    Array<STrain> trains;      // one per "MyTrain" or "Train" node
    int myTrainIndex = -1;     // index in trains of the last "MyTrain"; -1 for none
    String myTrainFile;        // the menu's train file
};
