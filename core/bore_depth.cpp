#include "core/bore_depth.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace core {
namespace {

constexpr double bodyAndSteelCoefficient = 1.15e-5; // per degree Celsius
constexpr double tipCoefficient = 1.75e-5;          // per degree Celsius
constexpr double firstSeriesAddition = 0.5;         // mm, before the division

struct Allowance {
    std::string_view tipGroup;
    double mm;
};
// VX1 and VX2 share one allowance; the groups do not step by 0.1.
constexpr std::array<Allowance, 4> firstSeriesAllowances{{
    {"VX1", 0.2},
    {"VX2", 0.2},
    {"VX3", 0.3},
    {"VX4", 0.4},
}};

struct FieldTexts {
    std::string_view missing;
    std::string_view notANumber;
    std::string_view belowAbsoluteZero;
};

// The mould's missing-text message speaks of TOOLING while the screen's label
// says MOLD; the newer messages follow the label.
constexpr FieldTexts roomTexts{"Sorry! Please input the ROOM TEP first.",
                               "Sorry! Please input the ROOM TEP as a number.",
                               "Sorry! The ROOM TEP cannot be below -273.15 ℃."};
constexpr FieldTexts nozzleTexts{"Sorry! Please input the NOZZLE TEP first.",
                                 "Sorry! Please input the NOZZLE TEP as a number.",
                                 "Sorry! The NOZZLE TEP cannot be below -273.15 ℃."};
constexpr FieldTexts mouldTexts{"Sorry! Please input the TOOLING TEP first.",
                                "Sorry! Please input the MOLD TEP as a number.",
                                "Sorry! The MOLD TEP cannot be below -273.15 ℃."};
constexpr std::string_view noValidDepthText = "Sorry! These temperatures give no valid depth.";

constexpr const FieldTexts& textsOf(TemperatureField field) {
    switch (field) {
    case TemperatureField::Room:
        return roomTexts;
    case TemperatureField::Nozzle:
        return nozzleTexts;
    case TemperatureField::Mould:
        break;
    }
    return mouldTexts;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view usableSeparator(std::string_view separator) {
    const bool clashes = std::ranges::any_of(
        separator, [](char c) { return isDigit(c) || isBlank(c) || c == '+' || c == '-'; });
    return separator.empty() || clashes ? std::string_view(".") : separator;
}

} // namespace

std::optional<double> ParseTemperature(std::string_view text, std::string_view decimalSeparator) {
    const std::string_view separator = usableSeparator(decimalSeparator);

    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // Rebuilt in the form from_chars reads, with "." as the decimal point and a
    // digit on both sides of it.
    std::string number = "0";
    bool seenSeparator = false;
    bool seenDigit = false;
    bool nonZeroWholePart = false;
    while (pos < text.size()) {
        const char c = text[pos];
        if (isDigit(c)) {
            number += c;
            seenDigit = true;
            nonZeroWholePart = nonZeroWholePart || (!seenSeparator && c != '0');
            ++pos;
        } else if (!seenSeparator && text.substr(pos).starts_with(separator)) {
            number += '.';
            seenSeparator = true;
            pos += separator.size();
        } else {
            break;
        }
    }
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    if (!seenDigit || pos != text.size())
        return std::nullopt;
    if (seenSeparator)
        number += '0';

    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range)
        value = nonZeroWholePart ? HUGE_VAL : 0.0;
    else if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return negative ? -value : value;
}

double RoundToSixDecimals(double value) {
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

BoreDepth CalculateBoreDepth(std::string_view roomText, std::string_view nozzleText,
                             std::string_view mouldText, double bodyLength, double tipLength,
                             std::string_view seriesTag, std::string_view tipGroup,
                             std::string_view decimalSeparator) {
    struct Input {
        TemperatureField field;
        std::string_view text;
    };
    const std::array<Input, 3> inputs{{{TemperatureField::Room, roomText},
                                       {TemperatureField::Nozzle, nozzleText},
                                       {TemperatureField::Mould, mouldText}}};

    // Every emptiness test comes before any conversion.
    for (const Input& input : inputs) {
        if (input.text.empty())
            return MissingTemperature{input.field, textsOf(input.field).missing};
    }

    std::array<double, 3> values{};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Input& input = inputs[i];
        const auto value = ParseTemperature(input.text, decimalSeparator);
        if (!value)
            return NotANumber{input.field, textsOf(input.field).notANumber};
        if (*value < absoluteZeroCelsius)
            return BelowAbsoluteZero{input.field, textsOf(input.field).belowAbsoluteZero};
        values[i] = *value;
    }
    const auto [room, nozzle, mould] = values;

    // The grouping of every operation below is part of the result: regrouping
    // changes the last bits and, now and then, the sixth decimal.
    const double rise = nozzle - room;
    const double mouldRise = mould - room;
    const double hotLength =
        bodyLength * (1 + bodyAndSteelCoefficient * rise) + tipLength * (1 + tipCoefficient * rise);
    const double mouldFactor = 1 + bodyAndSteelCoefficient * mouldRise;

    double depth = 0;
    if (seriesTag == "Q8VX") {
        const auto allowance =
            std::ranges::find(firstSeriesAllowances, tipGroup, &Allowance::tipGroup);
        if (allowance != firstSeriesAllowances.end())
            depth = (hotLength + firstSeriesAddition) / mouldFactor + allowance->mm;
    }
    if (seriesTag == "Q8VZ")
        depth = hotLength / mouldFactor;

    // An infinite temperature (a number too long for a double) could still
    // divide down to a finite depth of 0 mm.
    const bool finite = std::ranges::all_of(values, [](double v) { return std::isfinite(v); }) &&
                        std::isfinite(hotLength) && std::isfinite(mouldFactor) &&
                        std::isfinite(depth);
    if (!finite || !(mouldFactor > 0))
        return NoValidDepth{noValidDepthText};
    return RoundToSixDecimals(depth);
}

std::optional<std::string_view> messageOf(const BoreDepth& result) {
    return std::visit(
        [](const auto& outcome) -> std::optional<std::string_view> {
            if constexpr (std::is_same_v<std::decay_t<decltype(outcome)>, double>)
                return std::nullopt;
            else
                return outcome.message;
        },
        result);
}

} // namespace core
