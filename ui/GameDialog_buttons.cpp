// The buttons of the five panels, one table row each. A click counts only
// for the panel shown; the door, horn and reverser buttons work only at a
// standstill.
#include "ui/GameDialog.h"

#include "engine/gui/VGUIManager.h"
#include "engine/gui/VListControl.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"
#include "ui/DialogControls.h"

#include <cstdio>

// Each click runs through one table: ResolveButtons turns the rows' names into control IDs,
// OnItemClicked finds the row that matches both the clicked ID and the panel shown, and the row's
// action goes to PressDrivingButton for the running panel or PressPanelButton for the others. The
// member panel is the shared state that decides which rows are live, so an action that switches
// panels must also leave it at the new one. ResolveButtons has to run before clicks can match,
// because buttonIds starts out as zeros.
struct GameDialog::SButton
{
    EPanel panel;          // the panel whose button it is
    const char* id;        // the control's ID name
    EButtonAction action;  // what a click does
    bool standstill;       // only at exactly 0 km/h
};

// A row's position is also its index in buttonIds, so both arrays share kButtonCount. One row too
// many does not compile, but a count larger than the rows leaves trailing entries with a null id,
// which ResolveButtons would pass on to GetID.
const GameDialog::SButton GameDialog::kButtons[kButtonCount] = {
    {PanelGame, "GAME_BUTTON_DOORL", ToggleLeftDoors, true},
    {PanelGame, "GAME_BUTTON_DOORR", ToggleRightDoors, true},
    {PanelGame, "GAME_BUTTON_HORN", SoundHorn, true},
    {PanelGame, "GAME_BUTTON_REVERSERF", FlipReverser, true},  // both faces flip it the same way
    {PanelGame, "GAME_BUTTON_REVERSERR", FlipReverser, true},
    {PanelGame, "GAME_BUTTON_KLAXON", SoundKlaxon, false},
    {PanelGame, "GAME_BUTTON_CAMERA", NextCameraMode, false},
    {PanelGame, "GAME_BUTTON_AI", ToggleDriver, false},
    {PanelGame, "GAME_BUTTON_MANUAL", ToggleHints, false},
    {PanelGame, "GAME_BUTTON_PAUSE", PauseRun, false},
    {PanelGame, "GAME_CAMERA-BUTTON_LEFT", CameraCarLeft, false},
    {PanelGame, "GAME_CAMERA-BUTTON_RIGHT", CameraCarRight, false},
    {PanelError, "ERROR_BUTTON_PREV", LeaveToMenu, false},
    {PanelError, "ERROR_BUTTON_NEXT", StartFromError, false},
    {PanelPause, "PAUSE_BUTTON_RESUME", ResumeRun, false},
    {PanelPause, "PAUSE_BUTTON_REPLAY", OpenReplay, false},
    {PanelPause, "PAUSE_BUTTON_MENU", LeaveToMenu, false},
    {PanelReplay, "REPLAY_BUTTON_PREV", CloseReplay, false},
    {PanelReplay, "REPLAY_BUTTON_NEXT", ReplayFromStop, false},
    {PanelComplete, "COMPLETE_BUTTON_REPLAY", ReplayFromStart, false},
    {PanelComplete, "COMPLETE_BUTTON_MENU", LeaveToMenu, false},
};

namespace
{
// The doors of one side close when they are open or opening, else open.
void ToggleDoors(CTrain& train, bool left)
{
    const int door = left ? train.GetLeftDoorState() : train.GetRightDoorState();
    // A door still moving counts by its direction, so a second click reverses it: Opening leads to
    // a close, Closing to an open.
    const bool open = door == CTrain::Open || door == CTrain::Opening;
    if (left)
        open ? train.CloseLeftDoors() : train.OpenLeftDoors();
    else
        open ? train.CloseRightDoors() : train.OpenRightDoors();
}
} // namespace

void GameDialog::ResolveButtons()
{
    for (int i = 0; i < kButtonCount; ++i)
    {
        buttonIds[i] = VGUIManager::GetID(kButtons[i].id);
        if (Items().FindItemById(buttonIds[i]) == nullptr)
            std::fprintf(stderr, "GUI file '%s': no control '%s'\n", GetFileName().c_str(), kButtons[i].id);
    }
}

void GameDialog::OnItemClicked(VMenuEventDataObject* event)
{
    CustomDialog::OnItemClicked(event);
    if (event == nullptr || event->item == nullptr)
        return;
    const int id = event->item->GetID();
    // Zero is the value buttonIds holds before ResolveButtons, so an item with ID 0 must not match
    // an unresolved row.
    if (id == 0)
        return;
    for (int i = 0; i < kButtonCount; ++i)
    {
        if (kButtons[i].panel != panel || buttonIds[i] != id)
            continue;
        if (panel == PanelGame)
            PressDrivingButton(kButtons[i]);
        else
            PressPanelButton(kButtons[i].action);  // the dialog may be gone after it
        // Stop at the first match: the action may have changed panel, and the remaining rows would
        // then be compared with the new one.
        return;
    }
}

void GameDialog::PressDrivingButton(const SButton& button)
{
    // A two-finger gesture that ends on a button does not press it.
    if (GUIManager::Instance().GetTouchCount() > 1)
        return;
    // Looked up at each click instead of using the member train. Without a player train no button
    // of the running panel acts, pause included.
    CTrain* player = TrainManager::Instance().GetPlayerTrain();
    if (player == nullptr)
        return;
    const bool standing = player->GetSpeed() == 0.0f;
    if (button.standstill && !standing)
        return;
    GameController& game = GameController::Instance();
    switch (button.action)
    {
    case ToggleLeftDoors:
        ToggleDoors(*player, true);
        break;
    case ToggleRightDoors:
        ToggleDoors(*player, false);
        break;
    case SoundHorn:
        player->PlaySound(CTrain::Klaxon, 1, true, 0.0f);
        break;
    case FlipReverser:
        // The argument is a change, not a position: 1 asks for -2 and -1 asks for 2, stepping
        // across neutral in one go.
        if (const int r = player->GetReverser(); r != 0)
            player->ChangeReverser(r >= 1 ? -2 : 2);
        break;
    case SoundKlaxon:
        player->PlaySound(CTrain::Klaxon, 0, true, 0.0f);
        break;
    case NextCameraMode:
        NextCamera();
        break;
    case ToggleDriver:
        player->SetAI(!player->IsAI());
        break;
    case ToggleHints:
        manualHints = !manualHints;
        break;
    case PauseRun:
        Pause();
        break;
    case CameraCarLeft:
        game.ChangeCameraCar(-1);
        break;
    case CameraCarRight:
        game.ChangeCameraCar(1);
        break;
    default:
        break;  // the other panels' actions
    }
}

// The car buttons belong to the orbit camera alone, so each change of mode also shows or hides
// their group. Any mode other than Cab and Orbit leads back to Cab.
void GameDialog::NextCamera()
{
    GameController& game = GameController::Instance();
    switch (game.GetCameraMode())
    {
    case GameController::Cab:
        game.SetCameraMode(GameController::Orbit);
        ShowGroup(GroupCameraButtons);
        break;
    case GameController::Orbit:
        game.SetCameraMode(GameController::Fixed);
        HideGroup(GroupCameraButtons);
        break;
    default:
        game.SetCameraMode(GameController::Cab);
        HideGroup(GroupCameraButtons);
        break;
    }
}

// The run stays stopped while the player moves between the pause and replay panels; ResumeRun sets
// it running again.
void GameDialog::Pause()
{
    GameController::Instance().SetRunning(false);
    HideRunningPanel();
    ShowGroup(GroupPause);
    panel = PanelPause;
}

void GameDialog::PressPanelButton(EButtonAction action)
{
    switch (action)
    {
    case LeaveToMenu:
        BackToMenu();  // the dialog may be gone now
        return;
    case StartFromError:
        StartRun(0);
        HideGroup(GroupError);
        ShowRunningPanel();
        panel = PanelGame;
        return;
    case ResumeRun:
        GameController::Instance().SetRunning(true);
        HideGroup(GroupPause);
        EnterRunningPanel();
        return;
    case OpenReplay:
        // Filled before its group slides in, so the list is current when it appears.
        FillReplayList();
        HideGroup(GroupPause);
        ShowGroup(GroupReplay);
        panel = PanelReplay;
        return;
    case CloseReplay:
        HideGroup(GroupReplay);
        ShowGroup(GroupPause);
        panel = PanelPause;
        return;
    case ReplayFromStop:
    {
        VListControl* list = FindList(*this, "REPLAY_LIST");
        VListControlItem* item = list != nullptr ? list->GetSelectedItem() : nullptr;
        if (item == nullptr)
            return;  // nothing chosen: the panel stays
        // The row index is used directly as the stop number, so the list must hold the stations in
        // stop order, with row 0 as the first stop.
        StartRun(item->GetIndex());
        HideGroup(GroupReplay);
        EnterRunningPanel();
        return;
    }
    case ReplayFromStart:
        StartRun(0);
        HideGroup(GroupComplete);
        EnterRunningPanel();
        return;
    default:
        return;  // the running panel's actions
    }
}
