/*
 * Puts the process-wide singletons back in a fixed order: readers and file roots first, then the
 * game controller, then log and clock.
 */
#include "support/WorldReset.h"

#include "app/GameSeams.h"
#include "core/LogManager.h"
#include "engine/app/VTimer.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/scene/VisFileReader.h"
#include "engine/sound/VFmodManager.h"
#include "sim/GameController.h"

#include <vector>

void ResetWorld()
{
    InstallGameSeams();
    VisFileReader::SetFileReader({});
    VFmodManager::SetFileReader(
        [](const char* path, std::vector<unsigned char>& out) { return Vision::File.ReadAll(path, out); });
    Vision::File.Reset();
    GameController& game = GameController::Instance();
    game.SetResetObserver(nullptr);
    game.Reset();
    // Must come after the game's reset, which itself logs a missing file.
    LogManager::Instance().Clear();
    Vision::GetTimer()->SetManualClock(false);
    Vision::GetTimer()->Reset();
}
