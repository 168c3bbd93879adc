// The GUI manager reads the player's handles only through the source the
// start-up installs: a new touch records what the source gives at its first
// update, 0 and 0 without a source.
#include "support/WorldReset.h"

#include "app/GameSeams.h"
#include "engine/input/VInputManager.h"
#include "gui/GUIManager.h"

#include <gtest/gtest.h>

namespace {

GUIManager::SHandlePositions PowerThreeBrakeFive()
{
    return {3, 5};
}

TEST(HandlePositionSource, NewTouchesRecordWhatTheSourceGivesAtTheirFirstUpdate)
{
    FreshWorld world;
    GUIManager& gui = GUIManager::Instance();
    IVMultiTouchInput& touch = VInputManager::GetMultiTouch();
    touch.ReleaseAll();
    gui.LoadLanguage();

    gui.SetHandlePositionSource(&PowerThreeBrakeFive);
    touch.Press(0, 10, 10);
    gui.Update(0.0f);
    gui.SetHandlePositionSource(nullptr);
    touch.Press(1, 20, 20);
    gui.Update(0.0f);
    InstallGameSeams();
    touch.ReleaseAll();

    ASSERT_EQ(gui.GetTouchCount(), 2);
    const int expected[][2] = {{3, 5}, {0, 0}};  // power, brake of touches 0 and 1
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(gui.GetTouch(i)->id, i);
        EXPECT_EQ(gui.GetTouch(i)->powerAtStart, expected[i][0]);
        EXPECT_EQ(gui.GetTouch(i)->brakeAtStart, expected[i][1]);
    }
}

}  // namespace
