// The neighbours the own readers fill: the GUI manager's language tables,
// the scene manager's caches, rails, tracks, trains, cars and the map
// reader. Decided in this one header, so that the readers' view of them
// changes in one place.
#pragma once

#include "world/RailManager.h"
#include "world/SceneManager.h"
#include "world/TrackManager.h"

// SEAM: until gui/GUIManager.h, sim/Train.h, sim/TrainCar.h,
// sim/TrainManager.h and formats/own/CMoxMapParser.h are on main.
#include "formats/own/seam/ReaderSeam.h"
