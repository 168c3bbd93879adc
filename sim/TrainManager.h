// The process-wide registry of the loaded world's trains. It owns every
// train, marks the player's, updates each once per frame and decides by the
// distance from the camera which other trains are simulated and shown (within
// 1.5 x the visibility) and which are hidden and placed by their timetables.
#pragma once

#include "core/Array.h"
#include "core/String.h"

class CTrain;

class TrainManager
{
public:
    static TrainManager& Instance();

    // No player's train. The list is empty at this point (after Clear).
    void Init() { playerTrain = nullptr; }
    // Deletes every train and leaves the list empty; the player mark stays
    // until Init (the resets always call Init next).
    void Clear();
    // A new train with that name, appended; never null.
    CTrain* CreateTrain(const String& name);
    void SetPlayerTrain(CTrain* train) { playerTrain = train; }
    // Null before a reader has marked one.
    CTrain* GetPlayerTrain() const { return playerTrain; }
    int GetTrainCount() const { return trains.GetCount(); }
    CTrain* GetTrain(int i) const { return i < 0 || i >= trains.GetCount() ? nullptr : trains[i]; }

    // One frame (dt in s) of every train in list order, with the range decision.
    void Update(float dt);
    // CTrain::InitAtTime(t) on every train but the player's, in list order.
    void ForEachOtherTrain(int t);

private:
    Array<CTrain*> trains;   // owned, in creation order
    CTrain* playerTrain = nullptr;  // one of trains, or null
};
