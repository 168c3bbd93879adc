// The launch dialog from the bundle's "GUI\Launch.xml": the two logos'
// timeline, the first start's language panel and "Settings.dat".
#include "DialogTest.h"

#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "ui/LaunchDialog.h"

namespace {

class LaunchDialogTest : public DialogTest
{
protected:
    static LaunchDialog* Launch() { return static_cast<LaunchDialog*>(Top()); }
    static std::string State() { return Launch()->GetState().GetBuffer(); }
};

TEST_F(LaunchDialogTest, EachLogoStandsThenFadesOverHalfASecond)
{
    StartGame();
    // Steps of a quarter second are exact in binary, so the ticks land on the
    // timeline's instants exactly: the first logo stands 2.5 s and is gone
    // half a second later; the second begins at the next tick, stands its own
    // 2.5 s and fades over the half second after.
    struct SRow
    {
        float at;           // s since the start
        const char* state;  // after the tick at that time
        int engineAlpha;    // "LOGO_ANARCHY"
        int titleAlpha;     // "LOGO_CORVANE"
    };
    const SRow rows[] = {
        {2.25f, "LOGO_ANARCHY", 255, 255},  // before 2.5 s the file's colours
        {2.5f, "LOGO_ANARCHY", 255, 255},   // 255 - 0
        {2.75f, "LOGO_ANARCHY", 128, 255},  // 255 - 127
        {3.0f, "LOGO_ANARCHY", 0, 255},     // 0 and the step not yet changed
        {3.25f, "LOGO_CORVANE", 0, 255},    // the second logo begins
        {5.75f, "LOGO_CORVANE", 0, 255},    // its own 2.5 s
        {6.0f, "LOGO_CORVANE", 0, 128},
        {6.25f, "LOGO_CORVANE", 0, 0},
    };
    float now = 0.0f;
    for (const SRow& row : rows)
    {
        while (now < row.at)
        {
            Tick(0.25f);
            now += 0.25f;
        }
        SCOPED_TRACE(row.at);
        ASSERT_EQ(TopClass(), "LaunchDialog");
        EXPECT_EQ(State(), row.state);
        EXPECT_EQ(Alpha("LOGO_ANARCHY"), row.engineAlpha);
        EXPECT_EQ(Alpha("LOGO_CORVANE"), row.titleAlpha);
    }
}

TEST_F(LaunchDialogTest, FirstStartAsksForTheLanguageAndSavesIt)
{
    StartGame();
    const float hidden = -GUIManager::Instance().GetScreenHeight();
    const float fileY = Control("LANGUAGE_BUTTON_GER")->GetPosition().y - hidden;
    // A language button during a logo does nothing.
    Tick(0.25f);
    Click("LANGUAGE_BUTTON_GER");
    EXPECT_EQ(State(), "LOGO_ANARCHY");
    EXPECT_TRUE(SettingsBytes().empty());
    TickFor(6.25f, 0.25f);
    ASSERT_EQ(State(), "LANGUAGE");
    // The panel slides down from above the screen over one second.
    EXPECT_FLOAT_EQ(Control("LANGUAGE_BUTTON_GER")->GetPosition().y, hidden + fileY);
    Tick(0.25f);  // t = 0: nothing moves yet
    Tick(0.25f);  // t = 0.25
    EXPECT_FLOAT_EQ(Control("LANGUAGE_BUTTON_GER")->GetPosition().y, 0.75f * hidden + fileY);
    // A click while it still slides is taken at once.
    Click("LANGUAGE_BUTTON_GER");
    const std::vector<unsigned char> expected = {0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                                 0x00, 0x00, 0xC8, 0x43};
    EXPECT_EQ(SettingsBytes(), expected);
    EXPECT_EQ(TopClass(), "MenuDialog");
    EXPECT_EQ(GameController::Instance().GetSettings()->language, 2);
}

TEST_F(LaunchDialogTest, ASettingsFileOpensTheMenuAfterTheLogos)
{
    WriteSettings(1, 0, 600.0f);
    StartGame();
    const float hiddenY = Control("LANGUAGE_BUTTON_ENG")->GetPosition().y;
    // 6 s of logos at a quarter second: the menu comes in the first tick past 3 s of the second.
    for (int tick = 1; tick <= 25; ++tick)
    {
        Tick(0.25f);
        ASSERT_EQ(TopClass(), "LaunchDialog") << tick;
        EXPECT_FLOAT_EQ(Control("LANGUAGE_BUTTON_ENG")->GetPosition().y, hiddenY) << tick;
    }
    Tick(0.25f);
    EXPECT_EQ(TopClass(), "MenuDialog");
    EXPECT_EQ(GameController::Instance().GetSettings()->language, 1);
    EXPECT_FLOAT_EQ(GameController::Instance().GetSettings()->visibility, 600.0f);
}

}  // namespace
