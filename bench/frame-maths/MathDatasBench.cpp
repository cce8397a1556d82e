// Per-frame maths of many moving blocks: the table sine, the fast arctangent and an easing curve,
// each beside the library call it stands in for.
#include "data/MathDatas.h"
#include "data/Util.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Brindle::MathDatas;

// Inputs run from -300 to about 447.8 (1023 * 0.731 - 300), so they include negative values and
// values past 360. They are built before the timed loop starts.
std::vector<float> Angles() {
    std::vector<float> a(1024);
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<float>(i) * 0.731f - 300.0f;
    return a;
}

void BM_TableSin(benchmark::State& state) {
    const auto angles = Angles();
    for (auto _ : state) {
        float sum = 0;
        for (float a : angles) sum += MathDatas::Sin(a);
        // Consuming the sum keeps the compiler from dropping the calls whose results feed it.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}
BENCHMARK(BM_TableSin);

void BM_LibrarySin(benchmark::State& state) {
    const auto angles = Angles();
    for (auto _ : state) {
        float sum = 0;
        // The factor is pi/180: the angles are in degrees and std::sin takes radians. This
        // multiplication is part of the measured cost.
        for (float a : angles) sum += std::sin(a * 0.017453292f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}
BENCHMARK(BM_LibrarySin);

void BM_FastAtan2(benchmark::State& state) {
    const auto v = Angles();
    for (auto _ : state) {
        float sum = 0;
        // Each value is paired with its predecessor, so i starts at 1 and 1024 values give 1023
        // calls, the count reported as items. Nearly all pairs share a sign; only at i = 411 do
        // they differ (about 0.44 and -0.29).
        for (std::size_t i = 1; i < v.size(); ++i) sum += MathDatas::Atan2(v[i], v[i - 1]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size() - 1));
}
BENCHMARK(BM_FastAtan2);

void BM_LibraryAtan2(benchmark::State& state) {
    const auto v = Angles();
    for (auto _ : state) {
        float sum = 0;
        for (std::size_t i = 1; i < v.size(); ++i) sum += std::atan2(v[i], v[i - 1]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size() - 1));
}
BENCHMARK(BM_LibraryAtan2);

void BM_EaseOut(benchmark::State& state) {
    for (auto _ : state) {
        float sum = 0;
        // The first argument climbs from 0 to 1.023, staying just under the last one, 1.024.
        for (int i = 0; i < 1024; ++i) sum += MathDatas::easeOut(static_cast<float>(i) * 0.001f, 0, 1, 2, 1.024f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_EaseOut);

void BM_IntToString(benchmark::State& state) {
    int v = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Brindle::Util::IntToString(v));
        // Varies the number and its digit count: 1, 8, 57, 400, 2801 and so on. v stays within 1
        // to 1000003, so v * 7 cannot overflow an int. BM_StdToString walks the same sequence,
        // which keeps the two comparable.
        v = v * 7 % 1000003 + 1;
    }
}
BENCHMARK(BM_IntToString);

void BM_StdToString(benchmark::State& state) {
    int v = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::to_string(v));
        v = v * 7 % 1000003 + 1;
    }
}
BENCHMARK(BM_StdToString);

} // namespace
