// Reference counting for the engine's scene objects, and the world that owns
// them. Every mesh, mesh buffer, instance, surface set and texture made by the
// game belongs to the world from its construction: Vision::DeInitWorld frees
// them all, whatever their counts. A count that Release brings to zero frees
// the object early. Engine-owned objects (the plain white texture, compiled
// techniques) are "persistent": counted, but never freed by either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

// The order in which the world frees its objects: an object only refers to
// objects of later tiers, so each is freed while everything it refers to
// still exists.
enum VWorldTier
{
    VWT_INSTANCE,     // placed mesh instances (refer to meshes, surface sets)
    VWT_SURFACE_SET,  // per-instance surface copies (refer to textures)
    VWT_MESH,         // static meshes (refer to mesh buffers, textures)
    VWT_MESH_BUFFER,  // vertex and index data
    VWT_TEXTURE,      // textures
    VWT_COUNT
};

class VRefCounter
{
public:
    VRefCounter(const VRefCounter&) = delete;
    VRefCounter& operator=(const VRefCounter&) = delete;

    void AddRef() { ++refCount; }
    // Drops one reference and returns the count left. When none is left (or
    // none was held), a world object is destroyed: do not touch it afterwards.
    int Release();
    int GetRefCount() const { return refCount; }
    bool IsPersistent() const { return tier == VWT_COUNT; }
    // The object's number in the order of creation, unique in the process:
    // what orders objects where their addresses would make a run differ
    // from the next.
    std::uint64_t GetSerial() const { return serial; }

    // Objects of the world made since the last reset, by tier (for tests and
    // the renderer's statistics).
    static int GetWorldObjectCount(VWorldTier tier);
    // Calls visit(object, context) for every world object of the tier, in no
    // particular order; visit must not make or free world objects.
    static void ForEachWorldObject(VWorldTier tier, void (*visit)(VRefCounter& object, void* context), void* context);
    // Frees every world object, tier by tier. Vision::DeInitWorld calls it.
    static void DestroyWorldObjects();

protected:
    // A world object of that tier, or with VWT_COUNT a persistent one.
    explicit VRefCounter(VWorldTier worldTier);
    virtual ~VRefCounter();

private:
    int refCount = 0;           // references held
    VWorldTier tier;            // VWT_COUNT for persistent objects
    std::size_t worldSlot = 0;  // position in the world's list of its tier
    std::uint64_t serial;       // see GetSerial
};

// Holds one reference to a counted object.
template <class T>
class VSmartPtr
{
public:
    VSmartPtr() = default;
    VSmartPtr(T* p) : ptr(p) { if (ptr) ptr->AddRef(); }
    VSmartPtr(const VSmartPtr& o) : VSmartPtr(o.ptr) {}
    VSmartPtr(VSmartPtr&& o) noexcept : ptr(std::exchange(o.ptr, nullptr)) {}
    ~VSmartPtr() { if (ptr) ptr->Release(); }
    VSmartPtr& operator=(T* p)
    {
        if (p)
            p->AddRef();
        if (T* old = std::exchange(ptr, p))
            old->Release();
        return *this;
    }
    VSmartPtr& operator=(const VSmartPtr& o) { return *this = o.ptr; }
    VSmartPtr& operator=(VSmartPtr&& o) noexcept
    {
        if (this != &o)
        {
            if (ptr)
                ptr->Release();
            ptr = std::exchange(o.ptr, nullptr);
        }
        return *this;
    }
    T* get() const { return ptr; }
    T* operator->() const { return ptr; }
    operator T*() const { return ptr; }

private:
    T* ptr = nullptr;  // the referenced object, or null
};
