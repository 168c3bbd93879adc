// The first screen: the engine's logo, then the game's title screen, each
// for 2.5 s and a half-second fade; then the menu when "Settings.dat"
// exists, or else a language panel slides down from above the screen and
// the player's choice is saved before the menu opens.
#pragma once

#include "core/String.h"
#include "ui/CustomDialog.h"

class LaunchDialog : public CustomDialog
{
    V_DECLARE_DYNCREATE(LaunchDialog)

public:
    void OnDialogReady() override;
    // The slides, then the step named by state.
    void OnTick(float dt) override;
    // Only in the step "LANGUAGE": a language button saves the settings with
    // that language and opens the menu in place of this dialog.
    void OnItemClicked(VMenuEventDataObject* event) override;

    const String& GetState() const { return state; }
    float GetTimer() const { return timer; }

private:
    // One tick of a logo step; lastLogo: the title screen, after which the
    // settings decide. True when the dialog was replaced by the menu (nothing
    // of it may be touched then).
    bool TickLogo(const char* logoId, bool lastLogo, float dt);

    String state;        // "LOGO_ANARCHY", "LOGO_CORVANE" or "LANGUAGE"
    float timer = 0.0f;  // s in the current step
};
