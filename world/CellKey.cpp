#include "world/CellKey.h"

namespace {

constexpr float kCellSize = 50.0f;  // m
// Cell quotients are clamped here before truncation, so parked things at
// -3.3e33 m stay defined and far outside any window (of some 20 cells).
constexpr float kFarthestCell = 1e9f;

}  // namespace

int32_t CellNumber(float v)
{
    float cells = v / kCellSize;
    if (!(cells >= -kFarthestCell))  // NaN too
        cells = -kFarthestCell;
    else if (cells > kFarthestCell)
        cells = kFarthestCell;
    const int32_t whole = static_cast<int32_t>(cells);
    return v >= 0.0f ? whole + 1 : whole - 1;
}

void UpdateCellKey(SCellKey& key, float x, float y)
{
    const int32_t cellX = CellNumber(x);
    const int32_t cellY = CellNumber(y);
    key.changed = cellX != key.cellX || cellY != key.cellY;
    key.cellX = cellX;
    key.cellY = cellY;
}
