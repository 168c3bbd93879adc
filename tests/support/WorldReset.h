// The one reset of the process-wide state for tests. Every test program runs
// its cases one after another in one process (and ctest runs each case in a
// process of its own), so a fixture starts and ends with this instead of
// clearing the managers it happens to know of.
#pragma once

// Puts everything back as the game's own full reset leaves it: the game's
// object readers and seams installed, the engine's file and sound readers
// back to the file manager, no file roots or search paths, the game
// controller reset (settings defaults, camera, score, trains, tracks, rails,
// scene unloaded and initialised, language tables reloaded), the engine clock
// real and restarted, and the load-message log empty (with no roots the
// reset's own sky load reports its missing file).
void ResetWorld();

// The reset when it comes and when it goes; as a fixture's first member it
// runs before the other members install their stand-ins and after they left.
class FreshWorld
{
public:
    FreshWorld() { ResetWorld(); }
    ~FreshWorld() { ResetWorld(); }
    FreshWorld(const FreshWorld&) = delete;
    FreshWorld& operator=(const FreshWorld&) = delete;
};
