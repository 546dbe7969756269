#include "core/bore_depth.h"

#include "core/nozzle_catalogue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

namespace core {
namespace {

constexpr double bodyAndSteelCoefficient = 1.15e-5; // per degree Celsius
constexpr double tipCoefficient = 1.75e-5;          // per degree Celsius

struct FieldTexts {
    std::string_view missing;
    std::string_view notANumber; // followed by an example in the user's decimal mark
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

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Every power of ten that a double holds exactly.
constexpr std::array<double, 23> exactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

std::string_view usableSeparator(std::string_view separator) {
    const bool clashes = std::ranges::any_of(
        separator, [](char c) { return isDigit(c) || isBlank(c) || c == '+' || c == '-'; });
    return separator.empty() || clashes ? std::string_view(".") : separator;
}

// The numbers below are read into an out parameter: an optional<double>
// returned through memory and tested at once costs more than the parsing.

// The common case, typed digits with at most one single-byte separator and
// a leading minus. False, so that parseAnyNumber decides, for anything else
// (blanks, a plus, a longer separator, more than 15 digits).
inline bool parsePlainNumber(std::string_view text, char separator, double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    p += negative;
    std::uint64_t significand = 0;
    unsigned digits = 0;
    unsigned decimals = 0;
    bool inFraction = false;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit < 10) {
            significand = significand * 10 + digit;
            ++digits;
            decimals += inFraction;
        } else if (*p == separator && !inFraction) {
            inFraction = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > 15)
        return false;
    // An integer below 10^15 over a power of ten up to 10^15: both exact
    // doubles, so one division rounds the quotient correctly.
    value = static_cast<double>(significand);
    if (decimals != 0)
        value /= exactPowersOfTen[decimals];
    if (negative)
        value = -value;
    return true;
}

// The symbols a number may be written with, checked once per calculation.
struct Symbols {
    std::string_view separator; // usable: see usableSeparator
    std::string_view minus;     // the locale's own minus, without marks; may be empty
    char32_t zero;              // the locale's own zero digit; '0' if it has none
};

// The code point at the start of text and the bytes it takes; 0 bytes where
// text starts with no well-formed UTF-8 sequence (overlong forms included).
std::pair<char32_t, std::size_t> codePointAt(std::string_view text) {
    if (text.empty())
        return {0, 0};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    const std::size_t length = first < 0x80         ? 1
                               : first >> 5 == 0x6  ? 2
                               : first >> 4 == 0xE  ? 3
                               : first >> 3 == 0x1E ? 4
                                                    : 0;
    if (length == 0 || length > text.size())
        return {0, 0};
    char32_t point = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(i) >> 6 != 0x2)
            return {0, 0};
        point = point << 6 | (byte(i) & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return {0, 0};
    return {point, length};
}

// U+2212 MINUS SIGN.
constexpr std::string_view mathematicalMinus = "\u2212";

// A spreadsheet cell copies with a line end after it.
std::string_view withoutTrailingLineEnd(std::string_view text) {
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with('\n') || text.ends_with('\r'))
        text.remove_suffix(1);
    return text;
}

// Right-to-left keyboards put these around what they type.
bool isDirectionMark(char32_t point) {
    return point == 0x200E || point == 0x200F || point == 0x061C;
}

// The bytes of blanks and direction marks at the start of text.
std::size_t blanksAt(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (isBlank(text[pos])) {
            ++pos;
            continue;
        }
        const auto [point, length] = codePointAt(text.substr(pos));
        if (length == 0 || !isDirectionMark(point))
            break;
        pos += length;
    }
    return pos;
}

// Anything a keyboard may type: blanks and direction marks around an
// optional sign (ASCII or the locale's minus) and digits (ASCII or the
// locale's) with at most one separator; nothing else.
bool parseAnyNumber(std::string_view text, const Symbols& symbols, double& value) {
    std::size_t pos = blanksAt(text);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    } else if (!symbols.minus.empty() && text.substr(pos).starts_with(symbols.minus)) {
        negative = true;
        pos += symbols.minus.size();
    } else if (text.substr(pos).starts_with(mathematicalMinus)) {
        // What documents and spreadsheets write, whatever the locale's own.
        negative = true;
        pos += mathematicalMinus.size();
    }

    // Rewritten as ASCII digits around a "." while its form is checked.
    std::string number;
    bool seenSeparator = false;
    bool seenDigit = false;
    bool nonZeroWholePart = false;
    while (pos < text.size()) {
        int digit = -1;
        std::size_t length = 1;
        if (isDigit(text[pos])) {
            digit = text[pos] - '0';
        } else if (symbols.zero != U'0') {
            const auto [point, bytes] = codePointAt(text.substr(pos));
            if (bytes != 0 && point >= symbols.zero && point <= symbols.zero + 9) {
                digit = static_cast<int>(point - symbols.zero);
                length = bytes;
            }
        }
        if (digit >= 0) {
            number += static_cast<char>('0' + digit);
            seenDigit = true;
            nonZeroWholePart = nonZeroWholePart || (!seenSeparator && digit != 0);
            pos += length;
        } else if (!seenSeparator && text.substr(pos).starts_with(symbols.separator)) {
            number += '.';
            seenSeparator = true;
            pos += symbols.separator.size();
        } else {
            break;
        }
    }
    pos += blanksAt(text.substr(pos));
    if (!seenDigit || pos != text.size())
        return false;

    value = 0;
    const auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                               std::chars_format::fixed);
    if (error == std::errc::result_out_of_range)
        value = nonZeroWholePart ? HUGE_VAL : 0.0;
    else if (error != std::errc() || last != number.data() + number.size())
        return false;
    if (negative)
        value = -value;
    return true;
}

// The locale's minus without its direction marks, if it is one a number can
// be read with: not empty, and no digit, blank, plus or separator in it.
std::string usableMinus(std::string_view minus, std::string_view separator) {
    if (minus.empty() || minus == "-")
        return {}; // the ASCII minus is read anyway
    std::string bare;
    for (std::size_t pos = 0; pos < minus.size();) {
        const auto [point, length] = codePointAt(minus.substr(pos));
        if (length == 0)
            return {};
        if (!isDirectionMark(point))
            bare.append(minus.substr(pos, length));
        pos += length;
    }
    const bool clashes =
        std::ranges::any_of(bare, [](char c) { return isDigit(c) || isBlank(c) || c == '+'; });
    if (clashes || bare == "-" || bare.find(separator) != std::string::npos)
        return {};
    return bare;
}

// A zero beyond ASCII whose nine successors are code points too.
char32_t usableZero(char32_t zero) {
    const bool surrogates = zero + 9 >= 0xD800 && zero <= 0xDFFF;
    return zero > 0x7F && zero <= 0x10FFFF - 9 && !surrogates ? zero : U'0';
}

// Reads the temperatures of one calculation. The locale's minus and digits
// are worked out only for a text that is not plain ASCII.
class NumberReader {
public:
    explicit NumberReader(const NumberSymbols& symbols)
        : m_symbols(symbols)
        , m_separator(usableSeparator(symbols.decimalSeparator)) {}
    NumberReader(const NumberReader&) = delete;
    NumberReader& operator=(const NumberReader&) = delete;

    bool read(std::string_view text, double& value) {
        text = withoutTrailingLineEnd(text);
        if (m_separator.size() == 1 && parsePlainNumber(text, m_separator.front(), value))
            return true;
        if (!m_all) {
            m_minus = usableMinus(m_symbols.minusSign, m_separator);
            m_all = Symbols{m_separator, m_minus, usableZero(m_symbols.zeroDigit)};
        }
        return parseAnyNumber(text, *m_all, value);
    }

    // The message for a text that is no number shows how to write one.
    std::string notANumberMessage(std::string_view start) const {
        return withNumber(start, "20", "5.");
    }

    std::string belowAbsoluteZeroMessage(std::string_view start) const {
        return withNumber(start, "-273", "15 ℃.");
    }

private:
    // A message with a number in it, written in the user's decimal mark.
    std::string withNumber(std::string_view start, std::string_view whole,
                           std::string_view rest) const {
        std::string message(start);
        message += whole;
        message += m_separator;
        message += rest;
        return message;
    }

    const NumberSymbols& m_symbols;
    std::string_view m_separator;
    std::string m_minus;
    std::optional<Symbols> m_all;
};

} // namespace

std::optional<double> ParseTemperature(std::string_view text, const NumberSymbols& symbols) {
    NumberReader reader(symbols);
    double value = 0;
    if (!reader.read(text, value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseTemperature(std::string_view text, std::string_view decimalSeparator) {
    return ParseTemperature(text, NumberSymbols{decimalSeparator});
}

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
            return BelowAbsoluteZero{
                input.field, reader.belowAbsoluteZeroMessage(textsOf(input.field).belowAbsoluteZero)};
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
        const auto overflowed = std::ranges::find_if(values, [](double v) { return !std::isfinite(v); });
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
