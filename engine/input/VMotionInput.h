// The motion device: the acceleration in g along the device's axes, from
// the first accelerometer SDL finds once enabled, else (0, 0, 0). Tests and
// scripted runs set a reading directly.
#pragma once

#include "engine/input/IVInputDevice.h"
#include "engine/math/hkvVec3.h"

class VMotionInput : public IVInputDevice
{
public:
    int GetDeviceCode() const override;

    // Enabling opens the accelerometer when there is one.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled; }
    // The last reading; (0, 0, 0) while disabled or without a sensor.
    hkvVec3 GetAcceleration() const { return enabled ? acceleration : hkvVec3(); }
    // A reading from the sensor or a script, in g.
    void SetAcceleration(const hkvVec3& value) { acceleration = value; }

private:
    bool enabled = false;
    hkvVec3 acceleration;  // g
};
