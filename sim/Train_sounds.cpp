// The sound table of a train (25 groups by 25 indices) and the per-frame
// volumes and pitches of its motor, running, flange, switch, noise and cab
// sounds. Groups 0 to 12 sound from one 3D source per car; the cab groups
// are heard only from the player's train and not from the fixed camera.
#include "sim/Train.h"
#include "sim/SimWorld.h"

#include "core/Helpers.h"
#include "sim/GameController.h"
#include "sim/TrainCar.h"

namespace
{
constexpr float kFadeRate = 2.0f;       // motor fade per s
constexpr float kFullVolumeAt = 0.1f;   // run, flange and switch volume per km/h (full at 10 km/h)
constexpr float kRunPitch = 0.01111f;   // per km/h: pitch 1 at about 90 km/h
constexpr float kSwitchPitch = 0.02222f;// per km/h: pitch 1 at about 45 km/h

bool InTable(int group, int index)
{
    return group >= 0 && group < CTrain::kSoundGroups && index >= 0 && index < CTrain::kSoundIndices;
}

// Volume and pitch of a motor curve at speed v; both 0 beyond the last point
// or for a curve of fewer than two points. Below the first point the first
// section is extrapolated.
void SampleCurve(const Array<CTrain::SMotorPoint>& curve, float v, float& volume, float& pitch)
{
    volume = pitch = 0.0f;
    if (curve.GetCount() < 2)
        return;
    for (int j = 1; j < curve.GetCount(); ++j)
    {
        const CTrain::SMotorPoint& low = curve[j - 1];
        const CTrain::SMotorPoint& high = curve[j];
        if (high.speed < v)
            continue;
        // Two points at one speed: take the upper one.
        const float span = high.speed - low.speed;
        const float f = span != 0.0f ? (v - low.speed) / span : 1.0f;
        volume = Lerp(low.volume, high.volume, f);
        pitch = Lerp(low.pitch, high.pitch, f);
        return;
    }
}
}

bool CTrain::SetSound(int group, int index, CSound* sound)
{
    if (sound == nullptr || !InTable(group, index))
        return false;
    if (CSoundInstance* old = sounds[group][index])
    {
        // The old instance stays with its sound; a looped one would keep
        // sounding from the cars' sources unless silenced and parked.
        old->Stop();
        old->SetVolume(0.0f);
        for (CTrainCar* car : cars)
            car->ParkSound(group, index);
    }
    CSoundInstance* instance = sound->AddInstance(1.0f, 1.0f);
    sounds[group][index] = instance;
    if (instance == nullptr)
        return false;
    if (group < kCarGroups)
        for (CTrainCar* car : cars)
            car->AttachSound(group, index, instance);
    return true;
}

CSoundInstance* CTrain::GetSound(int group, int index) const
{
    return InTable(group, index) ? sounds[group][index] : nullptr;
}

void CTrain::PlaySound(int group, int index, bool restart, float offset)
{
    if (CSoundInstance* instance = GetSound(group, index))
        instance->Play(restart, offset);
}

void CTrain::AddMotorPoint(int kind, int index, const SMotorPoint& point)
{
    if (index < 0 || index >= kSoundIndices)
        return;
    if (kind == 0)
        powerMotorCurves[index].PushBack(point);
    else if (kind == 1)
        brakeMotorCurves[index].PushBack(point);
}

const Array<CTrain::SMotorPoint>& CTrain::GetMotorCurve(int kind, int index) const
{
    static const Array<SMotorPoint> kNoCurve;
    if (index < 0 || index >= kSoundIndices)
        return kNoCurve;
    if (kind == 0)
        return powerMotorCurves[index];
    return kind == 1 ? brakeMotorCurves[index] : kNoCurve;
}

void CTrain::SilenceMotors()
{
    powerMotorFade = brakeMotorFade = 0.0f;
    for (CSoundInstance* motor : sounds[Motor])
        if (motor != nullptr)
            motor->SetVolume(0.0f);
}

void CTrain::UpdateSounds(float dt)
{
    float fade = 0.0f;
    if (const Array<SMotorPoint>* curves = MotoringCurves(dt, fade))
        DriveMotors(curves, fade);
    else
        FadeOutMotors(dt);
    UpdateWheelSounds();
    PlaySound(Noise, 0, false, 0.0f);
    UpdateCabVolumes();
}

const Array<CTrain::SMotorPoint>* CTrain::MotoringCurves(float dt, float& fade)
{
    if (reverser == 0)
        return nullptr;
    if (powerNotch >= 1 && brakeNotch == 0)
    {
        powerMotorFade = powerMotorFade + kFadeRate * dt < 1.0f ? powerMotorFade + kFadeRate * dt : 1.0f;
        fade = powerMotorFade;
        return powerMotorCurves;
    }
    if (brakeNotch >= 1 && absSpeed > airBrakeSpeed)
    {
        brakeMotorFade = brakeMotorFade + kFadeRate * dt < 1.0f ? brakeMotorFade + kFadeRate * dt : 1.0f;
        fade = brakeMotorFade;
        return brakeMotorCurves;
    }
    return nullptr;
}

void CTrain::DriveMotors(const Array<SMotorPoint>* curves, float fade)
{
    for (int i = 0; i < kSoundIndices; ++i)
    {
        CSoundInstance* motor = sounds[Motor][i];
        if (motor == nullptr)
            continue;
        float volume, pitch;
        SampleCurve(curves[i], absSpeed, volume, pitch);
        motor->SetVolume(motorVolume * fade * volume);
        motor->SetPitch(pitch);
        motor->Play(false, 0.0f);
    }
}

void CTrain::FadeOutMotors(float dt)
{
    powerMotorFade = powerMotorFade - dt > 0.0f ? powerMotorFade - dt : 0.0f;
    brakeMotorFade = brakeMotorFade - dt > 0.0f ? brakeMotorFade - dt : 0.0f;
    const float fall = (2.0f - motorVolume) * dt;
    for (CSoundInstance* motor : sounds[Motor])
    {
        if (motor == nullptr)
            continue;
        const float volume = motor->GetVolume();
        if (volume > 0.0f)
            motor->SetVolume(volume - fall > 0.0f ? volume - fall : 0.0f);
        else
            motor->Stop();
    }
}

void CTrain::UpdateWheelSounds()
{
    const float v = absSpeed;
    const float loudness = v * kFullVolumeAt < 1.0f ? v * kFullVolumeAt : 1.0f;
    for (int i = 0; i < kSoundIndices; ++i)
    {
        if (CSoundInstance* run = sounds[Run][i])
        {
            run->SetPitch(v * kRunPitch);
            run->SetVolume(loudness);
            run->Play(false, 0.0f);
        }
        if (CSoundInstance* wheels = sounds[SwitchSound][i])
        {
            wheels->SetPitch(v * kSwitchPitch);
            wheels->SetVolume(0.5f * loudness);
            wheels->Play(false, 0.0f);
        }
        if (CSoundInstance* flange = sounds[Flange][i])
        {
            flange->SetVolume(loudness);
            flange->Play(false, 0.0f);
        }
    }
}

void CTrain::UpdateCabVolumes()
{
    const bool heard = IsPlayer() && GameController::Instance().GetCameraMode() != GameController::Fixed;
    for (int group = kCarGroups; group < kSoundGroups; ++group)
        for (CSoundInstance* cab : sounds[group])
            if (cab != nullptr)
                cab->SetVolume(heard ? 1.0f : 0.0f);
}
