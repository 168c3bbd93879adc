// How the in-game display looks when laid out and drawn: the message panel
// passes behind the state panel.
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
