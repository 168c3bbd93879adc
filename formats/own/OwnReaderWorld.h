// The neighbours the own readers fill: the GUI manager's language tables,
// the scene manager's caches, rails, tracks, trains, cars and the map
// reader. Decided in this one header, so that the readers' view of them
// changes in one place.
#pragma once

#include "world/RailManager.h"
#include "world/SceneManager.h"
#include "world/TrackManager.h"

#include "formats/own/CMoxMapParser.h"
#include "gui/GUIManager.h"
#include "sim/Train.h"
#include "sim/TrainCar.h"
#include "sim/TrainManager.h"
