// The screen between the menu and the game: it shows the chosen package's
// loading image, waits half a second so that the screen is drawn, loads the
// chosen scenario (or BVE route) in one blocking call inside a single tick,
// fades the image out over the next second and opens the in-game dialog.
// What the load reports is left in the load-message log for the game's
// error panel.
#pragma once

#include "ui/CustomDialog.h"

class LoadingDialog : public CustomDialog
{
    V_DECLARE_DYNCREATE(LoadingDialog)

public:
    void OnDialogReady() override;
    void OnTick(float dt) override;

    float GetTimer() const { return timer; }

private:
    // The scenario reader for a scenario list, the route reader for a route
    // list, nothing for a package with neither.
    void Load();

    float timer = 0.0f;  // s since the dialog became ready; 1 right after the load
};
