// The game's application object: the engine makes it through Create, runs
// its configuration, plug-in and initialisation slots, calls Run once per
// frame and DeInit at the end. Init loads the start scene and resets the
// game controller (which shows the launch dialog); Run hands the frame step
// to the game controller.
#pragma once

#include "engine/app/IVisCallbackHandler_cl.h"
#include "engine/app/VAppImpl.h"

struct VModule;

class RailuxApp : public VAppImpl, public IVisCallbackHandler_cl
{
public:
    // The factory handed to the engine's start-up.
    static VAppImpl* Create();

    // The title "Corvane Railux 2" and the engine's default video flag.
    void SetupConfig(VAppConfig& config) override;
    // The GUI plug-in, then the sound plug-in.
    void LoadPlugins() override;
    // The game's search path, then the launch dialog's images decoding.
    void StartLoadsAhead() override;
    // None of the engine's default modules.
    void CreateAppModules() override;
    // The module record, the start scene, the engine's exit handler off,
    // then the game controller's reset; false when the reset's GUI does not
    // start (its files are named on standard error).
    bool Init() override;
    void OnSceneLoaded() override {}
    // GameController::Update with the timer's frame step; always true.
    bool Run() override;
    // The engine world, the GUI's resources and the plug-ins; the game's own
    // managers stay as they are.
    void DeInit() override;
    // The application registers for no callback.
    void OnHandleCallback(IVisCallbackDataObject_cl*) override {}

    // The game's module record, as registered by Init; static storage.
    static VModule& GetModule();

    // At the end of a scripted run: true, with a line on standard error,
    // when the game stands on a dialog it could not leave (its last dialog
    // change found a GUI file that cannot be shown); the run has failed.
    static bool ReportStuckDialog();
};
