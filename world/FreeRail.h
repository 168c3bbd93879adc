// A free rail: starts at an origin frame and is integrated metre by metre
// from curve, turn and grade control points. Each metre steps 1 m along the
// current heading; heights are the running sum of the grades.
#pragma once

#include "world/Rail.h"

class CFreeRail : public CRail
{
public:
    struct SCurvePoint
    {
        int32_t position;  // m, rail position
        float value;       // radius in m (0 straight), or the tangent of a turn
        bool turn;         // value is a turn, applied once at the entry's first metre
        bool transition;   // the per-metre heading change eases to the next entry's
    };

    struct SPitchPoint
    {
        int32_t position;  // m, rail position
        float value;       // grade, per mille
        bool transition;   // the grade eases linearly to the next entry's
    };

    // An empty rail whose point 0 will take the given frame (the readers pass the identity).
    explicit CFreeRail(const hkvMat4& origin);

    // Takes Curve, Turn, CurveTransition, Pitch and PitchTransition; smooth is ignored.
    void AddPoint(int32_t position, EPointKind kind, bool smooth, float value) override;
    // Empty curves leave first, last and points as they were. A radius below
    // 0.5 m in size has no defined per-metre angle and counts as straight.
    void Build(int32_t from, int32_t to) override;

    const Array<SCurvePoint>& GetCurves() const { return curves; }
    const Array<SPitchPoint>& GetPitches() const { return pitches; }

private:
    void BuildHeights(int ps, int pe);
    void BuildGround(int s, int e);

    Array<SCurvePoint> curves;   // ascending positions
    Array<SPitchPoint> pitches;  // ascending positions
    hkvMat4 origin;              // frame of point 0
};
