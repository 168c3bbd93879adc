/*
 * Builds a disposable copy of the game's installation on disk and starts the game on it.
 * MakeBundle must succeed first, because it fills in the paths that MountBundle hands to the
 * process-wide file manager before resetting the game controller. TopDialog then gives a test the
 * dialog to act on.
 */
#include "support/TestBundle.h"

#include "engine/file/VFileAccessManager.h"
#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VGUIManager.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"

#include <cstdlib>
#include <string>

TestBundle::~TestBundle()
{
    std::error_code error;
    // root stays empty until mkdtemp has succeeded, so an object that made no folder removes
    // nothing; the error_code overload keeps a failed removal from throwing out of the destructor.
    if (!root.empty())
        std::filesystem::remove_all(root, error);
}

bool TestBundle::MakeBundle(const char* prefix)
{
    const std::filesystem::path real = std::filesystem::path(RAILUX_BUNDLE_DIR) / kEngineData;
    // Checked before anything is created, so an unbuilt bundle leaves no temporary folder behind.
    if (!std::filesystem::exists(real / "GUI" / "Menu.xml"))
        return false;
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        return false;
    root = pattern;
    bundle = root / "bundle";
    appData = root / "appdata";
    documents = root / "Documents";
    std::error_code error;
    // Also creates the engine data folder above Maps, which the copies below go into.
    std::filesystem::create_directories(BundleMaps(), error);
    std::filesystem::create_directories(documents, error);
    // The real engine data, copied entry by entry (folder roots do not follow
    // links out of the root), with a Maps folder of our own.
    for (const auto& entry : std::filesystem::directory_iterator(real))
        if (entry.path().filename() != "Maps")
            std::filesystem::copy(entry.path(), bundle / kEngineData / entry.path().filename(),
                                  std::filesystem::copy_options::recursive, error);
    return !error;
}

bool TestBundle::MountBundle(int width, int height) const
{
    // Set ahead of the reset, which opens the launch dialog.
    VGUIManager::GlobalManager().SetScreenSize(width, height);
    if (!Vision::File.SetupRoots(bundle.c_str(), appData.c_str()))
        return false;
    Vision::File.SetDocumentsDir(documents.c_str());
    if (!Vision::File.AddSearchPath((std::string(":havok_sdk/") + kEngineData).c_str()))
        return false;
    return GameController::Instance().Reset();
}

VDialog* TopDialog()
{
    IVGUIContext* context = GUIManager::Instance().GetContext();
    if (context == nullptr || context->GetOpenDialogCount() == 0)
        return nullptr;
    // The last open dialog is the top one: with three open, index 2.
    return context->GetOpenDialog(context->GetOpenDialogCount() - 1);
}
