#include "world/FreeRail.h"

#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29578;  // the rail geometry's own factor, not 180/pi
constexpr float kPerMille = 0.001f;

// A radius this small has no chord of 1 m (asin of more than 1).
constexpr float kSmallestRadius = 0.5f;

// Heading change per metre of a curve of radius R (degrees; negative turns right).
float RadiusAngle(float radius)
{
    if (radius == 0.0f || std::fabs(radius) < kSmallestRadius)
        return 0.0f;
    const float half = 0.5f / radius;
    return static_cast<float>(-2.0 * std::asin(static_cast<double>(half)) * kDegreesPerRadian);
}

float TurnAngle(float tangent)
{
    if (tangent == 0.0f)
        return 0.0f;
    return static_cast<float>(-std::atan(static_cast<double>(tangent)) * kDegreesPerRadian);
}

// One metre of travel: turn by the angle, then step 1 m along the new heading.
hkvMat4 MetreStep(float degrees)
{
    hkvMat4 step;
    if (degrees != 0.0f)
        step.setRotationMatrixZ(degrees);
    hkvMat4 forward;
    forward.setTranslation({0.0f, 1.0f, 0.0f});
    return step.multiply(forward);
}

}  // namespace

CFreeRail::CFreeRail(const hkvMat4& originFrame) : origin(originFrame) {}

void CFreeRail::AddPoint(int32_t position, EPointKind kind, bool, float value)
{
    switch (kind)
    {
    case Curve:
    case Turn:
    case CurveTransition:
    {
        SCurvePoint entry{position, value, kind == Turn, kind == CurveTransition};
        if (kind == CurveTransition)
        {
            entry.value = curves.IsEmpty() ? 0.0f : curves.Last().value;
            entry.turn = curves.IsEmpty() ? false : curves.Last().turn;
        }
        AppendOrOverwrite(curves, entry);
        break;
    }
    case Pitch:
    case PitchTransition:
    {
        SPitchPoint entry{position, value, kind == PitchTransition};
        if (kind == PitchTransition)
            entry.value = pitches.IsEmpty() ? 0.0f : pitches.Last().value;
        AppendOrOverwrite(pitches, entry);
        break;
    }
    default:
        break;
    }
}

void CFreeRail::Build(int32_t from, int32_t to)
{
    if (from > to)
        return;
    int s = 0, e = -1, ps = 0, pe = -1;
    if (!curves.IsEmpty())
        ClampToRange(curves, from, to, s, e);
    if (!pitches.IsEmpty())
        ClampToRange(pitches, from, to, ps, pe);

    if (!curves.IsEmpty())
    {
        if (!SetBuiltRange(curves[s].position, curves[e].position))
            return;
        points[0] = origin.getTranslation();
    }
    BuildHeights(ps, pe);
    BuildGround(s, e);
}

void CFreeRail::BuildHeights(int ps, int pe)
{
    float height = 0.0f;  // m above point 0's plane, the running sum of the grades
    // Beyond the last point nothing is written, and later entries lie further
    // still: a grade entry far past the curves would otherwise spin through
    // billions of metres that change nothing.
    const int64_t lastIndexed = static_cast<int64_t>(first) + points.GetCount() - 1;
    for (int i = ps; i < pe; ++i)
    {
        const SPitchPoint& entry = pitches[i];
        const SPitchPoint& next = pitches[i + 1];
        const int64_t n = static_cast<int64_t>(next.position) - entry.position;
        for (int64_t j = 1; j <= n; ++j)
        {
            if (static_cast<int64_t>(entry.position) + j > lastIndexed)
                return;
            float grade = entry.value;
            if (entry.transition)
                grade += (next.value - entry.value) * (static_cast<float>(j) / static_cast<float>(n));
            height += grade * kPerMille;
            const int index = IndexOf(static_cast<int64_t>(entry.position) + j);
            if (index >= 0)
                points[index].z = height;
        }
    }
}

void CFreeRail::BuildGround(int s, int e)
{
    hkvMat4 frame = origin;
    for (int i = s; i < e; ++i)
    {
        const SCurvePoint& entry = curves[i];
        const SCurvePoint& next = curves[i + 1];
        const float angle = entry.turn ? TurnAngle(entry.value) : RadiusAngle(entry.value);
        const float nextAngle = RadiusAngle(next.value);
        const int64_t n = static_cast<int64_t>(next.position) - entry.position;
        if (n <= 0)
            continue;

        hkvMat4 step = MetreStep(angle);
        for (int64_t j = 1; j <= n; ++j)
        {
            if (entry.transition)
                step = MetreStep(angle + (nextAngle - angle) * static_cast<float>(j) / static_cast<float>(n));
            frame = frame.multiply(step);
            if (j == 1 && entry.turn)
                step = MetreStep(0.0f);
            const int index = IndexOf(static_cast<int64_t>(entry.position) + j);
            if (index >= 0)
            {
                points[index].x = frame(0, 3);
                points[index].y = frame(1, 3);
            }
        }
    }
}
