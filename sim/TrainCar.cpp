/*
 * Turns a distance along the track into a car's pose, sound volumes and body brightness. AddBody
 * and AttachSound set the car up; AttachSound and ParkSound must keep the slot table and the flat
 * list of attached sources in step. Update then samples the track at the axles, builds the frame,
 * moves bodies and sources, and resets the rolling volumes. It ends in ApplyEvents, which compares
 * the track events under the car's two ends and passes run and flange sounds to ShareSound.
 */
#include "sim/TrainCar.h"
#include "sim/SimWorld.h"

#include "core/Helpers.h"
#include "sim/Train.h"

#include <cmath>

namespace
{
// Still finite as a float, but its square overflows to infinity, so do not use a parked position
// in distance sums.
constexpr float kPark = -3.3e33f;       // m: outside every view window
constexpr float kSourceRadius = 100.0f; // m

hkvMat4 ParkingMatrix()
{
    hkvMat4 m;
    m.setTranslation(hkvVec3(kPark, kPark, kPark));
    return m;
}

float Brightness(const CTrack::STrackEvent* event)
{
    return event != nullptr ? event->value2 : 1.0f;
}

// The last event of a type at or before the distance (whole metres), or null.
const CTrack::STrackEvent* EventAt(CTrack* track, double distance, int type)
{
    if (track == nullptr)
        return nullptr;
    // The cast drops the fraction, so 110.9 looks up metre 110, while ApplyEvents measures its
    // share from the unrounded distance.
    return track->GetEvent(type, track->FindEvent(static_cast<int>(distance), type));
}

// Sound index of a RunSound or FlangeSound event; a missing event or a
// negative index means sound 0.
int SoundIndex(const CTrack::STrackEvent* event)
{
    return event != nullptr && event->value >= 0 ? event->value : 0;
}
}

// Null slots mark sounds this car lacks, and every user of the table tests for them. Starting
// hidden matches AddBody, which creates bodies parked.
CTrainCar::CTrainCar()
    : length(0), frontAxle(0), rearAxle(0), sources{}, visible(false), curveFactor(0), slope(0), brightness(1)
{
}

void CTrainCar::AddBody(CObject* object)
{
    if (object == nullptr)
        return;
    CObjectInstance* body = object->AddInstance(ParkingMatrix());
    if (body == nullptr)
        return;
    body->AddBrightnessTexture();
    bodies.PushBack(body);
}

void CTrainCar::Animate(const char* mesh, float t)
{
    const String name(mesh);
    for (CObjectInstance* body : bodies)
        body->Animate(name, t);
}

void CTrainCar::AttachSound(int group, int index, CSoundInstance* instance)
{
    if (instance == nullptr || group < 0 || group >= kGroups || index < 0 || index >= kIndices)
        return;
    CSoundInstance::SSource*& slot = sources[group][index];
    // The old source must leave the list before the slot is overwritten, or Update would go on
    // moving a source the table no longer knows.
    if (slot != nullptr)
        Forget(slot);
    slot = instance->AddSource(0.0f, 0.0f, 0.0f, kSourceRadius, 1.0f);
    if (slot != nullptr)
        attached.PushBack(slot);
}

// Returns right after the removal, so the shifted indices are never walked.
void CTrainCar::Forget(CSoundInstance::SSource* source)
{
    for (int i = 0; i < attached.GetCount(); ++i)
        if (attached[i] == source)
        {
            attached.RemoveAt(i);
            return;
        }
}

void CTrainCar::ParkSound(int group, int index)
{
    CSoundInstance::SSource* source = GetSource(group, index);
    if (source == nullptr)
        return;
    // Mute and move the source before dropping it: afterwards neither the table nor the list leads
    // to it, so no later Update could silence it.
    source->SetVolume(0.0f);
    source->SetPosition(kPark, kPark, kPark);
    Forget(source);
    sources[group][index] = nullptr;
}

CSoundInstance::SSource* CTrainCar::GetSource(int group, int index) const
{
    if (group < 0 || group >= kGroups || index < 0 || index >= kIndices)
        return nullptr;
    return sources[group][index];
}

// Showing only sets the flag, and the bodies stay parked until the next Update places them. Hiding
// moves them at once, because Update skips the bodies of a hidden car.
void CTrainCar::SetVisible(bool value)
{
    if (value)
    {
        visible = true;
        return;
    }
    const hkvMat4 parking = ParkingMatrix();
    for (CObjectInstance* body : bodies)
        body->SetTransform(parking);
    for (CSoundInstance::SSource* source : attached)
        source->SetPosition(kPark, kPark, kPark);
    visible = false;
}

hkvVec3 CTrainCar::PointAt(CTrack* track, double distance)
{
    hkvVec3 point;
    // Without a track position the car is laid out on a straight line along y, so the axle points
    // keep their spacing and still give a direction.
    if (track == nullptr || !track->GetPosition(distance, point))
        point = hkvVec3(0.0f, static_cast<float>(distance), 0.0f);
    return point;
}

void CTrainCar::Update(CTrack* track, float dt, double centre, float speed)
{
    const hkvVec3 front = PointAt(track, centre + frontAxle);
    const hkvVec3 rear = PointAt(track, centre - rearAxle);
    // A point one metre behind the front axle gives the local track direction. Comparing it with
    // the line through both axles shows how sharply the track bends under the car.
    const hkvVec3 behindFront = PointAt(track, centre + frontAxle - 1.0);
    const hkvVec3 along = (front - behindFront).getNormalized();
    const hkvVec3 middle = (rear + front) * 0.5f;

    const float axleSpan = frontAxle + rearAxle;
    if (axleSpan != 0.0f)
    {
        MakeRailFrame(rear, front, world);
        world.setTranslation(middle);
        // On a curve the straight line between the axle points is shorter than the track between
        // them. With axles 14 m apart and points 13.93 m apart, the forward axis is scaled by
        // 0.995 so the body still meets both points.
        const float stretch = (front - rear).getLength() / axleSpan;
        world.setAxis(1, world.getAxis(1) * stretch);
        const hkvVec3 axis = (front - rear).getNormalized();
        curveFactor = std::fabs(axis.dot(along));
        slope = axis.z;
    }
    else
    {
        // Both axles at the centre give no chord: take the track's direction
        // unstretched, and no slope, so no NaN reaches the frame or the speed.
        MakeRailFrame(behindFront, front, world);
        world.setTranslation(middle);
        curveFactor = 1.0f;
        slope = 0.0f;
    }

    // Flange noise grows with bend and speed and is capped at 1. A curve factor of 0.999 at 80
    // km/h gives 0.001 * 80 * 10 = 0.8; on straight track it is 0.
    const float flange = std::fabs(1.0f - curveFactor) * std::fabs(speed) * 10.0f;
    const float flangeFactor = flange < 1.0f ? flange : 1.0f;

    if (visible)
        for (CObjectInstance* body : bodies)
            body->SetTransform(world);

    for (CSoundInstance::SSource* source : attached)
        source->SetPosition(middle.x, middle.y, middle.z);

    // ShareSound writes only the slots of the two events under the car, so every run and flange
    // source is muted first. Otherwise the sound of a stretch already left would keep playing.
    for (int i = 0; i < kIndices; ++i)
    {
        if (CSoundInstance::SSource* run = sources[CTrain::Run][i])
            run->SetVolume(0.0f);
        if (CSoundInstance::SSource* flangeSource = sources[CTrain::Flange][i])
            flangeSource->SetVolume(0.0f);
    }
    if (CSoundInstance::SSource* switchSource = sources[CTrain::SwitchSound][0])
    {
        // Fades by 1 per second. This must come before ApplyEvents, which restores full volume
        // while the car spans a switch event, so the fade is heard only once the rear end has
        // passed it.
        const float faded = switchSource->GetVolume() - dt;
        switchSource->SetVolume(faded > 0.0f ? faded : 0.0f);
    }

    ApplyEvents(track, centre, flangeFactor);
}

// Share is the part of the car already past the event found at its front end. With length 20 and
// centre 100 the ends are at 110 and 90; an event at 105 gives 5 / 20 = 0.25. A zero length makes
// both ends look up the same event, so the division is not reached.
void CTrainCar::ApplyEvents(CTrack* track, double centre, float flangeFactor)
{
    const double frontEnd = centre + length / 2.0f;
    const double rearEnd = centre - length / 2.0f;
    // Relies on the enum order: the four handled types must lie between Switch and FlangeSound.
    for (int type = CTrack::Switch; type <= CTrack::FlangeSound; ++type)
    {
        const CTrack::STrackEvent* q = EventAt(track, frontEnd, type);
        const CTrack::STrackEvent* r = EventAt(track, rearEnd, type);
        // Only a negative length from a train file finds an event at the
        // rear end and none at the front one; it counts as no boundary.
        const float share =
            q != r && q != nullptr ? static_cast<float>(std::fabs(frontEnd - q->position) / length) : 1.0f;
        switch (type)
        {
        case CTrack::Switch:
            if (q != r)
                if (CSoundInstance::SSource* source = sources[CTrain::SwitchSound][0])
                    source->SetVolume(1.0f);
            break;
        case CTrack::Brightness:
        {
            brightness = Lerp(Brightness(r), Brightness(q), share);
            for (CObjectInstance* body : bodies)
                body->SetBrightness(hkvVec4(brightness, brightness, brightness, 1.0f));
            break;
        }
        case CTrack::RunSound:
            ShareSound(CTrain::Run, q, r, share, 1.0f);
            break;
        case CTrack::FlangeSound:
            ShareSound(CTrain::Flange, q, r, share, flangeFactor);
            break;
        }
    }
}

// Crossfades between two sounds: a share of 0.25 at scale 1 gives the front sound 0.25 and the
// rear one 0.75. With no event at either end both indices are 0, and sound 0 plays at the full
// scale.
void CTrainCar::ShareSound(int group, const CTrack::STrackEvent* front, const CTrack::STrackEvent* rear, float share,
                           float scale)
{
    // GetSource gives null for an index beyond the table: no sound then.
    CSoundInstance::SSource* frontSource = GetSource(group, SoundIndex(front));
    CSoundInstance::SSource* rearSource = GetSource(group, SoundIndex(rear));
    if (frontSource != nullptr)
        frontSource->SetVolume(scale * share);
    // Returning here also keeps two null sources from comparing equal below, where the front one
    // is dereferenced.
    if (rearSource == nullptr)
        return;
    // Two events of one index under the car feed the same source with both shares.
    if (rearSource == frontSource)
        frontSource->SetVolume(scale * share + scale * (1.0f - share));
    else
        rearSource->SetVolume(scale * (1.0f - share));
}
