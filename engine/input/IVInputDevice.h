// Base of the engine's input devices, handed out by VInputManager by code.
#pragma once

class IVInputDevice
{
public:
    virtual ~IVInputDevice() = default;
    // The device's code of VInputManager.
    virtual int GetDeviceCode() const = 0;
};
