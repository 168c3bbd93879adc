// The world and engine types the simulation works with: tracks and their
// events, rails, the camera, objects, sounds, the scene manager, the sound
// plug-in and the file system. One header, so that the simulation's view of
// its neighbours is decided in one place.
#pragma once

#include "engine/file/VFileAccessManager.h"
#include "engine/sound/VFmodManager.h"
#include "world/Camera.h"
#include "world/Object.h"
#include "world/ObjectInstance.h"
#include "world/RailGeometry.h"
#include "world/RailManager.h"
#include "world/SceneManager.h"
#include "world/Sound.h"
#include "world/SoundInstance.h"
#include "world/Track.h"
#include "world/TrackManager.h"
