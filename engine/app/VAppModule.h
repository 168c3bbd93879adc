// Application modules: pieces the engine application runs beside the game's
// own application object. The only one this engine has is the exit handler,
// which the engine adds at start-up and which would ask before a quit; an
// application that switches it off quits without asking.
#pragma once

#include "engine/gui/VType.h"

class VAppModule : public VTypedObject
{
    V_DECLARE_DYNAMIC(VAppModule)
public:
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

private:
    bool enabled = true;  // runs with the application
};

class VExitHandler : public VAppModule
{
    V_DECLARE_DYNAMIC(VExitHandler)
};
