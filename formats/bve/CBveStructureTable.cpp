/*
 * Keeps every kind of structure index in one flat array, where each kind owns a run of consecutive
 * entries. The run starts are summed from the size list at compile time, and Slot turns a kind and
 * an index into an array position or -1. Get and Set both go through Slot, and the pole and cycle
 * methods first fold their two numbers into one index. Allocate must run before Set can store
 * anything.
 */
#include "formats/bve/CBveStructureTable.h"

namespace {

// Entries of each kind, in block order; they add up to kEntryCount.
constexpr int kKindSize[CBveStructureTable::KindCount] = {
    256, 256, 65536, 256, 256, 256, 256,
    256, 256, 256, 256, 256, 256, 256, 256,
    256, 256,
    CBveStructureTable::kPoleTypes * 256,
    256,
    256 * CBveStructureTable::kCycleSteps,
};

constexpr int SumOfSizes()
{
    int sum = 0;
    for (int size : kKindSize)
        sum += size;
    return sum;
}
// Stops the build when a size changes without kEntryCount. Two sizes swapped keep the same sum and
// pass, so the list must follow the order of EKind.
static_assert(SumOfSizes() == CBveStructureTable::kEntryCount, "structure table size");

// First entry of each kind.
struct SOffsets
{
    int start[CBveStructureTable::KindCount] = {};
    constexpr SOffsets()
    {
        int next = 0;
        for (int k = 0; k < CBveStructureTable::KindCount; ++k)
        {
            // Each start is the sum of the sizes before it: Rail 0, Ground 256, FreeObj 512, WallL
            // 66048.
            start[k] = next;
            next += kKindSize[k];
        }
    }
};
constexpr SOffsets kOffsets;

}  // namespace

void CBveStructureTable::Allocate()
{
    entries.Release();
    entries.Resize(kEntryCount);
    for (int32_t& entry : entries)
        entry = -1;
}

int CBveStructureTable::Slot(EKind kind, int index) const
{
    // The empty test covers a table that is not allocated or already released, where no index is
    // valid.
    if (kind < 0 || kind >= KindCount || index < 0 || index >= kKindSize[kind] || entries.IsEmpty())
        return -1;
    return kOffsets.start[kind] + index;
}

int32_t CBveStructureTable::Get(EKind kind, int index) const
{
    const int slot = Slot(kind, index);
    return slot < 0 ? -1 : entries[slot];
}

void CBveStructureTable::Set(EKind kind, int index, int32_t value)
{
    const int slot = Slot(kind, index);
    if (slot >= 0)
        entries[slot] = value;
}

int32_t CBveStructureTable::GetPole(int type, int index) const
{
    // Checked here because Slot sees only the folded index: type 0 with index 300 would land on
    // type 1, index 44.
    if (type < 0 || type >= kPoleTypes || index < 0 || index > 255)
        return -1;
    return Get(Pole, type * 256 + index);
}

void CBveStructureTable::SetPole(int type, int index, int32_t value)
{
    if (type >= 0 && type < kPoleTypes && index >= 0 && index <= 255)
        Set(Pole, type * 256 + index, value);
}

int32_t CBveStructureTable::GetCycleStep(int cycle, int step) const
{
    // Likewise, cycle 1 with step 25 would fold to 50, which is cycle 2, step 0.
    if (cycle < 0 || cycle > 255 || step < 0 || step >= kCycleSteps)
        return -1;
    return Get(Cycle, cycle * kCycleSteps + step);
}

void CBveStructureTable::SetCycleStep(int cycle, int step, int32_t value)
{
    if (cycle >= 0 && cycle <= 255 && step >= 0 && step < kCycleSteps)
        Set(Cycle, cycle * kCycleSteps + step, value);
}
