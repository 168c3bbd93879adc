// Scoring of the player's driving: penalties while a fault holds (weighted,
// taken every 2 s), a bonus for each stop by its accuracy against the mark
// and the timetable, and one point for each new limit met within the limit.
#include "sim/GameController.h"

#include "sim/SimWorld.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"

#include <cmath>

namespace
{
constexpr float kPenaltyPeriod = 2.0f;  // s of a lasting fault per penalty

struct SStopBonus
{
    double distance;  // m from the mark, at most
    float time;       // s from the timetable, at most
    int bonus;
};

// The first row that the arrival meets gives the bonus; otherwise 1.
constexpr SStopBonus kStopBonus[] = {
    {0.005, 0.5f, 10},  // on the mark and on time
    {0.3, 5.0f, 3},
    {1.0, 10.0f, 2},
};

// The door flag that holds (at most one), or 0: doors not closed while
// moving, halted away from the stop window or at a station without platform
// doors, or halted in the window with the side away from the platform open.
uint32_t DoorFault(CTrain& player, float speed)
{
    const CTrain::SRunState* run = player.GetRunState();
    const int left = player.GetLeftDoorState();
    const int right = player.GetRightDoorState();
    if (left == CTrain::Closed && right == CTrain::Closed)
        return 0;
    // A train without a current stop counts as at a station without platform doors.
    const int doors = run->stop != nullptr ? run->stop->station->doors : 0;
    if (speed != 0.0f)
        return GameController::DoorRun;
    if (std::fabs(run->stopDistance) > 5.0 || doors == 0)
        return GameController::DoorPlace;
    if ((doors < 0 ? right : left) != CTrain::Closed)
        return GameController::DoorDirect;
    return 0;
}

// Sets the flags of every fault that holds and returns their weight.
int FindFaults(GameController::SScore& score, CTrain& player, float speed)
{
    const CTrain::SRunState* run = player.GetRunState();
    int weight = 0;
    if (const uint32_t door = DoorFault(player, speed))
    {
        score.flags |= door;
        weight = 2;
    }
    if (run->stopDistance < -200.0)
    {
        score.flags |= GameController::StationPass;
        weight |= 1;
    }
    if (run->arrivalIn < -30.0f && run->state == CTrain::Running)
    {
        score.flags |= GameController::Late;
        weight += 1;
    }
    if (run->limit >= 1 && speed > run->limit)
    {
        score.flags |= GameController::LimitOver;
        weight += 1;
    }
    if (speed > 0.0f && player.GetBrakeNotch() >= player.GetMaxBrakeNotch())
    {
        score.flags |= GameController::BrakeEmergency;
        weight += 1;
    }
    return weight;
}

// Times a fault of the given weight; true when its penalty was taken this frame.
bool TakePenalty(GameController::SScore& score, int weight, float dt)
{
    if (weight <= 0)
    {
        score.penaltyTimer = 0.0f;
        return false;
    }
    score.penaltyTimer += dt;
    if (score.penaltyTimer >= kPenaltyPeriod)
    {
        score.points -= weight;
        score.penaltyTimer = 0.0f;
        score.lastChange = -weight;
        return true;
    }
    return false;
}

// The bonus of an arrival by its distance from the mark and the timetable.
int StopBonus(const CTrain::SRunState& run)
{
    const double d = std::fabs(run.stopDistance);
    const float t = std::fabs(run.arrivalIn);
    for (const SStopBonus& row : kStopBonus)
        if (d <= row.distance && t <= row.time)
            return row.bonus;
    return 1;
}
}

void GameController::UpdateScore(float dt)
{
    CTrain* player = TrainManager::Instance().GetPlayerTrain();
    if (player == nullptr)
        return;
    const CTrain::SRunState* run = player->GetRunState();
    const float speed = std::fabs(player->GetSpeed());

    score.lastChange = 0;
    score.flags = 0;
    if (TakePenalty(score, FindFaults(score, *player, speed), dt))
        return;

    int bonus = 0;
    if (run->message == CTrain::Arrived)
    {
        bonus = StopBonus(*run);
        score.flags |= StationStop;
    }
    if (run->message == CTrain::LimitChanged && run->limit >= 1 && speed <= run->limit)
    {
        bonus += 1;
        score.flags |= LimitPass;
    }
    score.points += bonus;
    score.lastChange = bonus;
}
