/*
 * Connects the lower layers to the game by handing them plain function pointers. The settings and
 * handle functions look their value up in the game's singletons whenever they are called, so a
 * changed setting or another player train is seen without installing again.
 */
#include "app/GameSeams.h"

#include "formats/bve/CBveObjectParser.h"
#include "formats/own/CMoxLanguageParser.h"
#include "formats/own/CMoxObjectParser.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"
#include "ui/RegisterDialogTypes.h"
#include "world/ObjectReaders.h"
#include "world/SceneSettings.h"

namespace {

float SettingsVisibility()
{
    return GameController::Instance().GetSettings()->visibility;
}

int SettingsLanguage()
{
    return GameController::Instance().GetSettings()->language;
}

GUIManager::SHandlePositions PlayerHandlePositions()
{
    const CTrain* train = TrainManager::Instance().GetPlayerTrain();
    // Without a player train the positions are value-initialised instead of being read through a
    // null pointer.
    if (!train)
        return {};
    return {train->GetPowerNotch(), train->GetBrakeNotch()};
}

void ReadLanguageFile(const char* file)
{
    // The result does not matter: without the file the tables stay empty.
    CMoxLanguageParser reader;
    reader.Load(file);
}

}  // namespace

void RestoreGameObjectReaders()
{
    SetObjectReader(ObjectReaderOwnMesh, &CMoxObjectParser::ReadObjectFile);
    SetObjectReader(ObjectReaderBve, &CBveObjectParser::LoadObject);
}

void InstallGameSeams()
{
    // The readers sit in a function of their own, so they can be put back later without
    // registering the dialog types again.
    RestoreGameObjectReaders();
    RegisterDialogTypes();
    SetSceneVisibilitySource(&SettingsVisibility);
    GUIManager& gui = GUIManager::Instance();
    gui.SetLanguageFileReader(&ReadLanguageFile);
    gui.SetLanguageSource(&SettingsLanguage);
    gui.SetHandlePositionSource(&PlayerHandlePositions);
}
