// The dialog the player drives with ("GUI\Game.xml"): five panels made of
// slide groups (the load messages, the running display, pause, the replay
// list of stations and the completion score). The running display shows the
// player's train and the score as the previous frame left them: notch gauges
// and handles moved by drags in the screen's outer fifths, button rings,
// state texts, the message panel and the hint arrows of the automatic
// driver. Main thread only; GameDialog.cpp holds the panels and the flow,
// the _touch, _gauges, _state and _buttons files the rest.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "ui/CGUIBase.h"
#include "ui/CustomDialog.h"

class CTrain;

class VGUIDrawList;
class VListControl;
class VWindowBase;

class GameDialog : public CustomDialog
{
    V_DECLARE_DYNCREATE(GameDialog)

public:
    // The panel shown.
    enum EPanel
    {
        PanelNone,      // not ready yet
        PanelError,     // the load messages
        PanelGame,      // the running display
        PanelPause,     // the game paused
        PanelReplay,    // the stations to start again from
        PanelComplete,  // the run's score
        kPanelCount
    };

    // Groups, start of the run (or the error panel), the animators' bindings
    // and the buttons' IDs.
    void OnDialogReady() override;
    // The slides, then in the running panel the touch controls and the updaters.
    void OnTick(float dt) override;
    // The buttons of the panel shown (GameDialog_buttons.cpp).
    void OnItemClicked(VMenuEventDataObject* event) override;
    // The controls in file order, the message panel only above the state
    // panel's top edge: sliding in or out, it passes behind that panel.
    void OnPaint(VGUIDrawList& list) override;

    EPanel GetPanel() const { return panel; }
    // The panel's name: "ERROR", "GAME", "PAUSE", "REPLAY" or "COMPLETE"; the
    // empty text before the dialog is ready (and for a value out of range).
    static const char* GetPanelName(EPanel panel);
    // The name of the panel shown, as GetPanelName gives it.
    String GetState() const { return String(GetPanelName(panel)); }
    bool GetManualHints() const { return manualHints; }
    float GetMessageTimer() const { return messageTimer; }

private:
    // The slide groups of the panels (GameDialog.cpp gives their ID prefixes
    // and hidden places), in the order they are made.
    enum EGroup
    {
        GroupError,          // the error panel
        GroupPause,          // the pause panel
        GroupReplay,         // the replay panel
        GroupComplete,       // the completion panel
        GroupButtons,        // the running panel's buttons
        GroupCameraButtons,  // the car buttons of the orbit camera
        GroupState,          // the state texts
        GroupMessage,        // the message panel, while a message is up
        kGroupCount
    };
    // What a button does (GameDialog_buttons.cpp).
    enum EButtonAction
    {
        ToggleLeftDoors,   // open or close them
        ToggleRightDoors,
        SoundHorn,
        FlipReverser,      // forward to backward and back; at 0 it stays
        SoundKlaxon,
        NextCameraMode,    // cab, orbit, fixed, cab again
        ToggleDriver,      // the automatic driver
        ToggleHints,       // the hint arrows
        PauseRun,
        CameraCarLeft,     // the orbit camera one car along, each way
        CameraCarRight,
        LeaveToMenu,
        StartFromError,    // the run starts at its first stop after all
        ResumeRun,
        OpenReplay,        // the list of stations
        CloseReplay,       // back to the pause panel
        ReplayFromStop,    // the run again from the chosen station
        ReplayFromStart    // the run again from its first stop
    };

    // Touch levers and view gestures (GameDialog_touch.cpp).
    void UpdateTouch();
    enum ELever
    {
        PowerLever,  // the left fifth
        BrakeLever   // the right fifth
    };
    // The handle a drag of tracked touch i asks for, and its light.
    void MoveLever(int touch, ELever lever);
    // Gauges and button rings (GameDialog_gauges.cpp).
    void UpdateNotches(float dt);
    void UpdateButtons(float dt);
    // State texts, messages and hints (GameDialog_state.cpp).
    void UpdateState(float dt);
    void UpdateMessage(float dt);
    void UpdateManual(float dt);
    // Panels.
    void ShowGroup(EGroup group);
    void HideGroup(EGroup group);
    // The running panel's groups slide in (out), and the controls of the
    // panel that belong to no group show (hide) at once.
    void ShowRunningPanel();
    void HideRunningPanel();
    void ShowLooseControls(bool shown);
    void EnterRunningPanel();
    void StartRun(int stop);
    void CompleteRun();
    // Ends with GUIManager::ShowDialog: nothing of the dialog is touched after it.
    void BackToMenu();
    void FillReplayList();
    void BindAnimators();
    // Buttons (GameDialog_buttons.cpp): one row per button, panel by panel;
    // the IDs of their controls, found once (a missing one is reported and
    // can never be clicked); the action of a button of the running panel,
    // and of the other panels.
    struct SButton;
    static constexpr int kButtonCount = 21;  // rows of the table
    static const SButton kButtons[kButtonCount];
    void ResolveButtons();
    void PressDrivingButton(const SButton& button);
    void PressPanelButton(EButtonAction action);
    void NextCamera();
    void Pause();

    EPanel panel = PanelNone;  // the panel shown
    CTrain* train = nullptr; // the player's train; refreshed at every tick of the running panel
    Array<VWindowBase*> looseControls;       // the running panel's gauges, handles, labels and hints: in no group
    VWindowBase* stateBackground = nullptr;  // the message panel is drawn only above its top
    int messageGroup = -1;                   // index of the group "GAME_MESSAGE", -1 before it is made
    int buttonIds[kButtonCount] = {};        // VGUIManager IDs of the button table's controls, by row

    CGUISprite powerGauge;
    CGUISprite powerHandle;
    CGUIText powerLabel;
    float powerHandleTimer = 0.0f;  // s the power handle stays lit
    CGUISprite brakeGauge;
    CGUISprite brakeHandle;
    CGUIText brakeLabel;
    float brakeHandleTimer = 0.0f;  // s the brake handle stays lit
    CGUISprite doorLeftRing;
    CGUISprite doorRightRing;
    CGUISprite hornRing;
    CGUISprite reverserRing;
    CGUISprite klaxonRing;
    CGUISprite cameraRing;
    CGUISprite aiRing;
    CGUISprite manualRing;
    CGUISprite pauseRing;
    CGUISprite cameraLeftRing;
    CGUISprite cameraRightRing;
    VWindowBase* reverserForward = nullptr;   // the reverser's two faces, found once
    VWindowBase* reverserBackward = nullptr;
    CGUIText scoreText;
    CGUIText scoreUnitText;
    CGUIText limitText;
    CGUIText limitUnitText;
    CGUIText speedText;
    CGUIText speedUnitText;
    CGUIText stationText;
    CGUIText distanceText;
    CGUIText targetTimeText;
    CGUIText currentTimeText;
    CGUISprite messagePanel;
    CGUIText messageText;
    float messageTimer = 0.0f;  // s before the message panel slides out
    CGUISprite hintPowerUp;
    CGUISprite hintPowerDown;
    CGUISprite hintBrakeUp;
    CGUISprite hintBrakeDown;
    CGUISprite hintDoorLeft;
    CGUISprite hintDoorRight;
    CGUISprite hintReverser;
    bool manualHints = false;  // the hint arrows are on; true once ready
};
