#include "core/bore_depth.h"

#include "core/nozzle_catalogue.h"
#include "core/number_reading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

// The calculation itself: the temperatures read, the expansion of the
// nozzle and of the mould steel, and what keeps a depth from being one.
namespace core {
namespace {

constexpr double bodyAndSteelCoefficient = 1.15e-5; // per degree Celsius
constexpr double tipCoefficient = 1.75e-5;          // per degree Celsius

struct FieldTexts {
    std::string_view missing;
    std::string_view notANumber;        // followed by an example in the user's decimal mark
    std::string_view belowAbsoluteZero; // followed by the limit in the user's decimal mark
};

// The mould's missing-text message speaks of TOOLING while the screen's label
// says MOLD; the newer messages follow the label.
constexpr FieldTexts roomTexts{"Sorry! Please input the ROOM TEP first.",
                               "Sorry! Please input the ROOM TEP as a number, such as ",
                               "Sorry! The ROOM TEP cannot be below "};
constexpr FieldTexts nozzleTexts{"Sorry! Please input the NOZZLE TEP first.",
                                 "Sorry! Please input the NOZZLE TEP as a number, such as ",
                                 "Sorry! The NOZZLE TEP cannot be below "};
constexpr FieldTexts mouldTexts{"Sorry! Please input the TOOLING TEP first.",
                                "Sorry! Please input the MOLD TEP as a number, such as ",
                                "Sorry! The MOLD TEP cannot be below "};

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

} // namespace

using detail::NumberReader;

BoreDepth CalculateBoreDepth(std::string_view roomText, std::string_view nozzleText,
                             std::string_view mouldText, double bodyLength, double tipLength,
                             std::string_view seriesTag, std::string_view tipGroup,
                             std::string_view decimalSeparator) {
    return CalculateBoreDepth(roomText, nozzleText, mouldText, bodyLength, tipLength, seriesTag,
                              tipGroup, NumberSymbols{decimalSeparator});
}

BoreDepth CalculateBoreDepth(std::string_view roomText, std::string_view nozzleText,
                             std::string_view mouldText, double bodyLength, double tipLength,
                             std::string_view seriesTag, std::string_view tipGroup,
                             const NumberSymbols& symbols) {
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

    NumberReader reader(symbols);
    std::array<double, 3> values{};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Input& input = inputs[i];
        if (!reader.read(input.text, values[i]))
            return NotANumber{input.field,
                              reader.notANumberMessage(textsOf(input.field).notANumber)};
        if (values[i] < absoluteZeroCelsius)
            return BelowAbsoluteZero{input.field, reader.belowAbsoluteZeroMessage(
                                                      textsOf(input.field).belowAbsoluteZero)};
    }
    const auto [room, nozzle, mould] = values;

    // The grouping of every operation below is part of the result: regrouping
    // changes the last bits and, now and then, the sixth decimal.
    const double rise = nozzle - room;
    const double mouldRise = mould - room;
    const double hotLength =
        bodyLength * (1 + bodyAndSteelCoefficient * rise) + tipLength * (1 + tipCoefficient * rise);
    const double mouldFactor = 1 + bodyAndSteelCoefficient * mouldRise;

    // An unknown series, or a tip group its series does not have, gives 0 mm.
    double depth = 0;
    bool computed = false;
    const Series* series = NozzleCatalogue::findSeries(seriesTag);
    if (series && series->hasTipGroups()) {
        const auto allowance =
            std::ranges::find(series->allowances, tipGroup, &Allowance::tipGroup);
        if (allowance != series->allowances.end()) {
            depth = (hotLength + series->addition) / mouldFactor + allowance->mm;
            computed = true;
        }
    } else if (series) {
        depth = hotLength / mouldFactor;
        computed = true;
    }

    // An infinite temperature (a number too long for a double) could still
    // divide down to a finite depth of 0 mm.
    const bool finite = std::ranges::all_of(values, [](double v) { return std::isfinite(v); }) &&
                        std::isfinite(hotLength) && std::isfinite(mouldFactor) &&
                        std::isfinite(depth);
    if (!finite || !(mouldFactor > 0)) {
        const auto overflowed =
            std::ranges::find_if(values, [](double v) { return !std::isfinite(v); });
        if (overflowed == values.end())
            return NoValidDepth{noValidDepthMessage, std::nullopt};
        return NoValidDepth{noValidDepthMessage,
                            inputs[static_cast<std::size_t>(overflowed - values.begin())].field};
    }
    const double shown = RoundToSixDecimals(depth);
    // No bore can be machined to no depth or less: temperatures so far from
    // each other that the expansion swallows the nozzle. The box to mend is
    // the temperature farthest from zero, the first of equals.
    if (computed && !(shown > 0)) {
        const auto farthest = std::ranges::max_element(
            values, [](double a, double b) { return std::fabs(a) < std::fabs(b); });
        return NoValidDepth{noValidDepthMessage,
                            inputs[static_cast<std::size_t>(farthest - values.begin())].field};
    }
    return shown;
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

std::optional<TemperatureField> fieldOf(const BoreDepth& result) {
    return std::visit(
        [](const auto& outcome) -> std::optional<TemperatureField> {
            if constexpr (requires { outcome.field; })
                return outcome.field;
            else
                return std::nullopt;
        },
        result);
}

} // namespace core
