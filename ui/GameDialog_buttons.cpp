// The buttons of the five panels. A click counts only for the panel shown;
// the door, horn and reverser buttons work only at a standstill.
#include "ui/GameDialog.h"

#include "engine/gui/VGUIManager.h"
#include "engine/gui/VListControl.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"
#include "ui/DialogControls.h"

namespace
{
bool Is(int id, const char* idName)
{
    return id == VGUIManager::GetID(idName);
}
} // namespace

void GameDialog::OnItemClicked(VMenuEventDataObject* event)
{
    CustomDialog::OnItemClicked(event);
    if (event == nullptr || event->item == nullptr)
        return;
    const int id = event->item->GetID();
    if (id == 0)
        return;
    if (state.Equals("GAME", 1))
        ClickRunningPanel(id);
    else
        ClickOtherPanel(id);
}

bool GameDialog::ClickRunningPanel(int id)
{
    // A two-finger gesture that ends on a button does not press it.
    if (GUIManager::Instance().GetTouchCount() > 1)
        return false;
    CTrain* player = TrainManager::Instance().GetPlayerTrain();
    if (player == nullptr)
        return false;
    GameController& game = GameController::Instance();
    const bool standing = player->GetSpeed() == 0.0f;

    if (Is(id, "GAME_BUTTON_DOORL") || Is(id, "GAME_BUTTON_DOORR"))
    {
        if (!standing)
            return true;
        const bool left = Is(id, "GAME_BUTTON_DOORL");
        const int door = left ? player->GetLeftDoorState() : player->GetRightDoorState();
        const bool open = door == CTrain::Open || door == CTrain::Opening;
        if (left)
            open ? player->CloseLeftDoors() : player->OpenLeftDoors();
        else
            open ? player->CloseRightDoors() : player->OpenRightDoors();
    }
    else if (Is(id, "GAME_BUTTON_HORN"))
    {
        if (standing)
            player->PlaySound(CTrain::Klaxon, 1, true, 0.0f);
    }
    else if (Is(id, "GAME_BUTTON_REVERSERF") || Is(id, "GAME_BUTTON_REVERSERR"))
    {
        // Both buttons flip the reverser; at 0 it stays there.
        const int r = player->GetReverser();
        if (standing && r != 0)
            player->ChangeReverser(r >= 1 ? -2 : 2);
    }
    else if (Is(id, "GAME_BUTTON_KLAXON"))
    {
        player->PlaySound(CTrain::Klaxon, 0, true, 0.0f);
    }
    else if (Is(id, "GAME_BUTTON_CAMERA"))
    {
        switch (game.GetCameraMode())
        {
        case GameController::Cab:
            game.SetCameraMode(GameController::Orbit);
            ShowGroup("GAME_CAMERA-BUTTON");
            break;
        case GameController::Orbit:
            game.SetCameraMode(GameController::Fixed);
            HideGroup("GAME_CAMERA-BUTTON");
            break;
        default:
            game.SetCameraMode(GameController::Cab);
            HideGroup("GAME_CAMERA-BUTTON");
            break;
        }
    }
    else if (Is(id, "GAME_BUTTON_AI"))
    {
        player->SetAI(!player->IsAI());
    }
    else if (Is(id, "GAME_BUTTON_MANUAL"))
    {
        manualHints = !manualHints;
    }
    else if (Is(id, "GAME_BUTTON_PAUSE"))
    {
        game.SetRunning(false);
        HideRunningPanel();
        ShowGroup("PAUSE");
        state = "PAUSE";
    }
    else if (Is(id, "GAME_CAMERA-BUTTON_LEFT"))
    {
        game.ChangeCameraCar(-1);
    }
    else if (Is(id, "GAME_CAMERA-BUTTON_RIGHT"))
    {
        game.ChangeCameraCar(1);
    }
    else
    {
        return false;
    }
    return true;
}

bool GameDialog::ClickOtherPanel(int id)
{
    if (state.Equals("ERROR", 1))
    {
        if (Is(id, "ERROR_BUTTON_PREV"))
        {
            BackToMenu();  // the dialog may be gone now
            return true;
        }
        if (Is(id, "ERROR_BUTTON_NEXT"))
        {
            StartRun(0);
            HideGroup("ERROR");
            ShowRunningPanel();
            state = "GAME";
            return true;
        }
    }
    else if (state.Equals("PAUSE", 1))
    {
        if (Is(id, "PAUSE_BUTTON_RESUME"))
        {
            GameController::Instance().SetRunning(true);
            HideGroup("PAUSE");
            EnterRunningPanel();
            return true;
        }
        if (Is(id, "PAUSE_BUTTON_REPLAY"))
        {
            FillReplayList();
            HideGroup("PAUSE");
            ShowGroup("REPLAY");
            state = "REPLAY";
            return true;
        }
        if (Is(id, "PAUSE_BUTTON_MENU"))
        {
            BackToMenu();
            return true;
        }
    }
    else if (state.Equals("REPLAY", 1))
    {
        if (Is(id, "REPLAY_BUTTON_PREV"))
        {
            HideGroup("REPLAY");
            ShowGroup("PAUSE");
            state = "PAUSE";
            return true;
        }
        if (Is(id, "REPLAY_BUTTON_NEXT"))
        {
            VListControl* list = FindList(*this, "REPLAY_LIST");
            VListControlItem* item = list != nullptr ? list->GetSelectedItem() : nullptr;
            if (item == nullptr)
                return true;  // nothing chosen: the panel stays
            StartRun(item->GetIndex());
            HideGroup("REPLAY");
            EnterRunningPanel();
            return true;
        }
    }
    else if (state.Equals("COMPLETE", 1))
    {
        if (Is(id, "COMPLETE_BUTTON_REPLAY"))
        {
            StartRun(0);
            HideGroup("COMPLETE");
            EnterRunningPanel();
            return true;
        }
        if (Is(id, "COMPLETE_BUTTON_MENU"))
        {
            BackToMenu();
            return true;
        }
    }
    return false;
}
