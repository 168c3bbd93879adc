// The running engine application as the game sees it: the quit request.
// The menu's exit asks for the quit; the frame loop ends the process after
// the frame in which it was asked.
#pragma once

class VisionApp_cl
{
public:
    void Quit() { quitRequested = true; }
    bool WantsToQuit() const { return quitRequested; }
    // A new start of the application clears the request.
    void ClearQuit() { quitRequested = false; }

private:
    bool quitRequested = false;  // Quit was called
};

namespace Vision
{
// The one engine application; never null.
VisionApp_cl* GetApplication();
}
