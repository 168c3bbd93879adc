// The timetable of a train: its stops from the track's stations, the reset
// and placement at a play time or a stop, the switch between simulation and
// timetable placement, the doors, arrivals and departures, speed limits and
// the track events the train acts on.
#include "sim/Train.h"
#include "sim/SimWorld.h"

#include "sim/GameController.h"
#include "sim/TrainCar.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr float kStopWindow = 5.0f;       // m either side of the stop mark
constexpr float kDoorSeconds = 5.0f;      // s to open or close a side
constexpr float kKmhToMs = 0.277778f;     // km/h to m/s
constexpr float kPlacementSpeed = 80.0f;  // km/h where no limit is known
constexpr float kPlacementMs = 22.22224f; // the same in m/s

// Drops the fraction of a second, since stop times are whole seconds: play time 1000.9 gives 1000.
int PlayTimeSeconds()
{
    return static_cast<int>(GameController::Instance().GetPlayTime());
}

// Stop times and positions come from files and may lie anywhere in the
// int32 range: their sums and differences are formed wide. A shifted time
// beyond the range stays at its end.
int ShiftTime(int time, int offset)
{
    // Widening one operand makes the whole addition 64-bit, so the range test sees the true sum.
    // With time 2147483600 and offset 100 the sum 2147483700 is above INT32_MAX, and the result is
    // 2147483647.
    const int64_t shifted = static_cast<int64_t>(time) + offset;
    return shifted > INT32_MAX ? INT32_MAX : (shifted < INT32_MIN ? INT32_MIN : static_cast<int>(shifted));
}

// A double holds each int32 exactly, so neither the conversion nor the subtraction loses anything,
// even between the two ends of the range.
double Difference(int later, int earlier)
{
    return static_cast<double>(later) - static_cast<double>(earlier);
}
}

// Rebuilds the stop list from the track's stations and returns the number of stops. The offset
// shifts only the times kept in this train's stops; the station's own times stay as they are. A
// null track leaves the train with no stops.
int CTrain::SetRoute(CTrack* routeTrack, int offset)
{
    track = routeTrack;
    stops.Release();
    if (track == nullptr)
        return 0;
    for (int i = 0; i < track->GetStationCount(); ++i)
    {
        CTrack::SStation* station = track->GetStation(i);
        stops.PushBack(SStop{station, ShiftTime(station->arrival, offset), ShiftTime(station->departure, offset)});
    }
    return stops.GetCount();
}

// Returns the train to a standstill with closed doors, silent motors and no remembered events. It
// wipes the whole run state, so InitAtTime and StartAtStop call it first and set stop index, state
// and dwell afterwards.
void CTrain::ResetRun()
{
    acceleration = 0.0f;
    deceleration = 0.0f;
    reverser = 1;
    powerHandle = powerNotch = 0;
    // A train without brake notches holds no service notch: position 0.
    brakeHandle = brakeNotch = brakePositions > 0 ? brakePositions - 1 : 0;
    ResetDoors();
    SilenceMotors();
    for (const CTrack::STrackEvent*& event : events)
        event = nullptr;
    runState = SRunState{};
    aiCommands = SAICommands{1, 0, 0, Closed, Closed};
    aiStationBrake = aiLimitBrake = aiLimitCoast = false;
    speed = absSpeed = 0.0f;
}

// Finds where the timetable puts the train at time t. Within a stop's arrival and departure, both
// included, it is that stop's mark; between two stops the position is interpolated evenly over
// time. The stops are tried in list order and the first match wins.
CTrain::SPlace CTrain::FindTimetablePlace(int t) const
{
    for (int i = 0; i < stops.GetCount(); ++i)
    {
        const SStop& stop = stops[i];
        if (stop.arrival <= t && t <= stop.departure)
            return SPlace{true, i, true, static_cast<double>(stop.station->stopPosition)};
        if (i + 1 < stops.GetCount() && t < stops[i + 1].arrival)
        {
            const SStop& next = stops[i + 1];
            const double span = Difference(next.arrival, stop.departure);
            // Leaving 1000 m at 100 s and due at 3000 m at 200 s, the train is at f = 0.5 at 150
            // s, which is 2000 m. A zero span would divide by zero, so it keeps the train at the
            // earlier stop.
            const double f = span != 0.0 ? Difference(t, stop.departure) / span : 0.0;
            // The index is that of the stop ahead, because the run state counts the stop being
            // approached, not the one just left.
            return SPlace{true, i + 1, false,
                          stop.station->stopPosition
                              + f * Difference(next.station->stopPosition, stop.station->stopPosition)};
        }
    }
    return SPlace{false, 0, false, 0.0};
}

// The station's doors value picks the side: -1 left, 1 right. Other values open nothing.
void CTrain::OpenPlatformDoors(int doors)
{
    if (doors == -1)
        OpenLeftDoors();
    else if (doors == 1)
        OpenRightDoors();
}

// Sets up the full simulation state for play time t: off the line before the first arrival or
// after the last departure, otherwise standing at a stop or already running between two. The state
// is set before SetActive(false) because SetActive reads it.
void CTrain::InitAtTime(int t)
{
    ResetRun();
    position = 0.0;
    runState.stopIndex = 0;
    if (!HasTimetable())
    {
        Finish();
        return;
    }
    if (t < stops[0].arrival)
    {
        runState.state = Waiting;
        SetActive(false);
        return;
    }
    if (t > stops.Last().departure)
    {
        runState.state = Finished;
        SetActive(false);
        return;
    }

    const SPlace place = FindTimetablePlace(t);
    if (place.found)
    {
        position = place.position;
        runState.stopIndex = place.stopIndex;
        const SStop& stop = stops[place.stopIndex];
        if (place.atStation)
        {
            // This relies on ResetRun having closed the doors, since a side that is already open
            // or opening would ignore the call.
            OpenPlatformDoors(stop.station->doors);
            runState.state = AtStation;
            // Only the rest of the stop is left to wait: joining at 110 s a stop that departs at
            // 130 s gives 20 s.
            runState.dwellLeft = static_cast<float>(Difference(stop.departure, t));
        }
        else
        {
            // Enter the section at the limit, or slower when the limit would
            // need more than 0.6 of the full brake to stop at the next mark.
            const float dist = static_cast<float>(stop.station->stopPosition - position);
            const CTrack::STrackEvent* limitEvent =
                track->GetEvent(CTrack::Limit, track->FindEvent(static_cast<int>(position), CTrack::Limit));
            const float v = limitEvent != nullptr ? limitEvent->value * kKmhToMs : kPlacementMs;
            // The left side is the deceleration in km/h/s needed to halt within dist; the other
            // branch's speed comes from solving the same formula for v. With maxDeceleration 4 and
            // 100 m left, a limit of 80 km/h would need about 8.9 against the allowed 2.4, so the
            // train starts at about 41.6 km/h.
            if (v * v / (2.0f * dist) * 3.6f > 0.6f * maxDeceleration)
                speed = static_cast<float>(std::sqrt(static_cast<double>(2.0f * dist * 0.6f * maxDeceleration * kKmhToMs)) * 3.6);
            else
                speed = limitEvent != nullptr ? static_cast<float>(limitEvent->value) : kPlacementSpeed;
            absSpeed = speed;
            runState.state = Running;
        }
    }
    SampleTrackEvents();
}

// Puts the train at the mark of stop i whatever the play time is, with the full timetabled dwell
// ahead of it: arrival 100 and departure 130 give 30 s. Without a track or such a stop the run is
// finished.
void CTrain::StartAtStop(int i)
{
    ResetRun();
    SStop* stop = GetStop(i);
    if (track == nullptr || stop == nullptr)
    {
        Finish();
        return;
    }
    runState.stopIndex = i;
    position = stop->station->stopPosition;
    OpenPlatformDoors(stop->station->doors);
    runState.state = AtStation;
    runState.dwellLeft = static_cast<float>(Difference(stop->departure, stop->arrival));
    // The display reads the run state in the frame of the start, before the
    // next train update: give it the stop now.
    runState.stop = stop;
    runState.stopDistance = 0.0;
    runState.arrivalIn = stop->arrival - GameController::Instance().GetPlayTime();
    SampleTrackEvents();
}

// Switches between simulation and timetable placement. A waiting or finished train refuses to
// become active; PlaceByTimetable must first move a waiting one on.
void CTrain::SetActive(bool value)
{
    bool effective = value && runState.state != Waiting && runState.state != Finished && HasTimetable();
    if (!effective && active)
        SetCarsVisible(false);
    if (effective && !active)
    {
        SetCarsVisible(true);
        // When the train is off the line, InitAtTime itself calls SetActive(false). The active
        // flag is still false at that point, so the nested call hides nothing and the cars have to
        // be hidden again below.
        InitAtTime(PlayTimeSeconds());
        // The timetable may have the train off the line at this moment.
        if (runState.state == Waiting || runState.state == Finished)
        {
            SetCarsVisible(false);
            effective = false;
        }
    }
    active = effective;
}

// Moves the train without simulating it: only position and state change, not speed, doors or
// sounds. A finished train stays where it is.
void CTrain::PlaceByTimetable(int t)
{
    if (runState.state == Finished)
        return;
    const SPlace place = FindTimetablePlace(t);
    if (place.found)
        position = place.position;
    if (runState.state == Waiting)
    {
        // AtStation here mainly lifts the Waiting state that blocks SetActive; on activation
        // InitAtTime works out the real state from the play time.
        if (t >= stops[0].arrival)
            runState.state = AtStation;
    }
    else if (t > stops.Last().departure)
    {
        runState.state = Finished;
    }
}

void CTrain::AnimateDoors(const char* mesh, float time)
{
    // A train never reset has no door duration yet.
    const float t = doorDuration > 0.0f ? time / doorDuration : 0.0f;
    for (CTrainCar* car : cars)
        car->Animate(mesh, t);
}

void CTrain::ResetDoors()
{
    leftDoorState = rightDoorState = Closed;
    leftDoorTime = rightDoorTime = 0.0f;
    doorDuration = kDoorSeconds;
    AnimateDoors("DoorL", 0.0f);
    AnimateDoors("DoorR", 0.0f);
}

// A side opens from Closed or Closing; its sound continues from the point
// the door has reached.
void CTrain::OpenSide(int& state, float time, int openSound, int closeSound)
{
    if (state != Closed && state != Closing)
        return;
    state = Opening;
    if (CSoundInstance* close = GetSound(closeSound, 0))
        close->Stop();
    PlayDoorSound(openSound, time);
}

// Mirror of OpenSide, accepted from Open or Opening. The time counts how far the side is open, so
// the closing sound starts at the remainder: a side 2 s into a 5 s opening closes with its sound
// from 3 s, a fully open one from 0.
void CTrain::CloseSide(int& state, float time, int openSound, int closeSound)
{
    if (state != Open && state != Opening)
        return;
    state = Closing;
    if (CSoundInstance* open = GetSound(openSound, 0))
        open->Stop();
    PlayDoorSound(closeSound, doorDuration - time);
}

void CTrain::PlayDoorSound(int group, float offset)
{
    PlaySound(group, 0, true, offset);
    if (CSoundInstance* sound = GetSound(group, 0))
        sound->SetVolume(doorVolume);
}

void CTrain::OpenLeftDoors()
{
    OpenSide(leftDoorState, leftDoorTime, DoorLeftOpen, DoorLeftClose);
}

void CTrain::OpenRightDoors()
{
    OpenSide(rightDoorState, rightDoorTime, DoorRightOpen, DoorRightClose);
}

void CTrain::CloseLeftDoors()
{
    CloseSide(leftDoorState, leftDoorTime, DoorLeftOpen, DoorLeftClose);
}

void CTrain::CloseRightDoors()
{
    CloseSide(rightDoorState, rightDoorTime, DoorRightOpen, DoorRightClose);
}

// The time runs up while opening and down while closing, so a reversal continues from the current
// point. It is clamped to 0..doorDuration, and the end position is still animated in the frame the
// side settles; after that the early return skips the work.
void CTrain::StepSide(int& state, float& time, float dt, const char* mesh)
{
    if (state == Opening)
    {
        time += dt;
        if (time >= doorDuration)
        {
            state = Open;
            time = doorDuration;
        }
    }
    else if (state == Closing)
    {
        time -= dt;
        if (time <= 0.0f)
        {
            state = Closed;
            time = 0.0f;
        }
    }
    else
    {
        return;
    }
    AnimateDoors(mesh, time);
}

void CTrain::UpdateDoors(float dt)
{
    StepSide(leftDoorState, leftDoorTime, dt, "DoorL");
    StepSide(rightDoorState, rightDoorTime, dt, "DoorR");
}

// Takes over the events in force at a new position without announcing them. RefreshEvents then
// finds them already known, and with the limit stored here UpdateLimits reports no change for it.
// Only the player's sky is applied at once, as the scene has to match the new place.
void CTrain::SampleTrackEvents()
{
    if (track == nullptr)
        return;
    const bool player = IsPlayer();
    const int at = static_cast<int>(position);
    for (int type = 0; type < kEventTypes; ++type)
        events[type] = track->GetEvent(type, track->FindEvent(at, type));
    if (const CTrack::STrackEvent* limitEvent = events[CTrack::Limit])
        runState.limit = limitEvent->value;
    if (player && events[CTrack::Sky] != nullptr)
        SceneManager::Instance().SetSky(events[CTrack::Sky]->value);
}

// Events are compared by pointer, so a new event counts as a change even when its value equals the
// old one. The old entry is replaced only after ActOnEvent, which needs it as the previous event.
void CTrain::RefreshEvents()
{
    const int at = static_cast<int>(position);
    const bool player = IsPlayer();
    for (int type = 0; type < kEventTypes; ++type)
    {
        const CTrack::STrackEvent* found = track->GetEvent(type, track->FindEvent(at, type));
        if (player && found != events[type] && found != nullptr)
            ActOnEvent(type, found, events[type]);
        events[type] = found;
    }
}

void CTrain::ActOnEvent(int type, const CTrack::STrackEvent* event, const CTrack::STrackEvent* previous)
{
    switch (type)
    {
    case CTrack::Sky:
        if (GameController::Instance().GetCameraMode() != GameController::Fixed)
            SceneManager::Instance().SetSky(event->value);
        break;
    case CTrack::Limit:
        // Sounds only for a real change to a set limit: 60 to 80 sounds, 60 to 60 and 80 to 0 do
        // not.
        if (event->value != 0 && (previous == nullptr || previous->value != event->value))
            PlaySound(Lamp, 0, true, 0.0f);
        break;
    case CTrack::Announce:
        if (CSound* sound = SceneManager::Instance().GetSound(event->value))
            if (CSoundInstance* first = sound->GetFirstInstance())
                first->Play(true, 0.0f);
        break;
    default:
        break;
    }
}

// Runs the stop logic of one frame. It needs a track and a valid stopIndex, which it uses
// unchecked. The message is cleared first, so each one lasts a single frame.
void CTrain::UpdateStations(float dt)
{
    RefreshEvents();
    runState.message = None;

    SStop* stop = &stops[runState.stopIndex];
    // Being in the window takes a complete halt: with the mark at 1000 m, a train standing at 996
    // m is in, one still rolling there is not.
    const bool inWindow = speed == 0.0f && std::fabs(stop->station->stopPosition - position) <= kStopWindow;
    if (leftDoorState == Closed && rightDoorState == Closed)
        stop = DepartWhenDone(inWindow);
    else if (inWindow && stop->station->doors != 0)
        ArriveOrDwell(*stop, dt);

    // DepartWhenDone may have moved on to the next stop, so the distance and arrival time below
    // already refer to that one. The pointer leads into the stop list and holds only until that
    // list is rebuilt.
    runState.stop = stop;
    runState.stopDistance = stop->station->stopPosition - position;
    runState.arrivalIn = stop->arrival - GameController::Instance().GetPlayTime();
    UpdateLimits();

    // Another train that has finished leaves the line instead of standing
    // at its last stop with the driver working its doors.
    if (runState.state == Finished && !IsPlayer())
        SetActive(false);
}

CTrain::SStop* CTrain::DepartWhenDone(bool inWindow)
{
    // A station without platform doors is done once the train halts in its window.
    if (inWindow && stops[runState.stopIndex].station->doors == 0)
        runState.state = AtStation;
    // Closed doors in the AtStation state are the departure signal; the dwell is not checked here.
    // The automatic driver waits for it by holding the doors open while dwellLeft is above zero.
    if (runState.state == AtStation)
    {
        runState.state = Running;
        runState.dwellLeft = 0.0f;
        if (runState.stopIndex + 1 < stops.GetCount())
        {
            if (IsPlayer())
                PlaySound(Lamp, 0, true, 0.0f);
            ++runState.stopIndex;
            runState.message = Departed;
        }
        else
        {
            runState.state = Finished;
        }
    }
    return &stops[runState.stopIndex];
}

// Arrival counts from the moment the platform side leaves Closed, not from the halt. The dwell
// then runs down only while that side is not closed and the other side is, and it may fall below
// zero.
void CTrain::ArriveOrDwell(const SStop& stop, float dt)
{
    const int doors = stop.station->doors;
    const int platformSide = doors < 0 ? leftDoorState : rightDoorState;
    const int otherSide = doors < 0 ? rightDoorState : leftDoorState;
    if (platformSide == Closed || otherSide != Closed)
        return;
    if (runState.state == Running)
    {
        runState.state = AtStation;
        runState.message = Arrived;
        runState.dwellLeft = static_cast<float>(Difference(stop.departure, stop.arrival));
    }
    else
    {
        runState.dwellLeft -= dt;
    }
}

void CTrain::UpdateLimits()
{
    const CTrack::STrackEvent* limitEvent = events[CTrack::Limit];
    const int limit = limitEvent != nullptr ? limitEvent->value : 0;
    // The run state still holds the limit of the last frame here, which is why it is overwritten
    // only at the end. A limit below 1 means none and gives no message.
    if (limit >= 1 && limit != runState.limit)
        runState.message = LimitChanged;
    const int next = track->FindEvent(static_cast<int>(position), CTrack::Limit) + 1;
    if (const CTrack::STrackEvent* nextEvent = track->GetEvent(CTrack::Limit, next))
    {
        runState.nextLimit = nextEvent->value;
        runState.nextLimitDistance = nextEvent->position - position;
    }
    else
    {
        runState.nextLimit = limit;
    }
    runState.limit = limit;
}
