// Shared set-up of the simulation tests: the world reset, a
// manual engine clock, and small builders for straight tracks, stations and
// trains with round parameters.
#pragma once

#include "engine/app/VTimer.h"
#include "sim/GameController.h"
#include "sim/SimWorld.h"
#include "sim/Train.h"
#include "sim/TrainCar.h"
#include "sim/TrainManager.h"
#include "support/WorldReset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class SimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetWorld();
        Vision::GetTimer()->SetManualClock(true);
        Vision::GetTimer()->Reset();
        CCamera* camera = SceneManager::Instance().GetCamera();
        camera->SetPosition(hkvVec3());
        camera->SetDirection(hkvVec3(0, 1, 0));
    }

    void TearDown() override { ResetWorld(); }

    // Moves the engine clock by s seconds, in timer frames of at most 1 s.
    static void AdvanceClock(double seconds)
    {
        while (seconds > 0.0)
        {
            const double step = seconds < 1.0 ? seconds : 1.0;
            Vision::GetTimer()->AdvanceManualClock(step);
            Vision::GetTimer()->Update();
            seconds -= step;
        }
    }

    // A straight track of the given length (m) from the origin along world
    // Y, on one free rail, rising by `grade` (m per m).
    static CTrack* AddTrack(double length, float grade = 0.0f)
    {
        const int metres = static_cast<int>(length);
        CFreeRail* rail = RailManager::Instance().AddFreeRail("Rail", hkvMat4());
        for (int at : {0, metres + 1})
        {
            rail->AddPoint(at, CRail::Curve, false, 0.0f);            // straight
            rail->AddPoint(at, CRail::Pitch, false, grade * 1000.0f); // per mille
        }
        rail->Build(0, metres + 1);
        CTrack* track = TrackManager::Instance().AddTrack("Main");
        track->AddSpan(rail, 0, metres);
        return track;
    }

    static void AddStation(CTrack* track, int stopPosition, int doors, int arrival, int departure)
    {
        CTrack::SStation station{};
        station.name = "Station";
        station.stopPosition = stopPosition;
        station.doors = doors;
        station.arrival = arrival;
        station.departure = departure;
        track->AddStation(station);
    }

    static void AddEvent(CTrack* track, CTrack::EEventType type, int position, int value, float value2 = 0.0f)
    {
        CTrack::STrackEvent event{};
        event.position = position;
        event.value = value;
        event.value2 = value2;
        track->AddEvent(type, event);
    }

    // A train of `cars` cars of 20 m (axles 8 m either side of the centre)
    // with 5 power notches of {3, 2, 30, 60, 1}, 8 service notches and a full
    // service brake of 3 km/h/s; no delays, instant jerks.
    static CTrain* AddTrain(CTrack* track, int cars = 1, int offset = 0)
    {
        CTrain* train = TrainManager::Instance().CreateTrain("Train");
        for (int i = 0; i < cars; ++i)
        {
            CTrainCar* car = train->AddCar();
            car->SetLength(20.0f);
            car->SetAxles(8.0f, 8.0f);
            car->SetDriverPosition(0.5f, 9.0f, 2.5f);
        }
        train->SetPowerNotchCount(5);
        for (int row = 0; row < 5; ++row)
            train->SetNotchAcceleration(row, 3.0f, 2.0f, 30.0f, 60.0f, 1.0f);
        train->SetBrakeNotchCount(8);
        train->SetDeceleration(3.0f);
        train->SetPowerJerk(1000.0f, 1000.0f);
        train->SetBrakeJerk(1000.0f, 1000.0f);
        train->SetCylinderMax(440.0f, 550.0f);
        train->SetCylinderDelta(300.0f, 200.0f);
        if (track != nullptr)
            train->SetRoute(track, offset);
        return train;
    }

    // A loaded sound: every ".wav" path reads as ten seconds of silence.
    static CSound* Sound(const char* path = "sound.wav", bool looped = false)
    {
        VFmodManager::SetFileReader([](const char*, std::vector<unsigned char>& out) {
            out = SilentWav(10.0f);
            return true;
        });
        return SceneManager::Instance().LoadSound(path, 0, looped);
    }

    // Whether the instance was started since the last call (it is stopped again).
    static bool Played(CSoundInstance* instance)
    {
        const bool playing = instance != nullptr && instance->IsPlaying();
        if (playing)
            instance->Stop();
        return playing;
    }

    // Mono 16-bit PCM at 8000 frames per second, all zero.
    static std::vector<unsigned char> SilentWav(float seconds)
    {
        const uint32_t data = static_cast<uint32_t>(seconds * 8000) * 2;
        std::vector<unsigned char> b;
        auto text = [&](const char* t) {
            for (int i = 0; i < 4; ++i)
                b.push_back(static_cast<unsigned char>(t[i]));
        };
        auto word = [&](uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                b.push_back(static_cast<unsigned char>(v >> (8 * i)));
        };
        text("RIFF");
        word(36 + data, 4);
        text("WAVE");
        text("fmt ");
        word(16, 4);
        word(1, 2);         // PCM
        word(1, 2);         // mono
        word(8000, 4);      // frames per second
        word(16000, 4);     // bytes per second
        word(2, 2);         // bytes per frame
        word(16, 2);        // bits per sample
        text("data");
        word(data, 4);
        b.resize(b.size() + data, 0);
        return b;
    }

    static GameController& Controller() { return GameController::Instance(); }
    static TrainManager& Trains() { return TrainManager::Instance(); }
};
