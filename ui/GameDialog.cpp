/*
 * Runs the in-game screen as a set of panels, each made of control groups that slide in from and
 * out of hidden places. Setup builds the groups, gathers the controls that are only shown or
 * hidden, then opens either the error panel or a new run, and binds the colour animators. The
 * current panel steers each tick: slides move on in every panel, but the train display is updated
 * only in the running one. A finished train switches to the completion panel. Control pointers
 * kept here belong to the dialog's item list.
 */
#include "ui/GameDialog.h"

#include "core/LogManager.h"
#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VListControl.h"
#include "gui/DialogFiles.h"
#include "gui/GUIManager.h"
#include "gui/LogList.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"
#include "ui/DialogControls.h"

#include <cstdio>
#include <cstring>

V_IMPLEMENT_DYNCREATE(GameDialog, CustomDialog)

namespace
{
// The slide groups, in the order of GameDialog::EGroup: ID prefix and hidden
// place in screen heights. Every group starts hidden; showing one slides it
// to (0, 0). The prefix "GAME_BUTTON" does not take "GAME_CAMERA-BUTTON".
struct SGroup
{
    const char* name;  // ID prefix of the members
    float hiddenY;     // x H from where the layout put its controls: up when negative
};

// ShowGroup and HideGroup index this table by the enum value, so a new group needs its row at the
// matching place.
const SGroup kGroups[] = {
    {"ERROR", -1.0f},     // a whole screen up
    {"PAUSE", -1.0f},
    {"REPLAY", 1.0f},     // a whole screen down
    {"COMPLETE", -1.0f},
    {"GAME_BUTTON", -0.2f},
    {"GAME_CAMERA-BUTTON", -0.3f},
    {"GAME_STATE", 0.2f},
    {"GAME_MESSAGE", 0.3f},
};

// By GameDialog::EPanel.
const char* const kPanelNames[] = {"", "ERROR", "GAME", "PAUSE", "REPLAY", "COMPLETE"};

constexpr float kSlideSeconds = 1.0f;

// ID prefixes of the running panel's controls that no group slides: the
// notch gauges with their tracks, handles and labels, which the display
// places every frame, and the hint arrows. They show with the panel's
// groups and hide with them.
const char* const kLoosePrefixes[] = {"GAME_NOTCH", "GAME_MANUAL"};

bool StartsWith(const char* text, const char* prefix)
{
    // A text shorter than the prefix differs at its terminating zero, so it needs no length check
    // of its own.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
} // namespace

const char* GameDialog::GetPanelName(EPanel panel)
{
    static_assert(sizeof(kPanelNames) / sizeof(kPanelNames[0]) == kPanelCount, "one name per panel");
    // An out-of-range value gives the same empty name as entry 0.
    return panel >= 0 && panel < kPanelCount ? kPanelNames[panel] : "";
}

void GameDialog::ShowGroup(EGroup group)
{
    // Members keep their laid-out positions as offsets, so group position (0, 0) puts them exactly
    // where the layout had them. For a group already shown, the slide starts and ends there and
    // nothing moves.
    SlideGroup(String(kGroups[group].name), 0.0f, 0.0f, kSlideSeconds);
}

void GameDialog::HideGroup(EGroup group)
{
    const SGroup& hidden = kGroups[group];
    // Uses the screen height at the time of the call: at 1080 px, GAME_BUTTON with -0.2 goes to y
    // = -216.
    SlideGroup(String(hidden.name), 0.0f, hidden.hiddenY * GUIManager::Instance().GetScreenHeight(), kSlideSeconds);
}

void GameDialog::ShowLooseControls(bool shown)
{
    for (VWindowBase* control : looseControls)
        control->SetStatus(ITEMSTATUS_VISIBLE, shown);
}

void GameDialog::ShowRunningPanel()
{
    // The camera buttons and the message are left out because they do not always belong on screen;
    // EnterRunningPanel adds the camera buttons when the camera mode calls for them.
    ShowGroup(GroupButtons);
    ShowGroup(GroupState);
    ShowLooseControls(true);
}

// Hides more groups than ShowRunningPanel shows, as the camera buttons or the message may be out.
// Hiding a group that is already hidden leaves it in place.
void GameDialog::HideRunningPanel()
{
    HideGroup(GroupButtons);
    HideGroup(GroupCameraButtons);
    HideGroup(GroupState);
    HideGroup(GroupMessage);
    ShowLooseControls(false);
}

void GameDialog::OnDialogReady()
{
    // Must run first: AddGroup takes each member's current position as its offset, so the controls
    // have to be scaled and anchored by then.
    CustomDialog::OnDialogReady();
    const float h = GUIManager::Instance().GetScreenHeight();
    // Checks the number of rows only; two swapped rows would still compile and slide the wrong
    // controls.
    static_assert(sizeof(kGroups) / sizeof(kGroups[0]) == kGroupCount, "one row per group");
    for (int group = 0; group < kGroupCount; ++group)
    {
        // The count before AddGroup is the index the new group will get; OnPaint uses it to find
        // the message's members.
        if (group == GroupMessage)
            messageGroup = GetGroupCount();
        AddGroup(String(kGroups[group].name), 0.0f, kGroups[group].hiddenY * h);
    }
    // Has to be done before a panel is chosen below, since ShowLooseControls works on this list.
    // The prefix is matched from the start of the name, so GAME_BUTTON_MANUAL_CIRCLE is not taken
    // here but slides with its group.
    for (const auto& item : Items())
    {
        for (const char* prefix : kLoosePrefixes)
            if (StartsWith(VGUIManager::GetIDName(item->GetID()), prefix))
                looseControls.PushBack(item.get());
    }
    stateBackground = FindControl(*this, "GAME_STATE_BACKGROUND");
    train = nullptr;

    // With at least one logged file no run is started here, and the error panel keeps OnTick from
    // going past the slides.
    if (LogManager::Instance().GetFileCount() >= 1)
    {
        if (VListControl* list = FindList(*this, "ERROR_LIST"))
            FillLogList(*list, LogManager::Instance());
        ShowGroup(GroupError);
        ShowLooseControls(false);
        panel = PanelError;
    }
    else
    {
        StartRun(0);
        ShowRunningPanel();
        panel = PanelGame;
    }

    // The colours must be read before the first animator update, which writes its own colour into
    // all states of the control.
    BindAnimators();
    ResolveButtons();
    powerHandleTimer = 0.0f;
    brakeHandleTimer = 0.0f;
    messageTimer = 0.0f;
    manualHints = true;
}

void GameDialog::BindAnimators()
{
    struct SBinding
    {
        CGUIBase* animator;
        const char* id;
        bool sprite;  // an image's colour, else a text's
    };
    const SBinding bindings[] = {
        {&powerGauge, "GAME_NOTCH-POWER_GAUGE", true},
        {&powerHandle, "GAME_NOTCH-POWER", true},
        {&powerLabel, "GAME_NOTCH-POWER_TEXT", false},
        {&brakeGauge, "GAME_NOTCH-BRAKE_GAUGE", true},
        {&brakeHandle, "GAME_NOTCH-BRAKE", true},
        {&brakeLabel, "GAME_NOTCH-BRAKE_TEXT", false},
        {&doorLeftRing, "GAME_BUTTON_DOORL_CIRCLE", true},
        {&doorRightRing, "GAME_BUTTON_DOORR_CIRCLE", true},
        {&hornRing, "GAME_BUTTON_HORN_CIRCLE", true},
        {&reverserRing, "GAME_BUTTON_REVERSER_CIRCLE", true},
        {&klaxonRing, "GAME_BUTTON_KLAXON_CIRCLE", true},
        {&cameraRing, "GAME_BUTTON_CAMERA_CIRCLE", true},
        {&aiRing, "GAME_BUTTON_AI_CIRCLE", true},
        {&manualRing, "GAME_BUTTON_MANUAL_CIRCLE", true},
        {&pauseRing, "GAME_BUTTON_PAUSE_CIRCLE", true},
        {&cameraLeftRing, "GAME_CAMERA-BUTTON_LEFT_CIRCLE", true},
        {&cameraRightRing, "GAME_CAMERA-BUTTON_RIGHT_CIRCLE", true},
        {&scoreText, "GAME_STATE_SCORE", false},
        {&scoreUnitText, "GAME_STATE_SCORE_POINT", false},
        {&limitText, "GAME_STATE_LIMITSPEED", false},
        {&limitUnitText, "GAME_STATE_LIMITSPEED_KMPH", false},
        {&speedText, "GAME_STATE_CURRENTSPEED", false},
        {&speedUnitText, "GAME_STATE_CURRENTSPEED_KMPH", false},
        {&stationText, "GAME_STATE_STATION", false},
        {&distanceText, "GAME_STATE_DISTANCE", false},
        {&targetTimeText, "GAME_STATE_TARGETTIME", false},
        {&currentTimeText, "GAME_STATE_CURRENTTIME", false},
        {&messagePanel, "GAME_MESSAGE_DIALOG", true},
        {&messageText, "GAME_MESSAGE_TEXT", false},
        {&hintPowerUp, "GAME_MANUAL_POWER_UP", true},
        {&hintPowerDown, "GAME_MANUAL_POWER_DOWN", true},
        {&hintBrakeUp, "GAME_MANUAL_BRAKE_UP", true},
        {&hintBrakeDown, "GAME_MANUAL_BRAKE_DOWN", true},
        {&hintDoorLeft, "GAME_MANUAL_DOORL", true},
        {&hintDoorRight, "GAME_MANUAL_DOORR", true},
        {&hintReverser, "GAME_MANUAL_REVERSER", true},
    };
    static_assert(sizeof(bindings) / sizeof(bindings[0]) == 36, "one binding per animator");
    for (const SBinding& binding : bindings)
    {
        // A control absent from the GUI file leaves a null pointer, which the animator's update
        // and ShowText both skip.
        VWindowBase* control = FindControl(*this, binding.id);
        binding.animator->control = control;
        // The file's colour becomes the resting colour. Without this the animator would rest at
        // its initial all-zero colour and write that into the control.
        if (control != nullptr)
            binding.animator->SetColor(binding.sprite ? NormalImageColor(control) : NormalTextColor(control));
    }
    reverserForward = FindControl(*this, "GAME_BUTTON_REVERSERF");
    reverserBackward = FindControl(*this, "GAME_BUTTON_REVERSERR");
}

void GameDialog::OnTick(float dt)
{
    // Comes before the panel check so that the groups of a panel just left can finish sliding out.
    CustomDialog::OnTick(dt);
    if (panel != PanelGame)
        return;
    // Fetched anew each frame rather than kept, and the null check lets the steps below count on a
    // train.
    train = TrainManager::Instance().GetPlayerTrain();
    if (train == nullptr)
        return;
    UpdateTouch();
    UpdateNotches(dt);
    UpdateButtons(dt);
    UpdateState(dt);
    UpdateMessage(dt);
    UpdateManual(dt);
    // Tested last, so the display has had its update for the finishing frame. CompleteRun changes
    // the panel, and the check above then stops later ticks from completing the run again.
    if (train->GetRunState()->state == CTrain::Finished)
        CompleteRun();
}

// Paints the controls in list order, but cuts the message group at the top edge of the state
// panel. Its hidden place is 0.3 screen heights down, so the message seems to rise from behind
// that panel.
void GameDialog::OnPaint(VGUIDrawList& list)
{
    GetBackground().Paint(list, GetBoundingBox(), VWS_NORMAL);
    const SDialog* message = GetGroup(messageGroup);
    // Without a state background the cut falls at the bottom of the draw list, so the message is
    // limited only by the screen.
    const float floor = stateBackground != nullptr ? stateBackground->GetBoundingBox().top
                                                   : static_cast<float>(list.GetHeight());
    for (const auto& item : Items())
    {
        if (!item->IsVisible())
            continue;
        // Stays false for every control when the message group does not exist, because GetGroup
        // then gives null.
        bool behind = false;  // a member of the message group, cut at the state panel's top
        for (int i = 0; message != nullptr && i < message->controls.GetCount(); ++i)
            behind = behind || message->controls[i].control == item.get();
        if (behind)
            list.PushClip(VRectanglef(0.0f, 0.0f, static_cast<float>(list.GetWidth()), floor));
        item->OnPaint(list);
        if (behind)
            list.PopClip();
    }
}

void GameDialog::CompleteRun()
{
    // Room enough for any 32-bit int: at most 11 characters and the terminating zero.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", GameController::Instance().GetScore()->points);
    if (VWindowBase* score = FindControl(*this, "COMPLETE_SCORE"))
        score->SetText(text);
    GameController::Instance().SetRunning(false);
    HideRunningPanel();
    ShowGroup(GroupComplete);
    panel = PanelComplete;
}

void GameDialog::EnterRunningPanel()
{
    ShowRunningPanel();
    // Leaving the running panel slid these buttons out whatever the camera mode, so they must be
    // brought back here if the orbit camera is still on.
    if (GameController::Instance().GetCameraMode() == GameController::Orbit)
        ShowGroup(GroupCameraButtons);
    panel = PanelGame;
    messageTimer = 0.0f;
}

void GameDialog::StartRun(int stop)
{
    GameController::Instance().StartAtStop(stop);
    GameController::Instance().SetRunning(true);
}

// Stops the run before resetting the game, and asks for the menu only once both are done.
void GameDialog::BackToMenu()
{
    GameController::Instance().SetRunning(false);
    GameController::Instance().ResetGame();
    GUIManager::Instance().ShowDialog(DialogFile::kMenu, this);
}

void GameDialog::FillReplayList()
{
    VListControl* list = FindList(*this, "REPLAY_LIST");
    if (list == nullptr)
        return;
    // Emptied before the train and track are looked up, so without them the list ends up empty
    // instead of showing old stations.
    list->Reset();
    CTrain* player = TrainManager::Instance().GetPlayerTrain();
    CTrack* track = player != nullptr ? player->GetTrack() : nullptr;
    if (track == nullptr)
        return;
    for (int i = 0; i < track->GetStationCount(); ++i)
    {
        const CTrack::SStation* station = track->GetStation(i);
        char text[300];
        // Rows count from 1 while stations count from 0: station 0 becomes row "#1". A null
        // station still gets a row, with no name, so row positions keep matching station indices.
        // Names too long for the buffer are cut.
        std::snprintf(text, sizeof(text), "#%d  %s", i + 1, station != nullptr ? station->name.GetBuffer() : "");
        list->AddItem(text, -1, 0);
    }
}
