/*
 * Runs all trains each frame and switches those other than the player's on or off by their
 * distance from the camera. Entering the range takes two steps, first the train and in a later
 * frame its cars, while leaving it deactivates the train at once.
 */
#include "sim/TrainManager.h"

#include "sim/GameController.h"
#include "sim/SimWorld.h"
#include "sim/Train.h"
#include "sim/TrainCar.h"

TrainManager& TrainManager::Instance()
{
    static TrainManager manager;
    return manager;
}

void TrainManager::Clear()
{
    for (CTrain* train : trains)
        delete train;
    trains.Release();
}

CTrain* TrainManager::CreateTrain(const String& name)
{
    CTrain* train = new CTrain(name);
    trains.PushBack(train);
    return train;
}

void TrainManager::Update(float dt)
{
    const hkvVec3 camera = SceneManager::Instance().GetCamera()->GetPosition();
    const float range = 1.5f * GameController::Instance().GetSettings()->visibility;
    // Compared with a squared length, which spares a root per train: a visibility of 1000 gives a
    // range of 1500 and a limit of 2,250,000.
    const float rangeSquared = range * range;

    for (CTrain* train : trains)
    {
        train->Update(dt);
        // The player's cars follow the camera mode; a train without a
        // timetable is finished and never measured.
        if (train == playerTrain || !train->HasTimetable())
            continue;
        hkvVec3 point;
        if (!train->GetTrack()->GetPosition(train->GetPosition(), point))
            point = hkvVec3();
        const bool inRange = (point - camera).getLengthSquared() <= rangeSquared;
        if (!inRange)
        {
            if (train->IsActive())
                train->SetActive(false);
            continue;
        }
        if (!train->IsActive())
        {
            train->SetActive(true);
            continue;
        }
        // SetVisible(true) only sets a car's flag, so its bodies appear at that car's next Update.
        for (int i = 0; i < train->GetCarCount(); ++i)
            if (!train->GetCar(i)->IsVisible())
                train->GetCar(i)->SetVisible(true);
    }
}

// With no player's train marked, this covers every train.
void TrainManager::ForEachOtherTrain(int t)
{
    for (CTrain* train : trains)
        if (train != playerTrain)
            train->InitAtTime(t);
}
