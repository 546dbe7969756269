#include "core/bore_depth.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <string_view>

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
        // Makes the compiler assume the value may have changed, so the formula cannot be folded
        // into a constant.
        benchmark::DoNotOptimize(room);
        benchmark::DoNotOptimize(nozzle);
        benchmark::DoNotOptimize(mould);
        const double rise = nozzle - room;
        const double mouldRise = mould - room;
        // Here rise is 230, so hot is 30 * 1.002645 + 30 * 1.004025 = 60.2001; divided by 1.00046
        // that gives about 60.172421.
        const double hot = body * (1 + 1.15e-5 * rise) + tip * (1 + 1.75e-5 * rise);
        const double factor = 1 + 1.15e-5 * mouldRise;
        double depth = hot / factor;
        benchmark::DoNotOptimize(depth);
    }
}
BENCHMARK(BareArithmetic);

// The same work done with the standard library's plain parts: three
// std::from_chars, the formula, a naive rounding. No refusal, no locale, no
// exact rounding: what the whole calculation is held against.
void StandardParts(benchmark::State& state) {
    const auto read = [](std::string_view text) {
        // from_chars leaves value untouched when nothing matches, hence the starting 0.
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    for (auto _ : state) {
        std::string_view roomText = "20", nozzleText = "250", mouldText = "60";
        benchmark::DoNotOptimize(roomText);
        benchmark::DoNotOptimize(nozzleText);
        benchmark::DoNotOptimize(mouldText);
        const double room = read(roomText), nozzle = read(nozzleText), mould = read(mouldText);
        const double rise = nozzle - room;
        const double hot = 30 * (1 + 1.15e-5 * rise) + 30 * (1 + 1.75e-5 * rise);
        const double depth = hot / (1 + 1.15e-5 * (mould - room));
        // Unlike RoundToSixDecimals, this rounds the scaled product as well, and sends ties away
        // from zero.
        double rounded = std::round(depth * 1e6) / 1e6;
        benchmark::DoNotOptimize(rounded);
    }
}
BENCHMARK(StandardParts);

// The value stays within the range handled without text: 60172420.686 lies above the half, giving
// 60.172421.
void Rounding(benchmark::State& state) {
    double value = 60.17242068648422;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(core::RoundToSixDecimals(value));
    }
}
BENCHMARK(Rounding);

// Takes the same value as Rounding, so the two times differ only by method.
void RoundingByText(benchmark::State& state) {
    double value = 60.17242068648422;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(core::RoundToSixDecimalsByText(value));
    }
}
BENCHMARK(RoundingByText);

// Reads one text per pass, where StandardParts reads three.
void Parsing(benchmark::State& state) {
    for (auto _ : state) {
        auto value = core::ParseTemperature("250", ".");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(Parsing);

} // namespace
