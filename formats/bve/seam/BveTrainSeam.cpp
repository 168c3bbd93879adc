// SEAM: the stand-ins' few behaviours (see BveTrainSeam.h).
#include "formats/bve/seam/BveTrainSeam.h"

namespace bvetrainseam {

CTrain::~CTrain()
{
    // The cars are deleted here because AddCar makes them with new; the sounds in the slots are
    // left alone.
    for (CTrainCar* car : cars)
        delete car;
}

CTrainCar* CTrain::AddCar()
{
    CTrainCar* car = new CTrainCar();
    cars.PushBack(car);
    return car;
}

CTrainCar* CTrain::GetCar(int i) const
{
    // The range test comes before the read, so an empty train gives null for index 0 too.
    return i >= 0 && i < cars.GetCount() ? cars[i] : nullptr;
}

void CTrain::SetNotchAcceleration(int row, float a0, float a1, float v1, float v2, float e)
{
    if (row >= 0 && row < kAccelRows)
        accelTable[row] = {a0, a1, v1, v2, e};
}

bool CTrain::SetSound(int group, int index, CSound* sound)
{
    if (!sound || group < 0 || group >= kSoundGroups || index < 0 || index >= kSoundIndices)
        return false;
    // An accepted sound replaces what the slot held, while a refused one leaves it as it was.
    sounds[group][index] = sound;
    return true;
}

void CTrain::AddMotorPoint(int kind, int index, const SMotorPoint& point)
{
    if (index < 0 || index >= kSoundIndices)
        return;
    // Points are appended in the order of the calls and not sorted by speed.
    if (kind == 0)
        powerMotorCurves[index].PushBack(point);
    else if (kind == 1)
        brakeMotorCurves[index].PushBack(point);
}

}  // namespace bvetrainseam
