// The process-wide registry of every rail of the loaded world: readers create
// rails here, give them control points, then build them all at once. Rail
// pointers held elsewhere stay valid until Clear, so tracks are cleared first.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/math/hkvMat4.h"
#include "world/BindRail.h"
#include "world/FreeRail.h"

class RailManager
{
public:
    static RailManager& Instance();

    // Nothing to do: both lists are empty after construction or Clear.
    void Init() {}
    // Deletes every free rail, then every bound rail, and empties both lists.
    void Clear();

    // A new named free rail whose point 0 takes the origin frame; never null.
    CFreeRail* AddFreeRail(const String& name, const hkvMat4& origin);
    // A new named bound rail on base (not owned by it); never null.
    CBindRail* AddBindRail(const String& name, CRail* base);
    // The first free rail of that exact name, else the first such bound
    // rail, else null.
    CRail* Find(const String& name) const;
    // Builds every free rail, then every bound rail, each in creation order,
    // so bound rails read finished base points.
    void BuildAll(int32_t from, int32_t to);

    // Distance (m) from railA's point at positionA to railB's point at
    // positionB, negative when B lies left of railA's direction there. False
    // (out untouched) when the rails are the same or a point is missing
    // (railA needs positionA and positionA + 1).
    bool SignedDistance(const CRail* railA, int32_t positionA, const CRail* railB, int32_t positionB,
                        float& out) const;

    const Array<CFreeRail*>& GetFreeRails() const { return freeRails; }
    const Array<CBindRail*>& GetBindRails() const { return bindRails; }

private:
    RailManager() = default;
    ~RailManager() { Clear(); }
    RailManager(const RailManager&) = delete;
    RailManager& operator=(const RailManager&) = delete;

    Array<CFreeRail*> freeRails;  // owned, in creation order
    Array<CBindRail*> bindRails;  // owned, in creation order
};
