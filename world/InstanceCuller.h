// The bookkeeping that lets one object's per-frame update cost what changed
// instead of the whole object. Updating every instance in list order would
// take the transforms of the moved or animated ones, re-test the ones whose
// cell changed, and re-test all of them whenever the view window moved. The
// culler gives the same shown state with less work: it keeps the instances
// touched since the last update in a list, and an index of instances by
// cell, so that a window move only re-tests the cells that entered or left
// it. Instances whose answer may lag behind the window (the per-instance rule
// leaves some untested) are kept aside and re-tested at the next window
// change, exactly when the full walk would re-test them.
#pragma once

#include "world/CellKey.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CCamera;
class CObjectInstance;

class CInstanceCuller
{
public:
    // A new instance, its cell already set: indexed and updated next frame.
    void Add(CObjectInstance* instance);
    // The instance moved from one cell to another (its cell already set).
    void CellChanged(CObjectInstance* instance, const SCellKey& from);
    // The instance moved or was animated: it takes part in the next update.
    void MarkPending(CObjectInstance* instance);
    // The update of every instance for this frame (see the file comment).
    void Update(const CCamera& camera);
    // Forgets every instance (the object deletes them).
    void Clear();

    int GetPendingCount() const { return static_cast<int>(pending.size()); }  // for tests
    int GetStaleCount() const { return static_cast<int>(stale.size()); }      // for tests

private:
    // Cells strictly inside a window: the ones IsOutside answers false for.
    struct SCellRect
    {
        int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0 or y1 < y0
        bool IsEmpty() const { return x1 < x0 || y1 < y0; }
        bool Contains(int64_t x, int64_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
        bool operator==(const SCellRect& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
    };
    enum ERegionWork
    {
        RetestRegion,  // test the instances of the region against the window now
        StaleRegion,   // only remember them for the next window change
    };

    static uint64_t CellIndex(int32_t x, int32_t y);
    static SCellRect InsideOf(const CCamera& camera);
    void RemoveFromCell(CObjectInstance* instance, const SCellKey& from);
    void MarkStale(CObjectInstance* instance);
    // Runs the work on every instance whose cell lies in a but not in b.
    void VisitDifference(const SCellRect& a, const SCellRect& b, ERegionWork work, const CCamera& camera);
    void VisitCell(int64_t x, int64_t y, ERegionWork work, const CCamera& camera);

    std::unordered_map<uint64_t, std::vector<CObjectInstance*>> cells;  // instances by cell
    std::vector<CObjectInstance*> pending;  // moved, animated or new since the last update
    std::vector<CObjectInstance*> stale;    // shown state may lag behind the window
    SCellRect tested;                       // the window's inside at the last update
    bool hasTested = false;                 // an update has run since the last Clear
};
