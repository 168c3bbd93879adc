/*
 * Keeps a list of live world objects for each tier and frees them one at a time or all together.
 * The constructor appends an object and notes its slot, and the destructor uses that slot to take
 * it out. Release and DestroyWorldObjects both delete, and the tearingDown flag keeps them from
 * freeing the same object twice.
 */
#include "engine/scene/VRefCounter.h"

#include <atomic>
#include <vector>

namespace {

struct World
{
    std::vector<VRefCounter*> objects[VWT_COUNT];  // by tier, unordered
    bool tearingDown = false;                      // Release only counts while set
};

World& TheWorld()
{
    static World world;
    return world;
}

}  // namespace

VRefCounter::VRefCounter(VWorldTier worldTier) : tier(worldTier)
{
    static std::atomic<std::uint64_t> made{0};
    serial = ++made;
    if (IsPersistent())
        return;
    std::vector<VRefCounter*>& list = TheWorld().objects[tier];
    worldSlot = list.size();
    list.push_back(this);
}

VRefCounter::~VRefCounter()
{
    World& world = TheWorld();
    if (IsPersistent() || world.tearingDown)
        return;
    // Swap-remove keeps unregistering constant-time.
    std::vector<VRefCounter*>& list = world.objects[tier];
    // With four objects, removing slot 1 moves the one from slot 3 there, so its worldSlot must
    // follow.
    list[worldSlot] = list.back();
    list[worldSlot]->worldSlot = worldSlot;
    list.pop_back();
}

int VRefCounter::Release()
{
    if (refCount > 0)
        --refCount;
    if (refCount > 0 || IsPersistent() || TheWorld().tearingDown)
        return refCount;
    delete this;
    return 0;
}

int VRefCounter::GetWorldObjectCount(VWorldTier tier)
{
    return tier >= 0 && tier < VWT_COUNT ? static_cast<int>(TheWorld().objects[tier].size()) : 0;
}

void VRefCounter::ForEachWorldObject(VWorldTier tier, void (*visit)(VRefCounter&, void*), void* context)
{
    if (tier < 0 || tier >= VWT_COUNT || !visit)
        return;
    for (VRefCounter* object : TheWorld().objects[tier])
        visit(*object, context);
}

void VRefCounter::DestroyWorldObjects()
{
    World& world = TheWorld();
    world.tearingDown = true;
    for (std::vector<VRefCounter*>& list : world.objects)
    {
        std::vector<VRefCounter*> doomed;
        // Destructors skip unregistering during teardown, so the swap is what empties the tier's
        // list.
        doomed.swap(list);
        for (VRefCounter* object : doomed)
            delete object;
    }
    world.tearingDown = false;
}
