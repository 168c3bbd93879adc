// One car of a train: length and axles, the driver's eye point, the placed
// body instances, one 3D source per car sound of the train, and the world
// frame it takes each frame from its axle points on the track. It also
// applies the per-car track events: switch sound, brightness, run and flange
// sound. Bodies and sources belong to their objects and sounds, not the car.
#pragma once

#include "core/Array.h"
#include "engine/math/hkvMat4.h"
#include "engine/math/hkvVec3.h"
#include "world/SoundInstance.h"
#include "world/Track.h"

class CObject;
class CObjectInstance;

class CTrainCar
{
public:
    static constexpr int kGroups = 13;   // car sound groups 0..12
    static constexpr int kIndices = 25;  // indices per group

    CTrainCar();

    void SetLength(float metres) { length = metres; }
    float GetLength() const { return length; }
    // Distances of the front axle ahead of and the rear axle behind the centre, m.
    void SetAxles(float front, float rear) { frontAxle = front; rearAxle = rear; }
    float GetFrontAxle() const { return frontAxle; }  // m ahead of the centre
    float GetRearAxle() const { return rearAxle; }    // m behind the centre
    // Driver's eye in car coordinates (x right, y forward, z up), m.
    void SetDriverPosition(float x, float y, float z) { driverPosition = hkvVec3(x, y, z); }
    hkvVec3 GetDriverPosition() const { return driverPosition; }
    const hkvMat4& GetWorld() const { return world; }
    float GetSlope() const { return slope; }
    float GetCurveFactor() const { return curveFactor; }
    // The brightness given to the bodies by the last update, 0..1.
    float GetBrightness() const { return brightness; }
    bool IsVisible() const { return visible; }

    // Places a parked instance of the object as a body; null does nothing.
    void AddBody(CObject* object);
    // Forgets the bodies (the instances stay with their object).
    void ClearBodies() { bodies.Release(); }
    int GetBodyCount() const { return bodies.GetCount(); }
    CObjectInstance* GetBody(int i) const { return bodies[i]; }
    // Animates the named mesh of every body to t in 0..1.
    void Animate(const char* mesh, float t);

    // Adds this car's 3D source to a train sound (radius 100 m, volume 1);
    // ignored for a null instance or a slot outside 13 x 25.
    void AttachSound(int group, int index, CSoundInstance* instance);
    // Silences this car's source of a slot and parks it out of every view window.
    void ParkSound(int group, int index);
    // This car's source of a slot, or null.
    CSoundInstance::SSource* GetSource(int group, int index) const;

    // Shown bodies are placed at every update; hidden ones and all sources are parked now.
    void SetVisible(bool visible);
    // Puts the car at centre c (m along the track) for train speed s (km/h).
    void Update(CTrack* track, float dt, double centre, float speed);

private:
    static hkvVec3 PointAt(CTrack* track, double distance);
    void Forget(CSoundInstance::SSource* source);
    void ApplyEvents(CTrack* track, double centre, float flangeFactor);
    void ShareSound(int group, const CTrack::STrackEvent* front, const CTrack::STrackEvent* rear, float share,
                    float scale);

    float length;                              // m
    float frontAxle;                           // m ahead of the centre
    float rearAxle;                            // m behind the centre
    hkvVec3 driverPosition;                    // m, car coordinates
    Array<CObjectInstance*> bodies;            // not owned
    CSoundInstance::SSource* sources[kGroups][kIndices];  // not owned
    Array<CSoundInstance::SSource*> attached;  // the non-null entries of sources, for the per-frame walks
    bool visible;                              // bodies shown and placed
    hkvMat4 world;                             // world frame
    float curveFactor;                         // |cos| between the car axis and the track 1 m behind the front axle
    float slope;                               // vertical share of the axis from rear to front axle
    float brightness;                          // body brightness of the last update
};
