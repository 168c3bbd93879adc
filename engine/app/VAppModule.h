// Application modules: pieces the engine application runs beside the game's
// own application object. The only one this engine has is the exit handler,
// which the engine adds at start-up and which would ask before a quit; an
// application that switches it off quits without asking.
#pragma once

#include "engine/app/VTypeManager.h"

class VAppModule : public VTypedObject
{
public:
    static const VType* GetClassType();
    const VType* GetTypeId() const override { return GetClassType(); }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

private:
    bool enabled = true;  // runs with the application
};

class VExitHandler : public VAppModule
{
public:
    static const VType* GetClassType();
    const VType* GetTypeId() const override { return GetClassType(); }
};
