// The simulation and scene types the BVE train folder reader fills: the
// train and its cars, the scene manager with its sound and object caches.
// One header, so that the reader's view of its neighbours is decided here.
//
// SEAM: the train, car and scene manager are still being built on other
// branches. Until they land, the reader compiles against the stand-ins in
// formats/bve/seam/, which carry only the operations the reader calls, with
// the same names, and keep plain records the tests read. When sim/ and
// world/SceneManager land, replace the include and the using-declarations
// below by "sim/Train.h", "sim/TrainCar.h", "world/SceneManager.h",
// "world/Sound.h" and "world/Object.h", and delete formats/bve/seam/.
#pragma once

#include "formats/bve/seam/BveTrainSeam.h"

using bvetrainseam::CObject;
using bvetrainseam::CSound;
using bvetrainseam::CTrain;
using bvetrainseam::CTrainCar;
using bvetrainseam::SceneManager;
