#include "core/number_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace core {
namespace detail {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string_view usableSeparator(std::string_view separator) {
    const bool clashes = std::ranges::any_of(
        separator, [](char c) { return isDigit(c) || isBlank(c) || c == '+' || c == '-'; });
    return separator.empty() || clashes ? std::string_view(".") : separator;
}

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

} // namespace detail

using detail::NumberReader;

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

} // namespace core
