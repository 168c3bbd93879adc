// Construction, parameters, handles and the per-frame motion of a train.
#include "sim/Train.h"
#include "sim/SimWorld.h"

#include "sim/GameController.h"
#include "sim/TrainCar.h"
#include "sim/TrainManager.h"

#include <cstring>

namespace
{
// Speed and slope are both signed, so one formula serves both directions: a slope of 0.01 takes
// 0.1764 km/h off the signed speed each second, slowing a forward run and hastening a backward
// one.
constexpr float kGravity = -17.64f;        // km/h per s per unit of slope
constexpr float kResistance = -0.003f;     // share of the speed lost per s
constexpr float kKmhToMs = 0.277778f;      // km/h to m/s
constexpr float kJerkFromFile = 0.036f;    // 0.01 m/s^3 to km/h/s per s
}

// A new train starts active, with both doors open and no track, so until it has a route its first
// Update with cars takes the Finish path and hides it.
CTrain::CTrain(const String& trainName)
    : name(trainName), speed(0), absSpeed(0), active(true), track(nullptr), position(0), accelTable{},
      maxDeceleration(0), powerDelayUp(0), powerDelayDown(0), brakeDelayUp(0), brakeDelayDown(0),
      powerJerkUp(0), powerJerkDown(0), brakeJerkUp(0), brakeJerkDown(0), airBrakeSpeed(0),
      cylinderServiceMax(0), cylinderEmergencyMax(0), cylinderUpRate(0), cylinderDownRate(0),
      powerNotchCount(0), brakePositions(0), reverser(0), powerHandle(0), brakeHandle(0), powerNotch(0),
      brakeNotch(0), acceleration(0), deceleration(0), powerTimer(0), brakeTimer(0), cylinderPressure(0),
      leftDoorState(Open), rightDoorState(Open), leftDoorTime(0), rightDoorTime(0), doorDuration(0),
      sounds{}, powerMotorFade(0), brakeMotorFade(0), motorVolume(0.75f), doorVolume(0.3f), events{},
      runState{}, ai(false), aiCommands{}, aiStationBrake(false), aiLimitBrake(false), aiLimitCoast(false)
{
}

CTrain::~CTrain()
{
    for (CTrainCar* car : cars)
        delete car;
}

CTrainCar* CTrain::AddCar()
{
    CTrainCar* car = new CTrainCar();
    cars.PushBack(car);
    return car;
}

CTrainCar* CTrain::GetCar(int i) const
{
    return i < 0 || i >= cars.GetCount() ? nullptr : cars[i];
}

const CTrain::SStop* CTrain::GetStop(int i) const
{
    return i < 0 || i >= stops.GetCount() ? nullptr : &stops[i];
}

CTrain::SStop* CTrain::GetStop(int i)
{
    return i < 0 || i >= stops.GetCount() ? nullptr : &stops[i];
}

// Compares identity with the registry's current player's train, so the answer follows the registry
// and nothing is stored here.
bool CTrain::IsPlayer() const
{
    return TrainManager::Instance().GetPlayerTrain() == this;
}

void CTrain::SetNotchAcceleration(int row, float a0, float a1, float v1, float v2, float e)
{
    // A row outside the table would write over neighbouring members, so it is dropped.
    if (row < 0 || row >= kAccelRows)
        return;
    accelTable[row] = SAccelRow{a0, a1, v1, v2, e};
}

CTrain::SAccelRow CTrain::GetNotchAcceleration(int row) const
{
    return row < 0 || row >= kAccelRows ? SAccelRow{} : accelTable[row];
}

void CTrain::SetPowerJerk(float up, float down)
{
    // A file value of 100 cm/s^3 becomes 3.6 km/h/s per second; the getters return the converted
    // figure.
    powerJerkUp = up * kJerkFromFile;
    powerJerkDown = down * kJerkFromFile;
}

void CTrain::SetBrakeJerk(float up, float down)
{
    brakeJerkUp = up * kJerkFromFile;
    brakeJerkDown = down * kJerkFromFile;
}

void CTrain::ChangeReverser(int delta)
{
    if (delta == 0)
        return;
    if (delta > 0)
    {
        if (reverser > 0)
            return;
        // Steps are limited to the end position: from -1 a delta of 3 gives 1, not 2.
        reverser = reverser + delta < 1 ? reverser + delta : 1;
    }
    else
    {
        if (reverser < 0)
            return;
        reverser = reverser + delta > -1 ? reverser + delta : -1;
    }
    // The sound follows the resulting position, not the direction of the move: leaving neutral
    // either way plays ReverserUp, returning to it plays ReverserDown.
    PlaySound(reverser != 0 ? ReverserUp : ReverserDown, 0, true, 0.0f);
}

void CTrain::ChangePowerNotch(int delta)
{
    if (delta > 0)
    {
        if (powerHandle >= powerNotchCount)
            return;
        powerHandle = powerHandle + delta < powerNotchCount ? powerHandle + delta : powerNotchCount;
        // The end sound is chosen after limiting: with 5 notches, a delta of 3 from notch 4 lands
        // on 5 and plays PowerNotchMax.
        PlaySound(powerHandle == powerNotchCount ? PowerNotchMax : PowerNotchUp, 0, true, 0.0f);
    }
    else if (delta < 0)
    {
        if (powerHandle < 1)
            return;
        powerHandle = powerHandle + delta > 0 ? powerHandle + delta : 0;
        PlaySound(powerHandle == 0 ? PowerNotchMin : PowerNotchDown, 0, true, 0.0f);
    }
}

void CTrain::ChangeBrakeNotch(int delta)
{
    if (delta > 0)
    {
        if (brakeHandle >= brakePositions)
            return;
        brakeHandle = brakeHandle + delta < brakePositions ? brakeHandle + delta : brakePositions;
        if (brakeHandle == brakePositions)
        {
            // The last position is the emergency brake, so reaching it sounds both the handle's
            // end stop and the air release from the cars.
            PlaySound(BrakeNotchMax, 0, true, 0.0f);
            PlaySound(AirBrakeReleaseHigh, 0, true, 0.0f);
        }
        else
        {
            PlaySound(BrakeNotchUp, 0, true, 0.0f);
        }
    }
    else if (delta < 0)
    {
        if (brakeHandle < 1)
            return;
        brakeHandle = brakeHandle + delta > 0 ? brakeHandle + delta : 0;
        PlaySound(brakeHandle == 0 ? BrakeNotchMin : BrakeNotchDown, 0, true, 0.0f);
    }
}

void CTrain::Update(float dt)
{
    // The physics below reads cars[0] without a check, so an empty train must leave here.
    if (cars.IsEmpty())
        return;
    if (!HasTimetable())
    {
        // Nothing to run along: such a train never enters the simulation.
        Finish();
        return;
    }
    if (!active)
    {
        // The cast drops the fraction, so a play time of 3600.9 s places the train as at 3600.
        PlaceByTimetable(static_cast<int>(GameController::Instance().GetPlayTime()));
        return;
    }

    // The first car's slope acts on the whole train. The acceleration and deceleration used below
    // are those left by the previous step, because UpdateTraction runs after the motion.
    speed += dt * kGravity * cars[0]->GetSlope();
    if (reverser > 0)
        speed += acceleration * dt;
    else if (reverser < 0)
        speed -= acceleration * dt;
    if (speed > 0.0f)
    {
        const float braked = speed - deceleration * dt;
        // Braking stops at exactly zero and cannot reverse the train: 1 km/h with 3 km/h/s over
        // 0.5 s gives 0, not -0.5. This also holds a braked train still on a slope, and the door
        // scoring relies on it by comparing the speed with 0.
        speed = braked > 0.0f ? braked : 0.0f;
    }
    else if (speed < 0.0f)
    {
        const float braked = speed + deceleration * dt;
        speed = braked < 0.0f ? braked : 0.0f;
    }
    if (speed != 0.0f)
        speed += speed * kResistance * dt;
    absSpeed = speed < 0.0f ? -speed : speed;
    if (speed != 0.0f)
    {
        // At 72 km/h a step of 0.05 s adds 1 m. The step is computed in single precision, but the
        // sum is kept in double so that small steps are not lost far along the track.
        const double moved = position + static_cast<double>(speed * kKmhToMs * dt);
        position = moved > 0.0 ? moved : 0.0;
    }

    // Each centre sits one full previous length behind the previous centre.
    double centre = position - cars[0]->GetLength() / 2.0f;
    for (int i = 0; i < cars.GetCount(); ++i)
    {
        // With three 20 m cars and the front at 100 m, the centres come out at 90, 70 and 50 m.
        if (i > 0)
            centre -= cars[i - 1]->GetLength();
        cars[i]->Update(track, dt, centre, speed);
    }

    UpdateTraction(dt);
    UpdateDoors(dt);
    UpdateSounds(dt);
    UpdateStations(dt);
    // A train that has just left the line (finished) runs no driver.
    if (active)
        UpdateAI();
}

void CTrain::SetCarsVisible(bool visible)
{
    for (CTrainCar* car : cars)
        car->SetVisible(visible);
}

void CTrain::Finish()
{
    runState.state = Finished;
    // Cars are hidden only on the change from active to inactive. Update calls this every frame
    // for a train without a timetable, and the repeated calls then leave the cars alone.
    if (active)
        SetCarsVisible(false);
    active = false;
}
