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
    // Groups, start of the run (or the error panel) and the animators' bindings.
    void OnDialogReady() override;
    // The slides, then in the running panel the touch controls and the updaters.
    void OnTick(float dt) override;
    // The buttons of the panel shown (GameDialog_buttons.cpp).
    void OnItemClicked(VMenuEventDataObject* event) override;
    // The controls in file order, the message panel only above the state
    // panel's top edge: sliding in or out, it passes behind that panel.
    void OnPaint(VGUIDrawList& list) override;

    // The panel shown: "ERROR", "GAME", "PAUSE", "REPLAY" or "COMPLETE".
    const String& GetState() const { return state; }
    bool GetManualHints() const { return manualHints; }
    float GetMessageTimer() const { return messageTimer; }

private:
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
    void ShowGroup(const char* name);
    void HideGroup(const char* name);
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
    // Button actions: true when the click was this panel's (GameDialog_buttons.cpp).
    bool ClickRunningPanel(int id);
    bool ClickOtherPanel(int id);

    String state;            // the panel shown
    CTrain* train = nullptr; // the player's train; refreshed at every tick of the running panel
    Array<VWindowBase*> looseControls;       // the running panel's gauges, handles, labels and hints: in no group
    VWindowBase* stateBackground = nullptr;  // the message panel is drawn only above its top
    int messageGroup = -1;                   // index of the group "GAME_MESSAGE", -1 before it is made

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
