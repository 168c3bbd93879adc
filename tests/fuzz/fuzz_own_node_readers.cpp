// Any bytes as every node-format reader of the own files: the language
// file, the map-package list, the track, train and scenario readers (which
// may read the same file again as its map, tracks and trains). The bytes are
// written to "scenarios.txt" in a mounted temporary folder, so that the
// readers open them through the file manager as the game does.
#include "FuzzFolder.h"
#include "FuzzNumbers.h"
#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "formats/own/CMoxLanguageParser.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "formats/own/CMoxScenarioParser.h"
#include "formats/own/CMoxTrackParser.h"
#include "formats/own/CMoxTrainParser.h"
#include "formats/own/OwnReaderWorld.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        const std::string made = MakeFuzzFolder("railux-fuzz-own").string();
        std::ofstream(made + "/scenarios.txt");
        Vision::File.AddFileSystem("fuzz", made.c_str());
        Vision::File.AddSearchPath(":fuzz");
        return made;
    }();
    return folder;
}

void ResetWorld()
{
    TrainManager::Instance().Clear();
    TrainManager::Instance().Init();
    TrackManager::Instance().Clear();
    RailManager::Instance().Clear();
    SceneManager::Instance().Unload();
    GUIManager::Instance().ClearTexts();
    LogManager::Instance().Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (NamesLongMapRail(data, size))  // the scenario reads the bytes as its map too
        return 0;
    std::ofstream(Folder() + "/scenarios.txt", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    CMoxLanguageParser language;
    language.Load("scenarios.txt");
    CMoxMapInfoParser list;
    list.LoadList();
    for (int i = 0; i < list.GetScenarioCount(); ++i)
        list.GetScenario(i)->name.GetLength();

    CTrack* track = TrackManager::Instance().AddTrack("fuzz");
    CMoxTrackParser trackReader;
    trackReader.Load("scenarios.txt", track);
    CTrain* train = TrainManager::Instance().CreateTrain("fuzz");
    CMoxTrainParser trainReader;
    trainReader.Load("scenarios.txt", train);
    CMoxScenarioParser scenario;
    scenario.Load("scenarios.txt", "scenarios.txt");

    ResetWorld();
    return 0;
}
