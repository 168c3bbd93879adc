/*
 * Builds a temporary folder tree for each test, starts the game on it and drives the GUI without a
 * real screen tap. SetUp() only prepares the folders, so a test can add packages or a settings
 * file before StartGame() mounts them and resets the game. After that the helpers find the dialog
 * through Top(), which asks the GUI context anew each time, so they follow a change of dialog.
 * Control() and List() record a failure and return null for an unknown ID, which callers have to
 * expect.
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
#include "ui/DialogControls.h"

#include <zip.h>

#include <cstdlib>
#include <fstream>

void DialogTest::SetUp()
{
    // mkdtemp writes the unique name over the X's, so it needs this writable string and not a
    // constant.
    std::string pattern = (std::filesystem::temp_directory_path() / "railux-dialogs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    bundle = root / "bundle";
    appData = root / "appdata";
    documents = root / "Documents";
    const std::filesystem::path real = std::filesystem::path(RAILUX_BUNDLE_DIR) / kEngineData;
    // The skip leaves SetUp() at once and the test body does not run, but TearDown() still does.
    if (!std::filesystem::exists(real / "GUI" / "Menu.xml"))
        GTEST_SKIP() << "the bundle is not built";
    // The real engine data, copied entry by entry (folder roots do not follow
    // links out of the root), with a Maps folder of our own.
    std::filesystem::create_directories(BundleMaps());
    // No application-data folder is made here: WriteSettings() creates it, so a test that does not
    // call that starts without a settings file.
    std::filesystem::create_directories(documents);
    for (const auto& entry : std::filesystem::directory_iterator(real))
        if (entry.path().filename() != "Maps")
            std::filesystem::copy(entry.path(), bundle / kEngineData / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
}

void DialogTest::TearDown()
{
    if (GUIManager::Instance().GetContext())
        GUIManager::Instance().GetContext()->CloseAllDialogs();
    VInputManager::ResetTouches();
    ResetWorld();
    std::error_code error;
    std::filesystem::remove_all(root, error);
}

void DialogTest::StartGame(int width, int height)
{
    // The order counts: Reset() opens the launch dialog, so screen size, roots and search path
    // have to be set before it.
    VGUIManager::GlobalManager().SetScreenSize(width, height);
    ASSERT_TRUE(Vision::File.SetupRoots(bundle.c_str(), appData.c_str()));
    Vision::File.SetDocumentsDir(documents.c_str());
    ASSERT_TRUE(Vision::File.AddSearchPath((std::string(":havok_sdk/") + kEngineData).c_str()));
    GameController::Instance().Reset();
    ASSERT_EQ(TopClass(), "LaunchDialog");
}

void DialogTest::Tick(float dt)
{
    VGUIManager::GlobalManager().Tick(dt);
}

void DialogTest::TickFor(float seconds, float dt)
{
    // The half step keeps rounding in t from adding or losing a frame: 6.25 s at 0.25 s stops at
    // 6.125, after 25 frames.
    for (float t = 0.0f; t < seconds - dt / 2; t += dt)
        Tick(dt);
}

VDialog* DialogTest::Top()
{
    IVGUIContext* context = GUIManager::Instance().GetContext();
    if (!context || context->GetOpenDialogCount() == 0)
        return nullptr;
    return context->GetOpenDialog(context->GetOpenDialogCount() - 1);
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
    // The event goes straight to the handler with no hit test, so buttons on a panel that has slid
    // away can be clicked too.
    VMenuEventDataObject event;
    event.dialog = Top();
    event.item = control;
    event.position = control->GetAbsPosition();
    Top()->OnItemClicked(&event);
}

VColorRef DialogTest::Color(const char* idName)
{
    VImageStates* states = GetImageStates(Control(idName));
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
    std::ofstream(SettingsFile(), std::ios::binary).write(reinterpret_cast<const char*>(&settings), sizeof settings);
}

void DialogTest::WriteZip(const std::filesystem::path& path,
                          const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << path;
    for (const auto& [name, content] : entries)
    {
        // libzip frees this buffer with free(), because of the final 1 below, so it must come from
        // malloc. The extra byte keeps the size above zero for empty content.
        char* copy = static_cast<char*>(std::malloc(content.size() + 1));
        content.copy(copy, content.size());
        zip_source_t* source = zip_source_buffer(archive, copy, content.size(), 1);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    // libzip writes the file only here, so the buffers have to live until this call.
    ASSERT_EQ(zip_close(archive), 0);
}
