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
}

void GameController::UpdateScore(float dt)
{
    CTrain* player = TrainManager::Instance().GetPlayerTrain();
    if (player == nullptr)
        return;
    const CTrain::SRunState* run = player->GetRunState();
    const float speed = std::fabs(player->GetSpeed());
    // A train without a current stop counts as at a station without platform doors.
    const int doors = run->stop != nullptr ? run->stop->station->doors : 0;

    score.lastChange = 0;
    score.flags = 0;
    int weight = 0;

    const int left = player->GetLeftDoorState();
    const int right = player->GetRightDoorState();
    if (left != CTrain::Closed || right != CTrain::Closed)
    {
        if (speed != 0.0f)
            score.flags |= DoorRun;
        else if (std::fabs(run->stopDistance) > 5.0 || doors == 0)
            score.flags |= DoorPlace;
        else if ((doors < 0 ? right : left) != CTrain::Closed)
            score.flags |= DoorDirect;
        if (score.flags != 0)
            weight = 2;
    }
    if (run->stopDistance < -200.0)
    {
        score.flags |= StationPass;
        weight |= 1;
    }
    if (run->arrivalIn < -30.0f && run->state == CTrain::Running)
    {
        score.flags |= Late;
        weight += 1;
    }
    if (run->limit >= 1 && speed > run->limit)
    {
        score.flags |= LimitOver;
        weight += 1;
    }
    if (speed > 0.0f && player->GetBrakeNotch() >= player->GetMaxBrakeNotch())
    {
        score.flags |= BrakeEmergency;
        weight += 1;
    }

    if (weight > 0)
    {
        score.penaltyTimer += dt;
        if (score.penaltyTimer >= kPenaltyPeriod)
        {
            score.points -= weight;
            score.penaltyTimer = 0.0f;
            score.lastChange = -weight;
            return;
        }
    }
    else
    {
        score.penaltyTimer = 0.0f;
    }

    int bonus = 0;
    if (run->message == CTrain::Arrived)
    {
        const double d = std::fabs(run->stopDistance);
        const float t = std::fabs(run->arrivalIn);
        bonus = 1;
        for (const SStopBonus& row : kStopBonus)
            if (d <= row.distance && t <= row.time)
            {
                bonus = row.bonus;
                break;
            }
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
