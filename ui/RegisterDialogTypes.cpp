#include "ui/RegisterDialogTypes.h"

#include "engine/gui/VType.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "ui/CustomDialog.h"
#include "ui/CustomListCtrl.h"
#include "ui/GameDialog.h"
#include "ui/LaunchDialog.h"
#include "ui/LoadingDialog.h"
#include "ui/MenuDialog.h"
#include "ui/MenuSelection.h"

namespace {

void RegisterBaseTypes()
{
    V_RUNTIME_CLASS(CustomListCtrl).RegisterWithModule(VisionEnginePlugin::GetModule());
    V_RUNTIME_CLASS(CustomDialog).RegisterWithModule(VisionEnginePlugin::GetModule());
}

// The game's dialogs, registered after the process-wide objects below.
void RegisterDialogs()
{
    V_RUNTIME_CLASS(LaunchDialog).RegisterWithModule(VisionEnginePlugin::GetModule());
    V_RUNTIME_CLASS(LoadingDialog).RegisterWithModule(VisionEnginePlugin::GetModule());
    V_RUNTIME_CLASS(MenuDialog).RegisterWithModule(VisionEnginePlugin::GetModule());
    V_RUNTIME_CLASS(GameDialog).RegisterWithModule(VisionEnginePlugin::GetModule());
}

// Definitions run in this order before main.
const bool kBaseTypesRegistered = (RegisterBaseTypes(), true);

}  // namespace

// Declared in MenuSelection.h; defined here to keep their place in the order.
CMoxMapInfoParser MapInfoParser;
String SelectedScenarioFile;
String SelectedTrainFile;

namespace {
// Stands below the reader and the two strings so that they are constructed before these classes
// are linked; moving it up would change that order.
const bool kDialogsRegistered = (RegisterDialogs(), true);
}

void RegisterDialogTypes()
{
    // Registering again links nothing twice.
    RegisterBaseTypes();
    RegisterDialogs();
}
