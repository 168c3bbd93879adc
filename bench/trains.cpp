// One frame of the train registry: 100 trains of 6 cars, driven by the
// automatic driver along a 50 km track with a station every 500 m, every
// train within range of the camera. Reported in microseconds per frame.
#include "engine/app/VTimer.h"
#include "sim/GameController.h"
#include "sim/SimWorld.h"
#include "sim/Train.h"
#include "sim/TrainCar.h"
#include "sim/TrainManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr int kTrains = 100;
constexpr int kCars = 6;
constexpr int kTrackLength = 50000;  // m
constexpr int kStationSpacing = 500; // m
constexpr float kFrame = 1.0f / 60.0f;

// Returns whether the train sound loaded.
bool BuildWorld()
{
    // With the manual clock, time moves by the kFrame steps of the benchmark loop and not with the
    // wall clock, so a slow machine simulates the same motion per frame.
    Vision::GetTimer()->SetManualClock(true);
    GameController& game = GameController::Instance();
    game.Reset();
    game.GetSettings()->visibility = 70000.0f;  // range 105 km from the origin: every train in range
    SceneManager::Instance().GetCamera()->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));

    // A gently curving and graded line, as real routes are.
    CFreeRail* rail = RailManager::Instance().AddFreeRail("Rail", hkvMat4());
    // 25 passes put a curve at each multiple of 2000 m and a pitch 1000 m later: m = 4000 gives
    // curve 3000 at 4000 and pitch -5 at 5000.
    for (int m = 0; m < kTrackLength; m += 2000)
    {
        rail->AddPoint(m, CRail::Curve, false, (m / 2000) % 2 == 0 ? 3000.0f : -3000.0f);
        rail->AddPoint(m + 1000, CRail::Pitch, false, (m / 2000) % 3 == 0 ? 5.0f : -5.0f);
    }
    // Sets both back to 0 at 51000 m, 1000 m beyond the last station at 50000.
    rail->AddPoint(kTrackLength + 1000, CRail::Curve, false, 0.0f);
    rail->AddPoint(kTrackLength + 1000, CRail::Pitch, false, 0.0f);
    rail->Build(0, kTrackLength + 1000);
    CTrack* track = TrackManager::Instance().AddTrack("Main");
    track->AddSpan(rail, 0, kTrackLength + 1000);
    for (int i = 0; i < kTrackLength / kStationSpacing; ++i)
    {
        CTrack::SStation station{};
        station.stopPosition = (i + 1) * kStationSpacing;
        station.doors = i % 2 == 0 ? 1 : -1;
        // Leaves 40 between one departure and the next arrival: i = 2 has 120 and 140, and i = 3
        // arrives at 180.
        station.arrival = i * 60;
        station.departure = i * 60 + 20;
        track->AddStation(station);
    }
    for (int m = 0; m < kTrackLength; m += 250)
    {
        CTrack::STrackEvent limit{m, m % 1000 == 0 ? 80 : 70, 0.0f};
        track->AddEvent(CTrack::Limit, limit);
        // Cycles through 0, 1 and 2, the indexes the trains get Run sounds for below; a wider
        // cycle would need more of them.
        CTrack::STrackEvent run{m, (m / 250) % 3, 0.0f};
        track->AddEvent(CTrack::RunSound, run);
        CTrack::STrackEvent light{m + 100, 0, 0.8f};
        track->AddEvent(CTrack::Brightness, light);
    }

    // Two seconds of silence for every train sound.
    VFmodManager::SetFileReader([](const char*, std::vector<unsigned char>& out) {
        // 32000 bytes at 16000 bytes per second make the two seconds.
        const uint32_t data = 32000;
        out.assign(44 + data, 0);
        const uint32_t header[] = {0x46464952, 36 + data, 0x45564157, 0x20746d66, 16, 0x00010001, 8000, 16000,
                                   0x00100002, 0x61746164, data};
        // The eleven words fill the 44 bytes before the samples. They are copied in the host's
        // byte order, which has to be little-endian for a valid WAV header.
        std::memcpy(out.data(), header, sizeof(header));
        return true;
    });
    CSound* sound = SceneManager::Instance().LoadSound("train.wav", 0, true);
    // Train t gets the offset -30 * t, half of the 60 between station arrivals, so the 100 offsets
    // reach back 2970, or about 50 stations.
    for (int t = 0; t < kTrains; ++t)
    {
        CTrain* train = TrainManager::Instance().CreateTrain("Train");
        for (int c = 0; c < kCars; ++c)
        {
            CTrainCar* car = train->AddCar();
            car->SetLength(20.0f);
            car->SetAxles(8.0f, 8.0f);
        }
        train->SetPowerNotchCount(5);
        for (int row = 0; row < 5; ++row)
            train->SetNotchAcceleration(row, 3.0f, 2.0f, 30.0f, 60.0f, 1.0f);
        train->SetBrakeNotchCount(8);
        train->SetDeceleration(3.5f);
        train->SetPowerJerk(100.0f, 100.0f);
        train->SetBrakeJerk(100.0f, 100.0f);
        train->SetCylinderMax(440.0f, 550.0f);
        train->SetCylinderDelta(300.0f, 200.0f);
        for (int i = 0; i < 3; ++i)
            train->SetSound(CTrain::Run, i, sound);
        train->SetSound(CTrain::Motor, 0, sound);
        train->AddMotorPoint(0, 0, {0, 0.2f, 0.5f});
        train->AddMotorPoint(0, 0, {100, 1.0f, 1.5f});
        train->SetAI(true);
        // Trains spread along the line by their timetable offsets.
        train->SetRoute(track, -t * 30);
    }
    TrainManager::Instance().ForEachOtherTrain(0);  // the play clock starts at 0
    game.SetRunning(true);
    return sound != nullptr;
}

// Google Benchmark may call this several times while it looks for an iteration count, so each call
// builds the world anew and resets it at the end; neither is timed.
void BM_TrainManagerUpdate(benchmark::State& state)
{
    const bool sounds = BuildWorld();
    for (auto _ : state)
    {
        // The timer is moved and updated before the trains, so code that reads it sees the time of
        // this frame.
        Vision::GetTimer()->AdvanceManualClock(kFrame);
        Vision::GetTimer()->Update();
        TrainManager::Instance().Update(kFrame);
    }
    // Counted after the last frame and before the reset: a value below 100 shows that some trains
    // were inactive by then.
    int active = 0;
    for (int t = 0; t < TrainManager::Instance().GetTrainCount(); ++t)
        active += TrainManager::Instance().GetTrain(t)->IsActive() ? 1 : 0;
    state.counters["active_trains"] = active;
    state.counters["with_sounds"] = sounds ? 1 : 0;
    GameController::Instance().Reset();
}
BENCHMARK(BM_TrainManagerUpdate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
}
