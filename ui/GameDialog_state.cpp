// The state texts (score, speed, limit, station, distance, times), the
// message panel and the hint arrows of the automatic driver.
#include "ui/GameDialog.h"

#include "core/Helpers.h"
#include "engine/gui/VWindowBase.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "ui/DialogControls.h"
#include "ui/GameDialogColors.h"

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

// The points; a bonus or a penalty of this frame starts a pulse of both texts.
void ShowScore(CGUIBase& score, CGUIBase& unit, const GameController::SScore& now)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%d", now.points);
    ShowText(score, text);
    if (now.lastChange >= 1 || now.lastChange < 0)
    {
        const VColorRef pulse = ToColor(now.lastChange >= 1 ? ColorGood : ColorBad);
        score.Blink(pulse, kScoreBlinkSeconds);
        unit.Blink(pulse, kScoreBlinkSeconds);
    }
}

// The speed v (km/h), pulsing while above a limit in force.
void ShowSpeed(CGUIBase& speed, CGUIBase& unit, float v, int limit)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.1f", v);
    ShowText(speed, text);
    if (limit >= 1 && v > static_cast<float>(limit))
    {
        speed.Blink(ToColor(ColorBad), kSpeedBlinkSeconds);
        unit.Blink(ToColor(ColorBad), kSpeedBlinkSeconds);
    }
}

// The limit in force, or the announced one, pulsing; unseen without a limit.
void ShowLimit(CGUIBase& limit, CGUIBase& unit, const CTrain::SRunState& run, float v)
{
    int shown = run.limit;
    if (IsLimitAnnounced(run))
    {
        const VColorRef pulse = ToColor(v > static_cast<float>(run.nextLimit) ? ColorBad : ColorEmergency);
        limit.Blink(pulse, kSpeedBlinkSeconds);
        unit.Blink(pulse, kSpeedBlinkSeconds);
        shown = run.nextLimit;
    }
    const uint8_t limitAlpha = shown >= 1 ? 255 : 0;  // no limit: the text keeps its value, unseen
    if (shown >= 1)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(shown));
        ShowText(limit, text);
    }
    limit.FadeTo(ToColor(ColorBrake, limitAlpha), kFadeSeconds);
    unit.FadeTo(ToColor(ColorBrake, limitAlpha), kFadeSeconds);
}

// The stop's station with what the train does there. The stop is null for a
// train without stops and in the frame after a reset: the text stays then.
void ShowStation(CGUIBase& station, const CTrain::SRunState& run)
{
    if (run.stop != nullptr && run.state == CTrain::AtStation)
        SetStationText(station, run.stop, "GAME_STATE_DEPART");
    else if (run.stop != nullptr && run.state == CTrain::Running)
        SetStationText(station, run.stop, "GAME_STATE_ARRIVE");
}

void ShowDistance(CGUIBase& distance, const CTrain::SRunState& run, float v)
{
    char text[64];
    FormatDistance(text, sizeof(text), run.stopDistance);
    ShowText(distance, text);
    distance.FadeTo(ToColor(DistanceColor(run.stopDistance, run.state, v)), kDistanceFadeSeconds);
}

// The stop's departure (at a station) or arrival (running to it), and the
// clock's colour by how late the train is; in other states both stay.
void ShowTimes(CGUIBase& targetTime, CGUIBase& currentTime, const CTrain::SRunState& run)
{
    const CTrain::SStop* stop = run.stop;
    if (run.state == CTrain::AtStation)
    {
        if (stop != nullptr)
            ShowText(targetTime, FormatTime(stop->departure).GetBuffer());
        currentTime.FadeTo(ToColor(ColorWhite), kFadeSeconds);
    }
    else if (run.state == CTrain::Running)
    {
        if (stop != nullptr)
            ShowText(targetTime, FormatTime(stop->arrival).GetBuffer());
        currentTime.FadeTo(ToColor(ArrivalColor(run.arrivalIn)), kFadeSeconds);
    }
}
} // namespace

void GameDialog::UpdateState(float dt)
{
    const CTrain::SRunState& run = *train->GetRunState();
    const float v = std::fabs(train->GetSpeed());
    ShowScore(scoreText, scoreUnitText, *GameController::Instance().GetScore());
    ShowSpeed(speedText, speedUnitText, v, run.limit);
    ShowLimit(limitText, limitUnitText, run, v);
    ShowStation(stationText, run);
    ShowDistance(distanceText, run, v);
    ShowTimes(targetTimeText, currentTimeText, run);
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
            ShowGroup(GroupMessage);  // bring the panel in; above 0 it is in already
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
            HideGroup(GroupMessage);
    }
    messagePanel.Update(dt);
    messageText.Update(dt);
}

void GameDialog::UpdateManual(float dt)
{
    // manualHints is passed in rather than used to skip the method, so the arrows still get
    // colours and are stepped when the hints are off.
    const SHintInput in{train->GetAICommands(), train->GetPowerNotch(), train->GetBrakeNotch(),
                        train->GetReverser(), train->GetLeftDoorState(), train->GetRightDoorState(), manualHints};
    SGameColor colors[kHintCount];
    ComputeHints(in, colors);
    // The order ties each arrow to its entry in colors. If kHintCount grows without a new pointer
    // here, the spare entries are null and the loop dereferences them.
    CGUIBase* hints[kHintCount] = {&hintPowerUp, &hintPowerDown, &hintBrakeUp, &hintBrakeDown,
                                   &hintDoorLeft, &hintDoorRight, &hintReverser};
    for (int i = 0; i < kHintCount; ++i)
    {
        hints[i]->FadeTo(ToColor(colors[i]), kFadeSeconds);
        hints[i]->Update(dt);
    }
}
