// How the in-game display looks when laid out and drawn: the message panel
// passes behind the state panel, the controls of the running panel that no
// group slides leave and return with that panel, the handle labels ride on
// their handles, and the door-place message names its cause.
#include "GameDialogFixture.h"

#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUIFont.h"

#include <set>
#include <vector>

namespace
{
bool Overlap(const VRectanglef& a, const VRectanglef& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
} // namespace

class GameDialogLookTest : public RunningGameDialogTest
{
protected:
    // The rasters of the state panel's texts.
    std::set<const VGUITextImage*> StateTexts() const
    {
        std::set<const VGUITextImage*> texts;
        for (const auto& control : dialog->Items())
        {
            const std::string id = VGUIManager::GetIDName(control->GetID());
            VTextStateSet* states = TextStatesOf(control.get());
            if (states == nullptr || id.rfind("GAME_STATE", 0) != 0)
                continue;
            for (int s = 0; s < VWS_STATE_COUNT; ++s)
                texts.insert(&states->GetState(static_cast<VWindowState>(s)).image);
        }
        return texts;
    }

    // The number of state texts drawn, and of those that a quad drawn
    // later covers in part (within its clip).
    std::pair<int, int> CoveredStateTexts()
    {
        VGUIDrawList list;
        list.Begin(1920, 1080);
        dialog->OnPaint(list);
        const std::set<const VGUITextImage*> texts = StateTexts();
        const std::vector<VGUIQuad>& quads = list.GetQuads();
        int drawn = 0, covered = 0;
        for (std::size_t i = 0; i < quads.size(); ++i)
        {
            if (texts.count(quads[i].text) == 0)
                continue;
            ++drawn;
            for (std::size_t j = i + 1; j < quads.size(); ++j)
            {
                const VRectanglef shown = quads[j].rect.Intersect(list.GetClipRects()[quads[j].clip]);
                if (texts.count(quads[j].text) == 0 && !shown.IsEmpty() && Overlap(shown, quads[i].rect))
                {
                    ++covered;
                    break;
                }
            }
        }
        return {drawn, covered};
    }

    // The IDs of the visible controls that reach onto the screen.
    std::vector<std::string> OnScreen() const
    {
        const VRectanglef screen(0.0f, 0.0f, 1920.0f, 1080.0f);
        std::vector<std::string> ids;
        for (const auto& control : dialog->Items())
        {
            if (control->IsVisible() && Overlap(control->GetBoundingBox(), screen))
                ids.push_back(VGUIManager::GetIDName(control->GetID()));
        }
        return ids;
    }

    // Every visible control on the screen belongs to the panel of the prefix.
    void ExpectOnlyOnScreen(const char* prefix) const
    {
        for (const std::string& id : OnScreen())
            EXPECT_EQ(id.rfind(prefix, 0), 0u) << id << " shows beside the panel " << prefix;
    }
};

TEST_F(GameDialogLookTest, TheMessagePanelPassesBehindTheStatePanelWhileItSlides)
{
    if (VGUIFont::GetDefaultFontFile().empty())
        GTEST_SKIP() << "Noto Sans CJK is not installed; no text is drawn";
    Ticks(90);  // the state panel is in
    GameController::SScore& score = *GameController::Instance().GetScore();
    score.flags = GameController::DoorRun;
    for (int frame = 0; frame < 70; ++frame)  // in, over its 1 s slide
    {
        SCOPED_TRACE("frame " + std::to_string(frame) + " of the slide in");
        Ticks(1);
        const auto [drawn, covered] = CoveredStateTexts();
        EXPECT_GE(drawn, 12);
        EXPECT_EQ(covered, 0);
    }
    EXPECT_NEAR(Control("GAME_MESSAGE_DIALOG")->GetPosition().y, 766.0f, 0.5f);
    score.flags = 0;
    for (int frame = 0; frame < 80; ++frame)  // out, after the fault's 0.2 s
    {
        SCOPED_TRACE("frame " + std::to_string(frame) + " of the slide out");
        Ticks(1);
        EXPECT_EQ(CoveredStateTexts().second, 0);
    }
    EXPECT_GT(Control("GAME_MESSAGE_DIALOG")->GetPosition().y, 1080.0f);
}

TEST_F(GameDialogLookTest, TheGaugesHandlesAndHintsLeaveAndReturnWithTheRunningPanel)
{
    train->ChangeBrakeNotch(train->GetMaxBrakeNotch());  // the brake gauge up to the top
    train->GetAICommands()->power = 3;                   // a hint arrow lit
    Frames(60);
    const std::vector<std::string> running = OnScreen();
    for (const char* id : {"GAME_NOTCH-POWER_TRACK", "GAME_NOTCH-BRAKE_GAUGE", "GAME_NOTCH-BRAKE",
                           "GAME_NOTCH-BRAKE_TEXT", "GAME_MANUAL_POWER_UP"})
        EXPECT_TRUE(Control(id)->IsVisible()) << id;

    Click("GAME_BUTTON_PAUSE");
    Frames(90);
    ExpectOnlyOnScreen("PAUSE");
    Click("PAUSE_BUTTON_RESUME");
    Frames(90);
    EXPECT_EQ(OnScreen(), running);

    train->GetRunState()->state = CTrain::Finished;
    Frames(90);
    ASSERT_STREQ(dialog->GetState().GetBuffer(), "COMPLETE");
    ExpectOnlyOnScreen("COMPLETE");
    Click("COMPLETE_BUTTON_REPLAY");
    Frames(90);
    for (const char* id : {"GAME_NOTCH-POWER_TRACK", "GAME_NOTCH-BRAKE_GAUGE", "GAME_MANUAL_POWER_UP"})
        EXPECT_TRUE(Control(id)->IsVisible()) << id;
}

TEST_F(GameDialogTest, TheErrorPanelShowsNoGaugeOrHint)
{
    LogManager::Instance().Add(3, "Scenario.txt", "Unknown statement.");
    ASSERT_NE(Open(), nullptr);
    Frames(90);
    for (const auto& control : dialog->Items())
    {
        const std::string id = VGUIManager::GetIDName(control->GetID());
        const bool onScreen = control->IsVisible() &&
                              Overlap(control->GetBoundingBox(), VRectanglef(0.0f, 0.0f, 1920.0f, 1080.0f));
        EXPECT_TRUE(!onScreen || id.rfind("ERROR", 0) == 0) << id;
    }
    Click("ERROR_BUTTON_NEXT");
    Frames(90);
    EXPECT_TRUE(Control("GAME_NOTCH-POWER_GAUGE")->IsVisible());
    EXPECT_TRUE(Control("GAME_MANUAL_BRAKE_UP")->IsVisible());
}

TEST_F(GameDialogTest, TheHandleLabelsStandAtTheirHandlesOnEveryScreen)
{
    struct SScreen
    {
        int width, height;
    };
    for (const SScreen& screen : {SScreen{1920, 1080}, SScreen{1280, 720}, SScreen{2048, 1536}})
    {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        VGUIManager::GlobalManager().SetScreenSize(screen.width, screen.height);
        ASSERT_NE(Open(), nullptr);
        train->ChangePowerNotch(2 - train->GetPowerNotch());
        Frames(2);
        const float g = screen.height / 1080.0f;
        for (const auto& [handleId, labelId] : {std::pair{"GAME_NOTCH-POWER", "GAME_NOTCH-POWER_TEXT"},
                                                std::pair{"GAME_NOTCH-BRAKE", "GAME_NOTCH-BRAKE_TEXT"}})
        {
            SCOPED_TRACE(labelId);
            const hkvVec2 handle = Control(handleId)->GetPosition();
            const hkvVec2 label = Control(labelId)->GetPosition();
            EXPECT_FLOAT_EQ(label.x, handle.x);
            EXPECT_FLOAT_EQ(label.y, handle.y);
            // The text centred 90 authored px right of the handle's left
            // edge, beside the grip's grooves, as it always was.
            EXPECT_NEAR(label.x + Control(labelId)->GetSize().x / 2.0f, handle.x + 90.0f * g, 0.01f);
        }
        GUIManager::Instance().GetContext()->CloseAllDialogs();
    }
}

TEST_F(GameDialogLookTest, TheDoorPlaceMessageSaysTheDoorsOpenedTooFarFromTheStopMark)
{
    const char* const expected[] = {
        "Doors open too far from the stop mark",
        "정차 위치에서 너무 멀리 떨어져 출입문 열림",
        "Türen zu weit vom Haltepunkt geöffnet",
    };
    static_assert(sizeof(expected) / sizeof(expected[0]) == GUIManager::kLanguageCount);
    GameController::Instance().GetScore()->flags = GameController::DoorPlace;
    for (int language = 0; language < GUIManager::kLanguageCount; ++language)
    {
        SCOPED_TRACE("language " + std::to_string(language));
        GameController::Instance().GetSettings()->language = language;
        Ticks(1);
        EXPECT_EQ(TextOf("GAME_MESSAGE_TEXT"), expected[language]);
    }
}
