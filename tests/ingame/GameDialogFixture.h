// Shared set-up of the in-game dialog's tests: the built bundle's GUI files,
// a fresh game controller, a straight line with three stations and a
// player's train on it, the dialog opened from "GUI\Game.xml", and frames
// that are the engine's own with the game's own Run, without drawing.
#pragma once

#include "sim/SimFixture.h"
#include "GameRunApp.h"

#include "core/LogManager.h"
#include "engine/app/VAppBase.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VListControl.h"
#include "engine/gui/VImageStates.h"
#include "engine/gui/VTextLabel.h"
#include "engine/input/IVMultiTouchInput.h"
#include "engine/input/VInputManager.h"
#include "gui/GUIManager.h"
#include "gui/GameFolder.h"
#include "ui/DialogControls.h"
#include "ui/GameDialogColors.h"
#include "ui/GameDialog.h"

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

class GameDialogTest : public SimTest
{
protected:
    static constexpr float kStep = 1.0f / 60.0f;  // s, one frame

    void SetUp() override
    {
        if (!std::filesystem::exists(std::filesystem::path(RAILUX_BUNDLE_DIR) / GameFolder::kPath / "GUI/Game.xml"))
            GTEST_SKIP() << "the bundle is not built";
        SimTest::SetUp();
        appData = std::filesystem::temp_directory_path() / ("railux_ingame_" + std::to_string(getpid()));
        // The engine started without a window, on the bundle: its start sets up the file roots.
        VAppStartupSettings settings;
        settings.bundleDir = RAILUX_BUNDLE_DIR;
        settings.appDataDir = appData.string();
        settings.openWindow = false;
        ASSERT_TRUE(VAppBase::Instance().StartApplication(&GameRunApp::Create, settings))
            << VAppBase::Instance().GetLastError();
        // Without a fixed step the start chose the real clock; the frames move the manual one.
        Vision::GetTimer()->SetManualClock(true);
        ASSERT_TRUE(Vision::File.AddSearchPath((std::string(":havok_sdk/") + GameFolder::kPath).c_str()));
        VGUIManager::GlobalManager().SetScreenSize(1920, 1080);
        GameController::Instance().Reset();  // again, with the bundle's GUI and language files
        Touches().ReleaseAll();
        // The game controller's reset opened the launch dialog; the tests drive the game's own.
        GUIManager::Instance().GetContext()->CloseAllDialogs();
        track = AddTrack(2000.0);
        AddStation(track, 100, 1, 3600, 3630);
        AddStation(track, 800, -1, 3700, 3730);
        AddStation(track, 1500, 1, 3800, 3830);
        track->GetStation(0)->name = "Alder";
        track->GetStation(1)->name = "Birch";
        track->GetStation(2)->name = "Cedar";
        train = AddTrain(track, 2);
        TrainManager::Instance().SetPlayerTrain(train);
    }

    void TearDown() override
    {
        if (appData.empty())
            return;
        Touches().ReleaseAll();
        GUIManager::Instance().GetContext()->CloseAllDialogs();
        VAppBase::Instance().DeInitApplication();
        SimTest::TearDown();
        VGUIManager::GlobalManager().SetScreenSize(1920, 1080);
        std::filesystem::remove_all(appData);
    }

    GameDialog* Open()
    {
        VDialog* opened = GUIManager::Instance().ShowDialog("GUI\\Game.xml", nullptr);
        dialog = opened != nullptr && opened->IsOfType(&V_RUNTIME_CLASS(GameDialog)) ? static_cast<GameDialog*>(opened)
                                                                                     : nullptr;
        return dialog;
    }

    // One frame of the game as the engine runs it (VAppBase::RunFrame): the
    // engine clock, then the GUI's touches, clicks and dialog ticks, then the
    // game's update by the game's Run; nothing is drawn. The clock moves by
    // dt, as a fixed step of dt would move it.
    void Frame(float dt = kStep)
    {
        Vision::GetTimer()->AdvanceManualClock(dt);
        VAppBase::Instance().RunFrame(false);
    }
    void Frames(int n, float dt = kStep)
    {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }
    // Ticks of the dialog alone: the score and run state stay as the test set them.
    void Ticks(int n, float dt = kStep)
    {
        for (int i = 0; i < n; ++i)
            dialog->OnTick(dt);
    }

    static IVMultiTouchInput& Touches()
    {
        return VInputManager::GetMultiTouch();
    }

    VWindowBase* Control(const char* id) const
    {
        return dialog->Items().FindItemById(VGUIManager::GetID(id));
    }
    std::string TextOf(const char* id) const
    {
        VWindowBase* control = Control(id);
        return control != nullptr ? control->GetText() : "(no control)";
    }
    VColorRef ImageColorOf(const char* id) const
    {
        VImageStates* states = ImageStatesOf(Control(id));
        return states != nullptr ? states->GetState(VWS_NORMAL).color : VColorRef(1, 2, 3, 4);
    }
    VColorRef TextColorOf(const char* id) const
    {
        VTextStateSet* states = TextStatesOf(Control(id));
        return states != nullptr ? states->GetState(VWS_NORMAL).color : VColorRef(1, 2, 3, 4);
    }
    // A click on a control as the context delivers it.
    void Click(const char* id)
    {
        VMenuEventDataObject event;
        event.dialog = dialog;
        event.item = Control(id);
        ASSERT_NE(event.item, nullptr) << id;
        dialog->OnItemClicked(&event);
    }
    // The group of an ID prefix.
    const CustomDialog::SDialog* Group(const char* name) const
    {
        for (int i = 0; i < dialog->GetGroupCount(); ++i)
        {
            if (dialog->GetGroup(i)->name.Equals(name, 1))
                return dialog->GetGroup(i);
        }
        return nullptr;
    }

    std::filesystem::path appData;
    CTrack* track = nullptr;
    CTrain* train = nullptr;
    GameDialog* dialog = nullptr;
};

// The running panel open after a clean start and one frame, the brake
// released (a start at a stop holds it).
class RunningGameDialogTest : public GameDialogTest
{
protected:
    void SetUp() override
    {
        GameDialogTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_NE(Open(), nullptr);
        Frame();
        train->ChangeBrakeNotch(-train->GetBrakeNotch());
    }
};
