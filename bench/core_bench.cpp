/*
 * Times the depth calculation as a whole, then its arithmetic, rounding and parsing apart, so
 * their shares can be compared. The cases build on one example: 20, 250 and 60 degrees with two
 * lengths of 30.
 */
#include "core/bore_depth.h"

#include <benchmark/benchmark.h>

namespace {

void WholeCalculation(benchmark::State& state) {
    for (auto _ : state) {
        auto result = core::CalculateBoreDepth("20", "250", "60", 30, 30, "Q8VZ", "", ".");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(WholeCalculation);

// The floor: the expansion arithmetic alone, on doubles that are already there.
void BareArithmetic(benchmark::State& state) {
    double room = 20, nozzle = 250, mould = 60, body = 30, tip = 30;
    for (auto _ : state) {
        // Marking the inputs as changed on each pass keeps the compiler from folding the formula
        // into a constant.
        benchmark::DoNotOptimize(room);
        benchmark::DoNotOptimize(nozzle);
        benchmark::DoNotOptimize(mould);
        const double rise = nozzle - room;
        const double mouldRise = mould - room;
        const double hot = body * (1 + 1.15e-5 * rise) + tip * (1 + 1.75e-5 * rise);
        const double factor = 1 + 1.15e-5 * mouldRise;
        double depth = hot / factor;
        benchmark::DoNotOptimize(depth);
    }
}
BENCHMARK(BareArithmetic);

void Rounding(benchmark::State& state) {
    // The unrounded depth of the example, 60.2001 / 1.00046; RoundingByText takes the same value,
    // so the two times compare directly.
    double value = 60.17242068648422;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(core::RoundToSixDecimals(value));
    }
}
BENCHMARK(Rounding);

void RoundingByText(benchmark::State& state) {
    double value = 60.17242068648422;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(core::RoundToSixDecimalsByText(value));
    }
}
BENCHMARK(RoundingByText);

void Parsing(benchmark::State& state) {
    for (auto _ : state) {
        // Plain digits with a one-byte separator are settled by parsePlainNumber, so the slower
        // parseAnyNumber is not timed.
        auto value = core::ParseTemperature("250", ".");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(Parsing);

} // namespace
