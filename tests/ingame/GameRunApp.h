// The game's application object without its start-up slots, for tests that
// build the world themselves and run the engine's own frames
// (VAppBase::RunFrame), each ending in the game's own Run.
#pragma once

#include "app/RailuxApp.h"

class GameRunApp : public RailuxApp
{
public:
    static VAppImpl* Create() { return new GameRunApp(); }
    void LoadPlugins() override {}
    void StartLoadsAhead() override {}
    bool Init() override { return true; }
    void DeInit() override {}
};
