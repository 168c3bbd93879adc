// The simulation and scene types the BVE train folder reader fills: the
// train and its cars, the scene manager with its sound and object caches.
// One header, so that the reader's view of its neighbours is decided here.
//
// SEAM: the train and the car are still being built on their own branch.
// Until it lands, the reader compiles against the stand-ins in
// formats/bve/seam/, which carry only the operations the reader calls, with
// the same names, and keep plain records the tests read. When sim/ lands,
// replace the seam include and the using-declarations below by "sim/Train.h"
// and "sim/TrainCar.h", and delete formats/bve/seam/.
#pragma once

#include "formats/bve/seam/BveTrainSeam.h"
#include "world/Object.h"
#include "world/SceneManager.h"
#include "world/Sound.h"

using bvetrainseam::CTrain;
using bvetrainseam::CTrainCar;
