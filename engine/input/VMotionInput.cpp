/*
 * Switches the motion device on and off; switching off leaves an opened sensor open.
 */
#include "engine/input/VMotionInput.h"

#include "engine/input/VInputManager.h"

int VMotionInput::GetDeviceCode() const { return INPUT_DEVICE_MOTION_SENSOR; }

void VMotionInput::SetEnabled(bool on)
{
    enabled = on;
    if (on)
        VInputManager::OpenAccelerometer();
}
