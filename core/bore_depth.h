#pragma once

// The bore depth: linear thermal expansion of the nozzle and the mould steel,
// from three temperatures typed by the user. Pure functions; every input that
// yields no usable depth comes back as an outcome that names the problem.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace core {

enum class TemperatureField { Room, Nozzle, Mould };

struct MissingTemperature {
    TemperatureField field;
    std::string_view message;
    bool operator==(const MissingTemperature&) const = default;
};

struct NotANumber {
    TemperatureField field;
    std::string message; // with an example in the user's decimal mark
    bool operator==(const NotANumber&) const = default;
};

struct BelowAbsoluteZero {
    TemperatureField field;
    std::string message; // with the limit in the user's decimal mark
    bool operator==(const BelowAbsoluteZero&) const = default;
};

inline constexpr std::string_view noValidDepthMessage =
    "Sorry! These temperatures give no valid depth.";

// The mould factor is not positive, some value overflowed, or the depth
// rounds to zero or less: field names the first temperature too large for a
// double, where one is, and for a depth of zero or less the temperature
// farthest from zero.
struct NoValidDepth {
    std::string_view message;
    std::optional<TemperatureField> field;
    bool operator==(const NoValidDepth&) const = default;
};

// The depth in mm, rounded to six decimals, or why there is none.
using BoreDepth =
    std::variant<double, MissingTemperature, NotANumber, BelowAbsoluteZero, NoValidDepth>;

inline constexpr double absoluteZeroCelsius = -273.15;

// How the user's regional settings write a number, in UTF-8. A temperature
// may always use the ASCII digits and signs and the minus sign U+2212;
// besides, the locale's own minus and its own ten digits (zeroDigit and the nine code points after
// it). A separator that could be mistaken for part of a number (empty, or holding a digit, a sign
// or a blank) is replaced by "."; a minus that could (empty, or holding a digit, a blank, a plus or
// the separator) is not used.
struct NumberSymbols {
    std::string_view decimalSeparator = ".";
    std::string_view minusSign = "-";
    char32_t zeroDigit = U'0';
};

BoreDepth CalculateBoreDepth(std::string_view roomText, std::string_view nozzleText,
                             std::string_view mouldText, double bodyLength, double tipLength,
                             std::string_view seriesTag, std::string_view tipGroup,
                             const NumberSymbols& symbols);
// With ASCII digits and signs and the given decimal separator.
BoreDepth CalculateBoreDepth(std::string_view roomText, std::string_view nozzleText,
                             std::string_view mouldText, double bodyLength, double tipLength,
                             std::string_view seriesTag, std::string_view tipGroup,
                             std::string_view decimalSeparator = ".");

// The message to show for an outcome; nothing for a depth.
std::optional<std::string_view> messageOf(const BoreDepth& result);
// The temperature an outcome is about; nothing for a depth, nor for a
// NoValidDepth that no one temperature caused.
std::optional<TemperatureField> fieldOf(const BoreDepth& result);

// Accepts optional blanks, an optional sign, digits with at most one decimal
// separator and at least one digit, optional blanks and one line end (LF,
// CR LF or CR); nothing else. Blanks are spaces, tabs and the direction
// marks U+200E, U+200F and U+061C. A
// number too large for a double yields an infinity of its sign, one too
// small a zero.
std::optional<double> ParseTemperature(std::string_view text, const NumberSymbols& symbols);
std::optional<double> ParseTemperature(std::string_view text, std::string_view decimalSeparator);

// Rounds the exact binary value to six decimals, ties to even, and gives the
// double nearest the result. Never "-0".
double RoundToSixDecimals(double value);
// The same by printing the decimal text and reading it back: slower, plainly
// right, and the reference RoundToSixDecimals is checked against.
double RoundToSixDecimalsByText(double value);

// General decimal notation: at most 15 significant digits, no thousands
// separator, no trailing zeros, no separator for a whole number. The
// separator is replaced as in CalculateBoreDepth, so that the text reads back.
std::string FormatDepth(double depth, std::string_view decimalSeparator = ".");

} // namespace core
