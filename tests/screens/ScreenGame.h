// The game as the screen tests start it: a test bundle (TestBundle) that
// the test fills with map packages, an offscreen renderer of the screen's
// size, the engine clock on manual steps, the game reset on the bundle and
// the main menu open in the language of the test, as after the launch
// dialog's choice. Frames are drawn from the GUI manager's dialogs.
#pragma once

#include "engine/render/VRenderer.h"
#include "support/DriverLeaksIgnored.h"
#include "support/TestBundle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ScreenGame : protected TestBundle
{
protected:
    // Makes the bundle and the renderer. The reason to skip the test (the
    // bundle is not built, no GL context), or the empty text when both are
    // there and the bundle can take packages.
    std::string PrepareGame(const char* prefix, int width, int height);
    // Resets the game on the bundle at that screen size and opens the menu
    // in the language; false when a root cannot be mounted or the menu does
    // not open.
    bool OpenMenu(int width, int height, int language);
    // Closes the dialogs and the renderer and resets the world.
    void CloseGame();
    // Draws a frame and reads it back (RGBA, rows from the top); false when
    // nothing can be drawn.
    bool DrawFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

    std::optional<DriverLeaksIgnored> driverLeaks;  // from the GL context's creation; outlives the renderer
    VRenderer renderer;
};
