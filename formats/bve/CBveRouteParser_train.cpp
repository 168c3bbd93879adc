// The route reader's player train: made by Train.Folder, given the track by
// the finish. The one place where the reader meets the simulation.
#include "formats/bve/CBveRouteParser.h"

#include "formats/bve/CBveTrainParser.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"

void CBveRouteParser::LoadTrainFolder(const String& name)
{
    String folder;
    folder.Format("%s\\Train\\%s", GetDirectory(), name.GetBuffer());
    // An earlier train stays in the registry but is no longer the route's.
    train = TrainManager::Instance().CreateTrain(name);
    CBveTrainParser reader;
    reader.Load(folder.GetBuffer(), train);
}

void CBveRouteParser::GiveTrainTheRoute(int offset)
{
    train->SetRoute(track, offset);
    TrainManager::Instance().SetPlayerTrain(train);
}
