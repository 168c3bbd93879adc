// What each structure index of a BVE route names: one block of 80,384 cache
// indices (objects, or textures for backgrounds, or ground indices for
// cycles), grouped by kind, every entry -1 (nothing) until a Structure,
// Texture or Cycle statement fills it. Lookups by kind and index go straight
// to their entry and answer -1 for any index outside the kind's range.
#pragma once

#include "core/Array.h"

#include <cstdint>

class CBveStructureTable
{
public:
    // The kinds in block order; each takes kKindSize[kind] entries.
    enum EKind
    {
        Rail, Ground, FreeObj, WallL, WallR, DikeL, DikeR,
        FormL, FormR, FormCL, FormCR, RoofL, RoofR, RoofCL, RoofCR,
        CrackL, CrackR,
        Pole,        // 16 types (additional rails 0..15) by 256 indices: type x 256 + index
        Background,  // texture cache indices
        Cycle,       // 256 cycles by 25 steps: cycle x 25 + step, a Ground index
        KindCount
    };

    static constexpr int kCycleSteps = 25;       // steps of one ground cycle
    static constexpr int kPoleTypes = 16;        // pole types (additional rails)
    static constexpr int kEntryCount = 80384;    // every kind together

    // Allocates the block with every entry -1.
    void Allocate();
    // Frees the block; every lookup then answers -1.
    void Release() { entries.Release(); }

    // The entry, or -1 when the index lies outside the kind's range or the
    // block is not allocated.
    int32_t Get(EKind kind, int index) const;
    // Writes the entry; nothing outside the kind's range.
    void Set(EKind kind, int index, int32_t value);

    // Pole entries by type 0..15 and index 0..255 (-1 / nothing outside).
    int32_t GetPole(int type, int index) const;
    void SetPole(int type, int index, int32_t value);
    // Cycle steps by cycle 0..255 and step 0..24 (-1 / nothing outside).
    int32_t GetCycleStep(int cycle, int step) const;
    void SetCycleStep(int cycle, int step, int32_t value);

private:
    // Index into entries, or -1 outside the kind's range.
    int Slot(EKind kind, int index) const;

    Array<int32_t> entries;  // kEntryCount cache indices, -1 = nothing; empty when released
};
