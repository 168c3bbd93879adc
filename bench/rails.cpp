// Rail building and track sampling at route scale: 200 km of curved and
// graded free rail with two bound rails beside it, and one million samples of
// a track over it, in ascending and in random order. Aims: a build under
// 50 ms, a sample under 50 ns.
#include "world/BindRail.h"
#include "world/FreeRail.h"
#include "world/Track.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int32_t kLength = 200000;  // m of rail
constexpr int kSamples = 1000000;

// Every 500 m the curve changes (easing in every other time); every 1000 m the grade.
void AddRoute(CRail& rail)
{
    const float radii[] = {0.0f, 800.0f, 0.0f, -1200.0f, 2500.0f, 0.0f, -600.0f};
    const float grades[] = {0.0f, 12.0f, -8.0f, 3.5f, 0.0f, -15.0f};
    for (int32_t p = 0, i = 0; p <= kLength; p += 500, ++i)
    {
        if (i % 2 == 1)
            rail.AddPoint(p - 100, CRail::CurveTransition, false, 0.0f);
        rail.AddPoint(p, CRail::Curve, false, radii[i % 7]);
    }
    for (int32_t p = 0, i = 0; p <= kLength; p += 1000, ++i)
        rail.AddPoint(p, (i % 3 == 0) ? CRail::PitchTransition : CRail::Pitch, false, grades[i % 6]);
}

// A side rail that keeps one offset for 4.8 km, then shifts to the other over
// a 200 m cubic.
void AddSideOffsets(CRail& rail, float near, float far)
{
    for (int32_t p = 0, i = 0; p <= kLength; p += 5000, ++i)
    {
        rail.AddPoint(p, CRail::OffsetX, false, i % 2 == 0 ? near : far);
        rail.AddPoint(p + 4800, CRail::Extend, true, 0.0f);
    }
}

struct SRoute
{
    std::unique_ptr<CFreeRail> main = std::make_unique<CFreeRail>(hkvMat4());
    std::unique_ptr<CBindRail> left = std::make_unique<CBindRail>(main.get());
    std::unique_ptr<CBindRail> right = std::make_unique<CBindRail>(main.get());

    SRoute()
    {
        AddRoute(*main);
        AddSideOffsets(*left, -4.0f, -8.0f);
        AddSideOffsets(*right, 4.0f, 8.0f);
    }

    void Build()
    {
        main->Build(0, kLength);
        left->Build(0, kLength);
        right->Build(0, kLength);
    }

    int64_t PointCount() const { return main->GetPointCount() + left->GetPointCount() + right->GetPointCount(); }
};

void BM_BuildRails(benchmark::State& state)
{
    int64_t points = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        SRoute route;
        state.ResumeTiming();
        route.Build();
        points += route.PointCount();
        benchmark::DoNotOptimize(route.main->GetPointCount());
    }
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildRails)->Unit(benchmark::kMillisecond);

void BM_SampleTrack(benchmark::State& state)
{
    SRoute route;
    route.Build();
    // The track runs the main rail forwards, the left rail back, then the right rail forwards.
    CTrack track;
    track.AddSpan(route.main.get(), 0, 80000);
    track.AddSpan(route.left.get(), 80000, 20000);
    track.AddSpan(route.right.get(), 20000, 150000);
    const double total = track.GetSpan(track.GetSpanCount() - 1).trackEnd;

    std::mt19937 random(12345);
    std::uniform_real_distribution<double> anywhere(0.0, total - 1.0);
    std::vector<double> distances(kSamples);
    for (double& d : distances)
        d = anywhere(random);
    // Trains sample near their last distance; random order measures cold memory instead.
    const bool ordered = state.range(0) != 0;
    if (ordered)
        std::sort(distances.begin(), distances.end());
    state.SetLabel(ordered ? "ascending distances" : "random distances");

    int64_t samples = 0;
    for (auto _ : state)
    {
        hkvVec3 point;
        for (double d : distances)
        {
            benchmark::DoNotOptimize(track.GetPosition(d, point));
            benchmark::DoNotOptimize(point);
        }
        samples += kSamples;
    }
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
    state.counters["ns/sample"] = benchmark::Counter(static_cast<double>(samples),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SampleTrack)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
