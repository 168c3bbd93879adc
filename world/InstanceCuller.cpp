/*
 * Keeps instances in lists by ground cell, so that a moving window needs tests only in the cells
 * it gains or loses. Add, CellChanged and RemoveFromCell maintain the lists, while MarkPending
 * queues work for the next Update. Update applies the queued transforms, tests those instances if
 * their cell or the window changed, and then visits the cells that differ between the last window
 * and this one. Instances whose visibility answer may be out of date wait in the stale list until
 * the window reports a change.
 */
#include "world/InstanceCuller.h"

#include "world/Camera.h"
#include "world/ObjectInstance.h"

#include <algorithm>

uint64_t CInstanceCuller::CellIndex(int32_t x, int32_t y)
{
    // Both numbers pass through uint32_t so that a negative y does not spread its sign bits over
    // x: (1, -1) becomes 0x00000001ffffffff.
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

CInstanceCuller::SCellRect CInstanceCuller::InsideOf(const CCamera& camera)
{
    const SCellKey& lo = camera.GetWindowMin();
    const SCellKey& hi = camera.GetWindowMax();
    SCellRect rect;
    // The corner cells count as outside, so corners -13 and 13 give -12 to 12, both included. The
    // 64-bit sums cannot overflow at extreme cell numbers, and a reset window gives 1 to -1, which
    // holds no cell.
    rect.x0 = static_cast<int64_t>(lo.cellX) + 1;
    rect.y0 = static_cast<int64_t>(lo.cellY) + 1;
    rect.x1 = static_cast<int64_t>(hi.cellX) - 1;
    rect.y1 = static_cast<int64_t>(hi.cellY) - 1;
    return rect;
}

void CInstanceCuller::Add(CObjectInstance* instance)
{
    std::vector<CObjectInstance*>& list = cells[CellIndex(instance->cell.cellX, instance->cell.cellY)];
    // The slot is the instance's index in its cell's list, which lets RemoveFromCell find it
    // without a search.
    instance->cellSlot = list.size();
    list.push_back(instance);
    MarkPending(instance);
}

void CInstanceCuller::RemoveFromCell(CObjectInstance* instance, const SCellKey& from)
{
    auto found = cells.find(CellIndex(from.cellX, from.cellY));
    if (found == cells.end())
        return;
    std::vector<CObjectInstance*>& list = found->second;
    const std::size_t slot = instance->cellSlot;
    // The slot must hold this very instance; otherwise it is not listed here and another one would
    // be removed.
    if (slot >= list.size() || list[slot] != instance)
        return;
    // The last instance fills the gap, so removing A from A, B, C leaves C, B. List order is not
    // kept, and the moved instance needs its new slot. This also holds when the removed instance
    // is the last one.
    list[slot] = list.back();
    list[slot]->cellSlot = slot;
    list.pop_back();
    // Empty lists are dropped so that the size of cells stays the number of occupied cells, which
    // VisitDifference weighs against the area to visit.
    if (list.empty())
        cells.erase(found);
}

// The instance's key must already hold the new cell, with the old one passed in from, because the
// old list can only be found by the old key.
void CInstanceCuller::CellChanged(CObjectInstance* instance, const SCellKey& from)
{
    RemoveFromCell(instance, from);
    std::vector<CObjectInstance*>& list = cells[CellIndex(instance->cell.cellX, instance->cell.cellY)];
    instance->cellSlot = list.size();
    list.push_back(instance);
}

void CInstanceCuller::MarkPending(CObjectInstance* instance)
{
    // The flag keeps an instance in the queue at most once, however often it is marked in a frame.
    if (instance->pending)
        return;
    instance->pending = true;
    pending.push_back(instance);
}

void CInstanceCuller::MarkStale(CObjectInstance* instance)
{
    if (instance->stale)
        return;
    instance->stale = true;
    stale.push_back(instance);
}

void CInstanceCuller::Update(const CCamera& camera)
{
    const SCellRect now = InsideOf(camera);
    const bool windowChanged = camera.HasWindowChanged();
    if (!hasTested)
    {
        // There is no earlier window to compare with, so both differences come out empty.
        // Instances added before this update are reached through the pending queue instead.
        tested = now;
        hasTested = true;
    }

    // A window that moved without reporting it (an update was skipped in a
    // frame that moved it): the full walk would keep the old answers of the
    // cells between the two windows until the next reported change.
    if (!windowChanged && !(now == tested))
    {
        VisitDifference(tested, now, StaleRegion, camera);
        VisitDifference(now, tested, StaleRegion, camera);
    }

    std::vector<CObjectInstance*> work;
    // The queue is emptied before the loop, so an instance marked again while its transform is
    // applied joins the next update's queue and does not grow the vector being walked.
    work.swap(pending);
    for (CObjectInstance* instance : work)
    {
        instance->pending = false;
        // Read before ApplyTransform, so the choice rests on the key as it was when the update
        // reached the instance.
        const bool test = windowChanged || instance->cell.changed;
        instance->ApplyTransform();
        if (test)
            instance->TestWindow(camera);
        else if (instance->movedSinceTest)
            MarkStale(instance);  // moved within its new cell before being tested there
    }
    work.clear();
    if (pending.empty())
        pending.swap(work);  // keep the capacity for the next frame

    if (windowChanged)
    {
        // The first call covers the cells the window left, the second those it entered. Moving
        // from columns -12 to 12 to columns -11 to 13 visits only columns -12 and 13; cells in
        // both windows keep their answers.
        VisitDifference(tested, now, RetestRegion, camera);
        VisitDifference(now, tested, RetestRegion, camera);
        for (CObjectInstance* instance : stale)
        {
            instance->stale = false;
            instance->TestWindow(camera);
        }
        stale.clear();
    }
    tested = now;
}

void CInstanceCuller::VisitCell(int64_t x, int64_t y, ERegionWork work, const CCamera& camera)
{
    auto found = cells.find(CellIndex(static_cast<int32_t>(x), static_cast<int32_t>(y)));
    if (found == cells.end())
        return;
    for (CObjectInstance* instance : found->second)
    {
        // An instance whose cell key still says "changed" is tested in every
        // update, so it never lags behind the window.
        if (work == RetestRegion || instance->cell.changed)
            instance->TestWindow(camera);
        else
            MarkStale(instance);
    }
}

// Visits each cell of a that is not in b once, so a full comparison of two windows takes two calls
// with the arguments swapped.
void CInstanceCuller::VisitDifference(const SCellRect& a, const SCellRect& b, ERegionWork work,
                                      const CCamera& camera)
{
    if (a.IsEmpty())
        return;
    SCellRect common;
    common.x0 = std::max(a.x0, b.x0);
    common.y0 = std::max(a.y0, b.y0);
    common.x1 = std::min(a.x1, b.x1);
    common.y1 = std::min(a.y1, b.y1);
    if (b.IsEmpty() || common.IsEmpty())
        common = SCellRect();

    // A region larger than the occupied cells (a window that jumped far, or
    // one at the edge of the cell numbers) is cheaper found from the index.
    const auto area = [](const SCellRect& r) { return r.IsEmpty() ? 0 : (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1); };
    const int64_t size = area(a) - area(common);
    // A window of 25 by 25 cells moved by one column differs in 625 - 600 = 25 cells. With fewer
    // than 25 occupied cells, going through the index takes fewer steps than looking up each cell.
    if (size > static_cast<int64_t>(cells.size()))
    {
        // The keys are collected first, so the walk over the index has ended before any instance
        // is tested.
        std::vector<uint64_t> keys;
        for (const auto& entry : cells)
        {
            // The cast back to int32_t restores the sign that CellIndex packed away.
            const int64_t x = static_cast<int32_t>(entry.first >> 32);
            const int64_t y = static_cast<int32_t>(entry.first & 0xffffffffu);
            if (a.Contains(x, y) && !common.Contains(x, y))
                keys.push_back(entry.first);
        }
        for (uint64_t key : keys)
            VisitCell(static_cast<int32_t>(key >> 32), static_cast<int32_t>(key & 0xffffffffu), work, camera);
        return;
    }

    if (common.IsEmpty())
    {
        for (int64_t y = a.y0; y <= a.y1; ++y)
            for (int64_t x = a.x0; x <= a.x1; ++x)
                VisitCell(x, y, work, camera);
        return;
    }
    // The rows below and above the common part, then the columns beside it.
    for (int64_t y = a.y0; y < common.y0; ++y)
        for (int64_t x = a.x0; x <= a.x1; ++x)
            VisitCell(x, y, work, camera);
    for (int64_t y = common.y1 + 1; y <= a.y1; ++y)
        for (int64_t x = a.x0; x <= a.x1; ++x)
            VisitCell(x, y, work, camera);
    // The rows above and below were visited at full width, so only the common rows remain and no
    // corner cell is visited twice.
    for (int64_t y = common.y0; y <= common.y1; ++y)
    {
        for (int64_t x = a.x0; x < common.x0; ++x)
            VisitCell(x, y, work, camera);
        for (int64_t x = common.x1 + 1; x <= a.x1; ++x)
            VisitCell(x, y, work, camera);
    }
}

// Drops the pointers without touching the instances they lead to, and makes the next Update take
// its own window as the starting point.
void CInstanceCuller::Clear()
{
    cells.clear();
    pending.clear();
    stale.clear();
    hasTested = false;
}
