// Any bytes as a GUI dialog file, through the loader the game opens its
// dialogs with: built from memory in the game's own GUI context (reset as at
// start-up over the repository's bundle, whose images, fonts and language
// file the input may name), laid out and initialised, ticked for a few
// frames, drawn into a draw list and closed again.
#include "FuzzFolder.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUIManager.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "world/SceneManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s
constexpr int kFrames = 3;              // ticks per input: well before any dialog's timed step

// The game's GUI context after the start-up's reset.
IVGUIContext& Context()
{
    static IVGUIContext* const context = [] {
        const std::string bundle = std::string(RAILUX_SOURCE_DIR) + "/data/bundle";
        Vision::File.SetupRoots(bundle.c_str(), MakeFuzzFolder("railux-fuzz-gui-dialog").c_str());
        Vision::File.AddSearchPath(":havok_sdk/Data/Vision/Samples/Engine/Railux1.2");
        GameController::Instance().Reset();
        // Dialogs need no scene; the reset's sky, kept, would be reported
        // at exit as a leak of the managers' teardown.
        SceneManager::Instance().Unload();
        return GUIManager::Instance().GetContext();
    }();
    return *context;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IVGUIContext& context = Context();
    context.CloseAllDialogs();
    if (context.OpenDialog(VGUIManager::GlobalManager().CreateDialogFromBuffer("GUI\\Fuzz.xml", data, size)))
    {
        VGUIDrawList list;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            context.Tick(kFrame);
            list.Begin(VGUIManager::kAuthoredWidth, VGUIManager::kAuthoredHeight);
            context.Paint(list);
        }
    }
    context.CloseAllDialogs();
    return 0;
}
