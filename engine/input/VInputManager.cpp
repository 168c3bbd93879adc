#include "engine/input/VInputManager.h"

#include "engine/gui/VGUIManager.h"

#include <SDL.h>

#include <map>

namespace {

struct Devices
{
    IVMultiTouchInput touch;
    VMotionInput motion;
    std::map<SDL_FingerID, int> fingerSlots;  // finger -> slot 1 and up
    SDL_Sensor* accelerometer = nullptr;
    bool sensorTried = false;
};

Devices& GetDevices()
{
    // Built on the first call, so callers do not depend on the order in which static objects are
    // initialised.
    static Devices devices;
    return devices;
}

constexpr float kStandardGravity = SDL_STANDARD_GRAVITY;  // m/s² per g

// An event's SDL timestamp (ms since SDL started) in seconds.
double Seconds(Uint32 timestamp) { return static_cast<double>(timestamp) / 1000.0; }

// How the window's axes lie on the device's, by the display's turn: the
// device axis (0 x, 1 y) and its sign that become the window's x and y; z
// stays. Turned right side up (landscape), the window's x is the device's
// -y and its y the device's x.
struct SAxisTurn
{
    SDL_DisplayOrientation orientation;
    int xFrom;    // device axis along the window's x
    float xSign;
    int yFrom;    // device axis along the window's y
    float ySign;
};

const SAxisTurn kAxisTurns[] = {
    {SDL_ORIENTATION_PORTRAIT, 0, 1.0f, 1, 1.0f},            // the natural orientation
    {SDL_ORIENTATION_PORTRAIT_FLIPPED, 0, -1.0f, 1, -1.0f},  // upside down
    {SDL_ORIENTATION_LANDSCAPE, 1, -1.0f, 0, 1.0f},          // right side up
    {SDL_ORIENTATION_LANDSCAPE_FLIPPED, 1, 1.0f, 0, -1.0f},  // left side up
};

const SAxisTurn& AxisTurnOf(int orientation)
{
    for (const SAxisTurn& turn : kAxisTurns)
        if (turn.orientation == orientation)
            return turn;
    return kAxisTurns[0];  // unknown: the natural orientation
}

// The turn of the display under the focused window (the first display without one).
int FocusedDisplayOrientation()
{
    SDL_Window* window = SDL_GetKeyboardFocus();
    const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    return SDL_GetDisplayOrientation(display > 0 ? display : 0);
}

// A finger's normalised position in the pixels of its window (the GUI's
// pixels); on the GUI's authored screen when the window is unknown.
hkvVec2 FingerPixels(const SDL_TouchFingerEvent& finger)
{
    int width = VGUIManager::kAuthoredWidth, height = VGUIManager::kAuthoredHeight;
    if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID))
        SDL_GetWindowSize(window, &width, &height);
    else if (SDL_Window* focus = SDL_GetMouseFocus())
        SDL_GetWindowSize(focus, &width, &height);
    return {finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)};
}

int FreeFingerSlot(const Devices& devices)
{
    for (int slot = 1; slot < IVMultiTouchInput::kMaxTouchPoints; ++slot)
    {
        // A slot counts as used if it is down, which covers presses made directly by a script, or
        // if a finger still maps to it, even when something else has released it.
        bool used = devices.touch.IsTouchActive(slot);
        for (const auto& [finger, taken] : devices.fingerSlots)
            used = used || taken == slot;
        if (!used)
            return slot;
    }
    return -1;
}

bool HandleFinger(Devices& devices, const SDL_TouchFingerEvent& finger, Uint32 type)
{
    const hkvVec2 at = FingerPixels(finger);
    const double time = Seconds(finger.timestamp);
    auto found = devices.fingerSlots.find(finger.fingerId);
    if (type == SDL_FINGERDOWN)
    {
        if (found != devices.fingerSlots.end())
            return true;
        const int slot = FreeFingerSlot(devices);
        if (slot < 0)
            return true;  // more fingers than slots: the extra ones are ignored
        devices.fingerSlots[finger.fingerId] = slot;
        devices.touch.Press(slot, at.x, at.y, time);
        return true;
    }
    if (found == devices.fingerSlots.end())
        return true;
    devices.touch.Move(found->second, at.x, at.y, time);
    if (type == SDL_FINGERUP)
    {
        devices.touch.Release(found->second, time);
        devices.fingerSlots.erase(found);
    }
    return true;
}

}  // namespace

IVInputDevice* VInputManager::GetInputDevice(int code)
{
    if (code == INPUT_DEVICE_TOUCHSCREEN)
        return &GetDevices().touch;
    if (code == INPUT_DEVICE_MOTION_SENSOR)
        return &GetDevices().motion;
    return nullptr;
}

IVMultiTouchInput& VInputManager::GetMultiTouch() { return GetDevices().touch; }
VMotionInput& VInputManager::GetMotion() { return GetDevices().motion; }

void VInputManager::OpenAccelerometer()
{
    Devices& devices = GetDevices();
    if (devices.sensorTried)
        return;
    // Set before the attempt, so that a failed one is not repeated: later calls return at once.
    devices.sensorTried = true;
    if (!SDL_WasInit(SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
        return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
        {
            devices.accelerometer = SDL_SensorOpen(i);
            return;
        }
}

void VInputManager::BeginFrame() { GetDevices().touch.ClearWheel(); }

void VInputManager::HandleAccelerometer(const float (&reading)[3], int displayOrientation)
{
    // SDL's reading points away from the earth; the game's points toward it.
    const float device[3] = {-reading[0] / kStandardGravity, -reading[1] / kStandardGravity,
                             -reading[2] / kStandardGravity};
    const SAxisTurn& turn = AxisTurnOf(displayOrientation);
    GetDevices().motion.SetAcceleration(
        hkvVec3(turn.xSign * device[turn.xFrom], turn.ySign * device[turn.yFrom], device[2]));
}

void VInputManager::ResetTouches()
{
    Devices& devices = GetDevices();
    devices.touch.ReleaseAll();
    // A finger still on the screen has no slot after this, so its motion is ignored until it goes
    // down again.
    devices.fingerSlots.clear();
}

bool VInputManager::HandleEvent(const SDL_Event& event)
{
    Devices& devices = GetDevices();
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        // Touches reach us as fingers; SDL's mouse copies of them are dropped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return false;
        const float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
        const double time = Seconds(event.button.timestamp);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            devices.touch.Press(0, x, y, time);
        else
        {
            devices.touch.Move(0, x, y, time);
            devices.touch.Release(0, time);
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !devices.touch.IsTouchActive(0))
            return false;
        devices.touch.Move(0, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                           Seconds(event.motion.timestamp));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return HandleFinger(devices, event.tfinger, event.type);
    case SDL_MOUSEWHEEL:
    {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            return false;
        const float away = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
        devices.touch.AddWheel(away);
        return true;
    }
    case SDL_SENSORUPDATE:
    {
        if (!devices.accelerometer || event.sensor.which != SDL_SensorGetInstanceID(devices.accelerometer))
            return false;
        const float reading[3] = {event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]};
        HandleAccelerometer(reading, FocusedDisplayOrientation());
        return true;
    }
    default:
        return false;
    }
}
