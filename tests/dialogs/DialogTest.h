// Shared set-up of the dialog tests: a bundle folder that holds the real GUI
// files and language file of the repository's bundle but a Maps folder of the
// test's own, fresh application-data and Documents folders, the game reset
// as at start-up (the launch dialog open), and helpers that tick the GUI,
// click controls and read them.
#pragma once

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VImageStates.h"
#include "engine/gui/VListControl.h"
#include "support/TestBundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class DialogTest : public ::testing::Test, protected TestBundle
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Resets the game as at start-up, with the screen size given.
    void StartGame(int width = 1920, int height = 1080);

    // One GUI frame of dt seconds.
    static void Tick(float dt);
    // Frames of dt until the total reaches seconds.
    static void TickFor(float seconds, float dt);

    // The dialog on top, or null.
    static VDialog* Top();
    // The class name of the dialog on top ("" without one).
    static std::string TopClass();
    // The control of the top dialog with that ID name; fails the test when missing.
    static VWindowBase* Control(const char* idName);
    static VListControl* List(const char* idName);
    // The dialog's click handler for that control, as a tap would call it.
    static void Click(const char* idName);
    // Alpha of the normal image state of an image control or button.
    static int Alpha(const char* idName);
    static VColorRef Color(const char* idName);

    // Native paths of the test's folders (beside those of TestBundle).
    std::filesystem::path SettingsFile() const { return appData / "Settings.dat"; }
    // The bytes of "Settings.dat", empty without the file.
    std::vector<unsigned char> SettingsBytes() const;
    void WriteSettings(int language, int gyroView, float visibility) const;

    // A zip file of (name, content) entries.
    static void WriteZip(const std::filesystem::path& path,
                         const std::vector<std::pair<std::string, std::string>>& entries);
};
