#include "core/bore_depth.h"
#include "core/number_reading.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

// The depth as six decimals: rounded exactly, and written out.
namespace core {

using detail::usableSeparator;

double RoundToSixDecimalsByText(double value) {
    if (!std::isfinite(value))
        return value;
    // to_chars works on the exact binary value and rounds once, to even on a
    // tie; scaling by 1e6 first would round twice.
    std::array<char, 400> text{};
    const auto printed =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 6);
    double rounded = 0;
    std::from_chars(text.data(), printed.ptr, rounded);
    return rounded == 0 ? 0.0 : rounded; // no "-0" for a depth that rounds to nothing
}

double RoundToSixDecimals(double value) {
    // Ties to even is symmetric, so the magnitude is rounded. Its product with
    // 1e6 is exactly product + error; below 2^52 the product's fraction is a
    // multiple of its ulp and so at least twice the error unless it is zero:
    // the product alone decides which integer is nearest, the error only a
    // tie. Beyond that range, and for tiny values whose error would
    // underflow, the decimal text decides.
    constexpr double scale = 1e6;
    constexpr double largest = 4.5e15 / scale; // just below 2^52 / 1e6
    constexpr double smallest = 1e-290;
    const double magnitude = std::fabs(value);
    if (!(magnitude < largest) || (magnitude < smallest && value != 0))
        return RoundToSixDecimalsByText(value);
    const double product = magnitude * scale;
    // The error term as std::fma(magnitude, scale, -product) gives it, by
    // Dekker's split: 1e6 has 14 significant bits, so only the magnitude
    // needs splitting, and no multiply-add instruction is needed.
    constexpr double splitter = 134217729.0; // 2^27 + 1
    const double spread = splitter * magnitude;
    const double high = spread - (spread - magnitude);
    const double low = magnitude - high;
    const double error = (high * scale - product) + low * scale;
    // product is below 2^52 and not negative: truncation is its floor.
    const auto below = static_cast<std::int64_t>(product);
    const double aboveHalf = (product - static_cast<double>(below)) - 0.5; // exact
    const bool up =
        aboveHalf > 0 || (aboveHalf == 0 && (error > 0 || (error == 0 && below % 2 != 0)));
    const std::int64_t nearest = up ? below + 1 : below;
    if (nearest == 0)
        return 0.0; // no "-0" for a depth that rounds to nothing
    // Both operands are exact, so one division gives the double nearest the
    // six-decimal result, as reading its text back would.
    return std::copysign(static_cast<double>(nearest) / scale, value);
}

std::string FormatDepth(double depth, std::string_view decimalSeparator) {
    std::array<char, 400> text{};
    char* const first = text.data();
    char* last = nullptr;
    if (depth != 0 && std::isfinite(depth) && std::fabs(depth) < 1e-4) {
        // General notation would switch to an exponent here; a depth has six
        // decimals at most, so fixed notation shows it in full.
        last = std::to_chars(first, first + text.size(), depth, std::chars_format::fixed, 6).ptr;
        while (last[-1] == '0')
            --last;
        if (last[-1] == '.')
            --last;
    } else {
        last = std::to_chars(first, first + text.size(), depth, std::chars_format::general, 15).ptr;
    }
    std::string shown(first, last);
    if (shown == "-0" || depth == 0)
        return "0";
    if (const auto point = shown.find('.'); point != std::string::npos)
        shown.replace(point, 1, usableSeparator(decimalSeparator));
    return shown;
}

} // namespace core
