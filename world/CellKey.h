// The 50 m ground cell of a placed thing (object instance or sound source),
// which the camera's view window tests against. Cells have no number 0:
// [0, 50) is cell 1, (-50, 0) cell -1, and exactly -50 lies in cell -2.
#pragma once

#include <cstdint>

struct SCellKey
{
    int32_t cellX = 0;     // cell number along world X; 0 is no cell, so a new key always changes
    int32_t cellY = 0;     // cell number along world Y
    bool changed = false;  // the last UpdateCellKey moved the key to another cell
};

// Cell number of a coordinate v (m). Coordinates too large for a cell number
// (things parked far away, or NaN) get a cell beyond every view window.
int32_t CellNumber(float v);

// Stores the cell of (x, y) (m) in the key; changed tells whether it differed.
void UpdateCellKey(SCellKey& key, float x, float y);
