#pragma once
// Reading a temperature as a keyboard types it, for the calculation and its
// messages: the common case inline, anything else (blanks, a plus, the
// locale's own minus and digits, UTF-8) in number_reading.cpp.

#include "core/bore_depth.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core::detail {

// Every power of ten that a double holds exactly.
constexpr std::array<double, 23> exactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The separator itself, or "." where it could be taken for part of a number.
std::string_view usableSeparator(std::string_view separator);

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

// A spreadsheet cell copies with a line end after it.
inline std::string_view withoutTrailingLineEnd(std::string_view text) {
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with('\n') || text.ends_with('\r'))
        text.remove_suffix(1);
    return text;
}

// Anything a keyboard may type: blanks and direction marks around an
// optional sign (ASCII or the locale's minus) and digits (ASCII or the
// locale's) with at most one separator; nothing else.
bool parseAnyNumber(std::string_view text, const Symbols& symbols, double& value);

// The locale's minus without its direction marks, if it is one a number can
// be read with: not empty, and no digit, blank, plus or separator in it.
std::string usableMinus(std::string_view minus, std::string_view separator);

// A zero beyond ASCII whose nine successors are code points too.
char32_t usableZero(char32_t zero);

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

} // namespace core::detail
