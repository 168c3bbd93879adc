/*
 * Carries a screen test through its stages: PrepareGame builds the bundle and the renderer,
 * OpenMenu mounts the bundle and shows the menu on a hand-driven clock, and CloseGame takes
 * everything down. The caller adds its map packages between the first two. DrawFrame needs the
 * renderer that PrepareGame set up.
 */
#include "ScreenGame.h"

#include "engine/app/VTimer.h"
#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIContext.h"
#include "engine/input/VInputManager.h"
#include "engine/scene/VisWorld.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "support/WorldReset.h"

std::string ScreenGame::PrepareGame(const char* prefix, int width, int height)
{
    ResetWorld();
    if (!MakeBundle(prefix))
        return "the bundle is not built";
    driverLeaks.emplace();
    if (!renderer.Init(width, height, true))
        return "no GL context: " + renderer.GetLastError();
    return "";
}

bool ScreenGame::OpenMenu(int width, int height, int language)
{
    Vision::GetTimer()->SetManualClock(true);
    Vision::GetTimer()->Reset();
    if (!MountBundle(width, height))
        return false;
    GameController::Instance().GetSettings()->language = language;
    GUIManager::Instance().ShowDialog("GUI\\Menu.xml", TopDialog());
    VDialog* menu = TopDialog();
    return menu != nullptr && std::string(menu->GetClassType()->className) == "MenuDialog";
}

void ScreenGame::CloseGame()
{
    VInputManager::ResetTouches();
    // A test skipped in its set-up still comes here, perhaps before a GUI context exists.
    if (GUIManager::Instance().GetContext())
        GUIManager::Instance().GetContext()->CloseAllDialogs();
    ResetWorld();
    Vision::DeInitWorld();
    // The renderer goes before driverLeaks, the reverse of PrepareGame.
    renderer.Shutdown();
    driverLeaks.reset();
}

bool ScreenGame::DrawFrame(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    renderer.RenderFrame();
    return renderer.ReadPixels(rgba, width, height);
}
