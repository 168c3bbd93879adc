// A bound rail: follows another rail (its base) at a lateral offset x and a
// vertical offset y, with straight or cubic transitions between offset
// control points. The base must be built first; the registry builds every
// free rail before any bound rail.
#pragma once

#include "world/Rail.h"

class CBindRail : public CRail
{
public:
    struct SOffsetPoint
    {
        int32_t position;  // m, rail position
        float x;           // m, along the base frame's X axis (right)
        float y;           // m, along the base frame's Z axis (up)
        bool smooth;       // the segment starting here is a cubic transition
    };

    // An empty rail on the given base (not owned; null behaves as a base without points).
    explicit CBindRail(CRail* base);

    // Takes OffsetX, OffsetY and Extend.
    void AddPoint(int32_t position, EPointKind kind, bool smooth, float value) override;
    // Empty entries leave first, last and points as they were. Where the
    // base has no point after p, its last metre gives the direction at p;
    // where it has no point at all, the frame is the identity.
    void Build(int32_t from, int32_t to) override;

    const Array<SOffsetPoint>& GetEntries() const { return entries; }
    CRail* GetBase() const { return base; }

private:
    // MakeRailFrame of the base points at p and p + 1 (see Build for the fallbacks).
    hkvMat4 BaseFrame(int32_t position) const;
    // The base direction of the metre that ends at p (p - 1 to p).
    hkvVec3 BaseDirectionInto(int32_t position) const;
    // Base point at p + x along the frame's X axis + y along its Z axis.
    hkvVec3 OffsetPoint(int32_t position, float x, float y) const;
    bool IsCubic(int k) const;
    void BuildCubic(int k, int e);

    Array<SOffsetPoint> entries;  // ascending positions
    CRail* base;                  // the rail followed; not owned
};
