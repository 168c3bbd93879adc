// The state texts (score, speed, limit, station, distance, times), the
// message panel and the hint arrows of the automatic driver.
#include "ui/GameDialog.h"

#include "core/Helpers.h"
#include "engine/gui/VWindowBase.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "ui/DialogControls.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr float kFadeSeconds = 0.5f;
constexpr float kDistanceFadeSeconds = 0.33f;
constexpr float kSpeedBlinkSeconds = 0.33f;
constexpr float kScoreBlinkSeconds = 0.5f;

// A language text; the empty text when the key has none.
const char* Text(const char* key)
{
    const char* text = GUIManager::Instance().GetText(key);
    return text != nullptr ? text : "";
}

void SetStationText(CGUIBase& animator, const CTrain::SStop* stop, const char* key)
{
    char text[600];
    std::snprintf(text, sizeof(text), "%s  %s", stop->station != nullptr ? stop->station->name.GetBuffer() : "",
                  Text(key));
    ShowText(animator, text);
}
} // namespace

void GameDialog::UpdateState(float dt)
{
    const CTrain::SRunState& run = *train->GetRunState();
    const GameController::SScore& score = *GameController::Instance().GetScore();
    const float v = std::fabs(train->GetSpeed());
    char text[64];

    std::snprintf(text, sizeof(text), "%d", score.points);
    ShowText(scoreText, text);
    if (score.lastChange >= 1 || score.lastChange < 0)
    {
        const VColorRef pulse = ToColor(score.lastChange >= 1 ? ColorGood : ColorBad);
        scoreText.Blink(pulse, kScoreBlinkSeconds);
        scoreUnitText.Blink(pulse, kScoreBlinkSeconds);
    }

    std::snprintf(text, sizeof(text), "%.1f", v);
    ShowText(speedText, text);
    if (run.limit >= 1 && v > static_cast<float>(run.limit))
    {
        speedText.Blink(ToColor(ColorBad), kSpeedBlinkSeconds);
        speedUnitText.Blink(ToColor(ColorBad), kSpeedBlinkSeconds);
    }

    int shown = run.limit;
    if (IsLimitAnnounced(run))
    {
        const VColorRef pulse = ToColor(v > static_cast<float>(run.nextLimit) ? ColorBad : ColorEmergency);
        limitText.Blink(pulse, kSpeedBlinkSeconds);
        limitUnitText.Blink(pulse, kSpeedBlinkSeconds);
        shown = run.nextLimit;
    }
    const uint8_t limitAlpha = shown >= 1 ? 255 : 0;  // no limit: the text keeps its value, unseen
    if (shown >= 1)
    {
        std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(shown));
        ShowText(limitText, text);
    }
    limitText.FadeTo(ToColor(ColorBrake, limitAlpha), kFadeSeconds);
    limitUnitText.FadeTo(ToColor(ColorBrake, limitAlpha), kFadeSeconds);

    // The stop is null for a train without stops and in the frame after a
    // reset: the station and the target time then keep their texts.
    const CTrain::SStop* stop = run.stop;
    if (stop != nullptr && run.state == CTrain::AtStation)
        SetStationText(stationText, stop, "GAME_STATE_DEPART");
    else if (stop != nullptr && run.state == CTrain::Running)
        SetStationText(stationText, stop, "GAME_STATE_ARRIVE");

    FormatDistance(text, sizeof(text), run.stopDistance);
    ShowText(distanceText, text);
    distanceText.FadeTo(ToColor(DistanceColor(run.stopDistance, run.state, v)), kDistanceFadeSeconds);

    if (run.state == CTrain::AtStation)
    {
        if (stop != nullptr)
            ShowText(targetTimeText, FormatTime(stop->departure).GetBuffer());
        currentTimeText.FadeTo(ToColor(ColorWhite), kFadeSeconds);
    }
    else if (run.state == CTrain::Running)
    {
        if (stop != nullptr)
            ShowText(targetTimeText, FormatTime(stop->arrival).GetBuffer());
        currentTimeText.FadeTo(ToColor(ArrivalColor(run.arrivalIn)), kFadeSeconds);
    }
    ShowText(currentTimeText, FormatTime(TruncToInt(GameController::Instance().GetPlayTime())).GetBuffer());

    for (CGUIBase* animator : {&scoreText, &scoreUnitText, &limitText, &limitUnitText, &speedText, &speedUnitText,
                               &stationText, &distanceText, &targetTimeText, &currentTimeText})
        animator->Update(dt);
}

void GameDialog::UpdateMessage(float dt)
{
    const CTrain::SRunState& run = *train->GetRunState();
    const GameController::SScore& score = *GameController::Instance().GetScore();
    const SMessageChoice choice = ChooseMessage(score.flags, run, std::fabs(train->GetSpeed()));
    if (choice.kind != MessageNone)
    {
        if (messageTimer <= 0.0f)
            ShowGroup("GAME_MESSAGE");  // bring the panel in; above 0 it is in already
        messagePanel.FadeTo(ToColor(choice.color), kFadeSeconds);
        if (choice.kind == MessageStop)
        {
            char text[600];
            FormatStopMessage(text, sizeof(text), run.stopDistance, run.arrivalIn, Text("GAME_STATE_SECOND"),
                              Text("GAME_MESSAGE_STATION_STOP"));
            ShowText(messageText, text);
        }
        else
        {
            ShowText(messageText, Text(choice.key));
        }
        messageTimer = choice.seconds;
    }
    if (messageTimer > 0.0f)
    {
        messageTimer -= dt;
        if (messageTimer <= 0.0f)
            HideGroup("GAME_MESSAGE");
    }
    messagePanel.Update(dt);
    messageText.Update(dt);
}

void GameDialog::UpdateManual(float dt)
{
    const SHintInput in{train->GetAICommands(), train->GetPowerNotch(), train->GetBrakeNotch(),
                        train->GetReverser(), train->GetLeftDoorState(), train->GetRightDoorState(), manualHints};
    SGameColor colors[kHintCount];
    ComputeHints(in, colors);
    CGUIBase* hints[kHintCount] = {&hintPowerUp, &hintPowerDown, &hintBrakeUp, &hintBrakeDown,
                                   &hintDoorLeft, &hintDoorRight, &hintReverser};
    for (int i = 0; i < kHintCount; ++i)
    {
        hints[i]->FadeTo(ToColor(colors[i]), kFadeSeconds);
        hints[i]->Update(dt);
    }
}
