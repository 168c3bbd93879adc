// The simulation and scene types the BVE train folder reader fills: the
// train and its cars, the scene manager with its sound and object caches.
// One header, so that the reader's view of its neighbours is decided here.
#pragma once

#include "sim/Train.h"
#include "sim/TrainCar.h"
#include "world/Object.h"
#include "world/SceneManager.h"
#include "world/Sound.h"
