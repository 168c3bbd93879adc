/*
 * Drives the real dialogs without a window loop: a test mounts its bundle with StartGame, advances
 * time with Tick or TickFor, and acts on whichever dialog is on top at that moment. Lookups start
 * from Top() again on each call, so they follow a dialog change made by a tick or click.
 * WriteSettings has to come before StartGame when the start-up should find the file.
 */
#include "DialogTest.h"

#include "engine/file/VFileAccessManager.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VImageControl.h"
#include "engine/gui/VPushButton.h"
#include "engine/input/VInputManager.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "support/WorldReset.h"
#include "support/ZipWriter.h"
#include "ui/DialogControls.h"

#include <cstdlib>
#include <fstream>

void DialogTest::SetUp()
{
    if (!MakeBundle("railux-dialogs"))
        GTEST_SKIP() << "the bundle is not built";
}

void DialogTest::TearDown()
{
    if (GUIManager::Instance().GetContext())
        GUIManager::Instance().GetContext()->CloseAllDialogs();
    VInputManager::ResetTouches();
    ResetWorld();
}

void DialogTest::StartGame(int width, int height)
{
    // A failed assertion here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(MountBundle(width, height));
    ASSERT_EQ(TopClass(), "LaunchDialog");
}

void DialogTest::Tick(float dt)
{
    VGUIManager::GlobalManager().Tick(dt);
}

void DialogTest::TickFor(float seconds, float dt)
{
    // The half-step margin absorbs rounding in t: 6.25 s at 0.25 s gives 25 ticks, the last at t =
    // 6.0, as 6.25 is not below 6.125.
    for (float t = 0.0f; t < seconds - dt / 2; t += dt)
        Tick(dt);
}

VDialog* DialogTest::Top()
{
    return TopDialog();
}

std::string DialogTest::TopClass()
{
    VDialog* top = Top();
    return top ? top->GetClassType()->className : "";
}

VWindowBase* DialogTest::Control(const char* idName)
{
    VDialog* top = Top();
    VWindowBase* control = top ? FindControl(*top, idName) : nullptr;
    // A miss is recorded without stopping the test, so callers still have to handle null.
    EXPECT_NE(control, nullptr) << idName;
    return control;
}

VListControl* DialogTest::List(const char* idName)
{
    VDialog* top = Top();
    VListControl* list = top ? FindList(*top, idName) : nullptr;
    EXPECT_NE(list, nullptr) << idName;
    return list;
}

void DialogTest::Click(const char* idName)
{
    VWindowBase* control = Control(idName);
    if (!control)
        return;
    VMenuEventDataObject event;
    event.dialog = Top();
    event.item = control;
    event.position = control->GetAbsPosition();
    // The handler may replace the top dialog, as a language button does; control pointers fetched
    // earlier should be looked up again.
    Top()->OnItemClicked(&event);
}

VColorRef DialogTest::Color(const char* idName)
{
    VImageStates* states = ImageStatesOf(Control(idName));
    EXPECT_NE(states, nullptr) << idName;
    return states ? states->GetState(VWS_NORMAL).color : VColorRef();
}

int DialogTest::Alpha(const char* idName)
{
    return Color(idName).a;
}

std::vector<unsigned char> DialogTest::SettingsBytes() const
{
    std::ifstream file(SettingsFile(), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void DialogTest::WriteSettings(int language, int gyroView, float visibility) const
{
    GameController::SSettings settings{};
    settings.language = language;
    settings.gyroView = static_cast<uint8_t>(gyroView);
    settings.visibility = visibility;
    std::filesystem::create_directories(appData);
    // Writes the struct's raw bytes, so its layout is the file format; the temporary stream closes
    // at the end of this statement.
    std::ofstream(SettingsFile(), std::ios::binary).write(reinterpret_cast<const char*>(&settings), sizeof settings);
}

void DialogTest::WriteZip(const std::filesystem::path& path,
                          const std::vector<std::pair<std::string, std::string>>& entries)
{
    ASSERT_TRUE(WriteZipFile(path, entries)) << path;
}
