// A first start played headless with scripted taps, from the launch dialog
// through the language panel and every menu panel to the loading dialog of
// the bundle's sample map package, in each language and at two screen
// sizes. Every screen is drawn offscreen and written as a PNG (into
// $RAILUX_SCREENSHOT_DIR when set, else the test's temporary folder).
#include "DialogTest.h"

#include "engine/input/IVMultiTouchInput.h"
#include "engine/input/VInputManager.h"
#include "engine/render/VRenderer.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "ui/LaunchDialog.h"
#include "support/DriverLeaksIgnored.h"

#include <cstdlib>
#include <optional>

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s, one display refresh

struct SWalk
{
    const char* language;  // the button of the language panel
    const char* start;     // the main panel's start caption in that language
    int width, height;     // px
};

class WalkThroughTest : public DialogTest, public testing::WithParamInterface<SWalk>
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        if (IsSkipped())
            return;
        // The real sample packages instead of the test's empty Maps folder.
        std::filesystem::remove(BundleMaps());
        std::filesystem::copy(std::filesystem::path(RAILUX_BUNDLE_DIR) / kEngineData / "Maps", BundleMaps(),
                              std::filesystem::copy_options::recursive);
        driverLeaks.emplace();
        if (!renderer.Init(GetParam().width, GetParam().height, true))
            GTEST_SKIP() << "no GL context: " << renderer.GetLastError();
    }
    void TearDown() override
    {
        DialogTest::TearDown();
        renderer.Shutdown();
        driverLeaks.reset();
    }

    static std::string GetState()
    {
        return TopClass() == "LaunchDialog" ? static_cast<LaunchDialog*>(Top())->GetState().GetBuffer() : "";
    }
    // A finger down on the control's centre for two frames, then up.
    void Tap(const char* idName)
    {
        VWindowBase* control = Control(idName);
        ASSERT_NE(control, nullptr);
        hkvVec2 at = control->GetAbsPosition();
        Tap(at.x + control->GetSize().x / 2, at.y + control->GetSize().y / 2);
    }
    void Tap(float x, float y)
    {
        IVMultiTouchInput& touch = VInputManager::GetMultiTouch();
        touch.Press(0, x, y);
        Tick(kFrame);
        Tick(kFrame);
        touch.Release(0);
        Tick(kFrame);
    }
    // Draws the frame and writes it; returns the pixel at (x, y) as RGBA.
    VColorRef Screenshot(const std::string& step, float x, float y)
    {
        renderer.RenderFrame();
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer.ReadPixels(rgba, w, h));
        const char* dir = std::getenv("RAILUX_SCREENSHOT_DIR");
        std::string name = std::string("walk_") + GetParam().language + "_" + std::to_string(GetParam().width) + "x" +
                           std::to_string(GetParam().height) + "_" + step + ".png";
        EXPECT_TRUE(renderer.SaveScreenshotPNG(((dir ? std::string(dir) + "/" : testing::TempDir()) + name).c_str()));
        int px = static_cast<int>(x), py = static_cast<int>(y);
        if (w <= 0 || px < 0 || py < 0 || px >= w || py >= h || rgba.size() < size_t(w) * h * 4)
            return VColorRef(0, 0, 0, 0);
        const std::uint8_t* p = &rgba[(size_t(py) * w + px) * 4];  // rows from the top
        return VColorRef(p[0], p[1], p[2], p[3]);
    }
    // The pixel a tenth into a control, at half its height, in a new
    // screenshot: clear of a centred caption.
    VColorRef ScreenshotAt(const std::string& step, const char* idName)
    {
        VWindowBase* control = Control(idName);
        hkvVec2 at = control ? control->GetAbsPosition() + hkvVec2{control->GetSize().x * 0.1f, control->GetSize().y * 0.5f}
                             : hkvVec2();
        return Screenshot(step, at.x, at.y);
    }
    // A button's face is its blue tint (or the chosen lilac), never the backdrop.
    static void ExpectButtonFace(VColorRef pixel)
    {
        EXPECT_GT(pixel.b, pixel.g + 20) << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
        EXPECT_GT(pixel.b, 120);
    }

    std::optional<DriverLeaksIgnored> driverLeaks;  // from the GL context's creation; outlives the renderer
    VRenderer renderer;
};

TEST_P(WalkThroughTest, FromTheLogosToTheLoadingScreen)
{
    const SWalk& walk = GetParam();
    StartGame(walk.width, walk.height);
    const float w = walk.width, h = walk.height;
    TickFor(1.0f, kFrame);
    VColorRef logo = Screenshot("1_engine_logo", w / 2, h / 2);
    EXPECT_LT(logo.r + logo.g + logo.b, 3 * 60);  // the dark engine card
    TickFor(3.5f, kFrame);
    ASSERT_EQ(GetState(), "LOGO_CORVANE");
    Screenshot("2_title", w / 2, h / 2);
    TickFor(3.0f, kFrame);
    ASSERT_EQ(GetState(), "LANGUAGE");
    ExpectButtonFace(ScreenshotAt("3_language", walk.language));

    Tap(walk.language);
    ASSERT_EQ(TopClass(), "MenuDialog");
    EXPECT_STREQ(Control("MAIN_BUTTON_START")->GetText(), walk.start);
    ExpectButtonFace(ScreenshotAt("4_main", "MAIN_BUTTON_START"));

    Tap("MAIN_BUTTON_OPTION");
    TickFor(1.1f, kFrame);
    EXPECT_EQ(Color("OPTION_BUTTON_VISIBILITY_400"), VColorRef(170, 120, 200, 255));
    ScreenshotAt("5_options", "OPTION_BUTTON_VISIBILITY_400");
    Tap("OPTION_BUTTON_CONFIRM");
    TickFor(1.1f, kFrame);

    Tap("MAIN_BUTTON_CREDITS");
    TickFor(1.1f, kFrame);
    ExpectButtonFace(ScreenshotAt("6_credits", "CREDITS_BUTTON_CONFIRM"));
    Tap("CREDITS_BUTTON_CONFIRM");
    TickFor(1.1f, kFrame);

    Tap("MAIN_BUTTON_START");
    TickFor(1.1f, kFrame);
    VListControl* maps = List("START-MAP_LIST");
    ASSERT_NE(maps, nullptr);
    int valley = -1;
    for (int i = 0; i < maps->GetItemCount(); ++i)
        if (std::string(maps->GetItem(i)->GetText()) == "valley_line")
            valley = i;
    ASSERT_GE(valley, 0) << "the sample package is not in the bundle";
    const hkvVec2 list = maps->GetAbsPosition();
    Tap(list.x + 40, list.y + maps->GetItemHeight() * (valley + 0.5f));
    ASSERT_NE(maps->GetSelectedItem(), nullptr);
    EXPECT_EQ(maps->GetSelectedItem()->GetIndex(), valley);
    ExpectButtonFace(ScreenshotAt("7_maps", "START-MAP_BUTTON_NEXT"));

    Tap("START-MAP_BUTTON_NEXT");
    TickFor(1.1f, kFrame);
    ASSERT_GT(List("START-TRACK_SCENARIO_LIST")->GetItemCount(), 0);
    ASSERT_GT(List("START-TRACK_TRAIN_LIST")->GetItemCount(), 0);
    ExpectButtonFace(ScreenshotAt("8_scenario_and_train", "START-TRACK_BUTTON_NEXT"));

    Tap("START-TRACK_BUTTON_NEXT");
    ASSERT_EQ(TopClass(), "LoadingDialog");
    VColorRef loading = ScreenshotAt("9_loading", "LOADING_IMAGE");
    EXPECT_GT(loading.r + loading.g + loading.b, 0);
    for (int frame = 0; frame < 240 && TopClass() == "LoadingDialog"; ++frame)
        Tick(kFrame);
    EXPECT_NE(TopClass(), "LoadingDialog");
}

const SWalk kWalks[] = {
    {"LANGUAGE_BUTTON_ENG", "Start", 1920, 1080},
    {"LANGUAGE_BUTTON_KOR", "\xEC\x8B\x9C\xEC\x9E\x91", 1920, 1080},
    {"LANGUAGE_BUTTON_GER", "Starten", 1920, 1080},
    {"LANGUAGE_BUTTON_ENG", "Start", 1280, 720},
    {"LANGUAGE_BUTTON_KOR", "\xEC\x8B\x9C\xEC\x9E\x91", 1280, 720},
    {"LANGUAGE_BUTTON_GER", "Starten", 1280, 720},
};

INSTANTIATE_TEST_SUITE_P(Languages, WalkThroughTest, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<SWalk>& info) {
                             return std::string(info.param.language + 16) + "_" + std::to_string(info.param.height);
                         });

}  // namespace
