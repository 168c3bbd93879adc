/*
 * Turns the positions of a sound's sources into one volume and pan for its engine object, each
 * frame. Every source adds a share that depends on its distance and side relative to the camera,
 * and the instance clamps the sums before applying them. For looped objects the result also
 * decides whether the engine object runs at all.
 */
#include "world/SoundInstance.h"

#include "engine/sound/VFmodSoundObject.h"
#include "world/Camera.h"

namespace {

// A source pans at most this far to its side.
constexpr float kPanScale = -0.5f;

float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

void CSoundInstance::SSource::SetPosition(float px, float py, float pz)
{
    x = px;
    y = py;
    z = pz;
    UpdateCellKey(cell, x, y);
}

void CSoundInstance::SSource::Update(const CCamera& camera, float& outVolume, float& outPan)
{
    // The cell test is repeated only when the window or the source's cell has changed; otherwise
    // inRange keeps its last answer.
    if (camera.HasWindowChanged() || cell.changed)
        inRange = !camera.IsOutside(cell);
    // The outputs are left untouched here, so the caller must set them to zero beforehand.
    if (!inRange)
        return;
    const hkvVec3 eye = camera.GetPosition();
    const hkvVec3 toCamera = eye - hkvVec3(x, y, z);
    const float distance = toCamera.getLength();
    const float ratio = distance / radius;
    const float f = ratio <= 1.0f ? 1.0f - ratio : 0.0f;  // a source of radius 0 at the camera: silent
    const float f2 = f * f;
    // Squaring makes the fall-off steeper than linear: at a quarter of the radius f is 0.75 and
    // the volume factor 0.5625; from the radius outwards it is 0.
    outVolume = volume * f2;
    if (distance == 0.0f)
    {
        // At the camera itself the source lies on neither side.
        outPan = 0.0f;
        return;
    }
    const hkvVec3 direction = camera.GetDirection();
    const hkvVec3 right = hkvVec3(direction.y, -direction.x, 0.0f).getNormalized();
    // toCamera points away from the source, so the negative scale turns the sign back. Looking
    // along +Y with a source of radius 20 ten metres to the right, f2 is 0.25, the side term -1
    // and the pan +0.125.
    outPan = f2 * (right.dot(toCamera) / distance) * kPanScale;
}

CSoundInstance::CSoundInstance(VFmodSoundObject* engineObject, float startVolume, float startPitch)
    : object(engineObject), volume(startVolume), pitch(startPitch)
{
}

CSoundInstance::~CSoundInstance()
{
    for (SSource* source : sources)
        delete source;
    sources.Release();
    if (object)
    {
        // The instance owns its engine object, so it silences it and then disposes of it.
        object->Stop();
        object->DisposeObject();
    }
}

// Without restart, a sound already playing carries on and the offset is ignored.
void CSoundInstance::Play(bool restart, float offset)
{
    if (restart)
    {
        object->Stop();
        object->Play(offset);
    }
    else if (!object->IsPlaying())
    {
        object->Play(offset);
    }
}

void CSoundInstance::Stop()
{
    object->Stop();
}

bool CSoundInstance::IsPlaying() const
{
    return object->IsPlaying();
}

CSoundInstance::SSource* CSoundInstance::AddSource(float x, float y, float z, float radius, float strength)
{
    auto* source = new SSource();
    source->radius = radius;
    source->volume = strength;
    source->SetPosition(x, y, z);
    source->inRange = false;
    sources.PushBack(source);
    return source;
}

void CSoundInstance::Update(const CCamera& camera)
{
    // Without sources the sound has no place in the world: it plays centred at its own volume and
    // is neither started nor stopped here.
    if (sources.IsEmpty())
    {
        object->SetVolume(volume);
        object->SetPitch(pitch);
        object->SetPan(0.0f);
        return;
    }
    float sumVolume = 0.0f;
    float sumPan = 0.0f;
    for (SSource* source : sources)
    {
        float sourceVolume = 0.0f;
        float sourcePan = 0.0f;
        source->Update(camera, sourceVolume, sourcePan);
        sumVolume += sourceVolume;
        sumPan += sourcePan;
    }
    // Clamping comes before scaling, so the instance volume stays the ceiling: two sources of 0.8
    // sum to 1.6, clamp to 1, and give 0.5 at volume 0.5.
    const float v = Clamp(sumVolume, 0.0f, 1.0f);
    const float p = Clamp(sumPan, -1.0f, 1.0f);
    object->SetVolume(v * volume);
    object->SetPitch(pitch);
    object->SetPan(p);

    // A sound that is not looped must not reach the restart below, or it would begin again each
    // time it ended.
    if ((object->GetFlags() & VFMOD_FLAG_LOOPED) == 0)
        return;
    // A silent loop is stopped, even one started through Play, and begins again from offset 0 once
    // a source is audible.
    if (v <= 0.0f)
        object->Stop();
    else if (!object->IsPlaying())
        object->Play(0.0f);
}
