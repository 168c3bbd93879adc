// The engine's input devices by code, fed from SDL events: the left mouse
// button as touch slot 0, touch-screen fingers in the further slots (their
// normalised coordinates become window pixels), the mouse wheel as the
// touch device's wheel amount of the frame, and an SDL accelerometer for the
// motion device. One set of devices for the process; main thread only.
#pragma once

#include "engine/input/IVMultiTouchInput.h"
#include "engine/input/VMotionInput.h"

union SDL_Event;

enum VInputDeviceCode
{
    INPUT_DEVICE_TOUCHSCREEN = 66,    // IVMultiTouchInput
    INPUT_DEVICE_MOTION_SENSOR = 68,  // VMotionInput
};

class VInputManager
{
public:
    // The device of a code, or null for an unknown code.
    static IVInputDevice* GetInputDevice(int code);
    static IVMultiTouchInput& GetMultiTouch();
    static VMotionInput& GetMotion();

    // Starts the input of a new frame: the wheel amount of the frame before
    // is forgotten. The event pump calls it before it hands out the events.
    static void BeginFrame();
    // Takes an SDL event; true when it was an input event the devices used.
    static bool HandleEvent(const SDL_Event& event);
    // An accelerometer reading as SDL gives it (m/s², +g pointing away from
    // the earth, along the device's axes in its natural orientation) on a
    // display turned to displayOrientation (an SDL_DisplayOrientation), to
    // the motion device in g toward the earth along the axes of the window.
    // A display of unknown orientation stands in its natural orientation.
    static void HandleAccelerometer(const float (&reading)[3], int displayOrientation);
    // Opens the first accelerometer when SDL has one (the motion device
    // calls it when enabled); harmless to call again.
    static void OpenAccelerometer();
    // Releases every slot and forgets the fingers (a lost window focus).
    static void ResetTouches();
};
