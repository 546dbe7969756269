#pragma once

// The bore depth computed again, plainly from the formula and the rules of
// the input, without any of the program's own code: the C library reads the
// number and prints the rounding. Slow and obvious, for comparing the
// program's calculation against, outcome for outcome and bit for bit.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>

namespace test::reference {

enum class Kind { Depth, Missing, NotANumber, BelowAbsoluteZero, NoValidDepth };

struct Outcome {
    Kind kind;
    int field = -1; // 0 room, 1 nozzle, 2 mould, where the outcome names one
    double depth = 0;
};

struct Symbols {
    std::string separator = ".";
    std::string minus = "-";
    char32_t zero = U'0';
};

inline std::string utf8(char32_t point) {
    std::string out;
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | point >> 18);
        out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
    return out;
}

inline const std::string directionMarks[] = {"\u200E", "\u200F", "\u061C"};

inline bool hasAnyOf(std::string_view text, std::string_view bytes) {
    return text.find_first_of(bytes) != std::string_view::npos;
}

// The symbols as the calculation may use them: a separator that could be
// read as part of a number becomes ".", such a minus is dropped, marks are
// taken out of the minus, and a zero whose ten digits are not beyond ASCII
// adds no digits.
inline Symbols usable(std::string_view separator, std::string_view minus, char32_t zero) {
    Symbols s;
    s.separator = separator.empty() || hasAnyOf(separator, "0123456789 \t+-")
                      ? std::string(".")
                      : std::string(separator);
    std::string bare(minus);
    for (const std::string& mark : directionMarks) {
        for (auto at = bare.find(mark); at != std::string::npos; at = bare.find(mark))
            bare.erase(at, mark.size());
    }
    // A minus with bytes that are no UTF-8 is not used either.
    for (std::size_t i = 0; i < bare.size();) {
        const auto c = static_cast<unsigned char>(bare[i]);
        const std::size_t n = c < 0x80                ? 1
                              : c >= 0xC0 && c < 0xE0 ? 2
                              : c >= 0xE0 && c < 0xF0 ? 3
                              : c >= 0xF0 && c < 0xF8 ? 4
                                                      : 0;
        bool good = n != 0 && i + n <= bare.size();
        for (std::size_t k = 1; good && k < n; ++k)
            good = (static_cast<unsigned char>(bare[i + k]) & 0xC0) == 0x80;
        if (!good) {
            bare.clear();
            break;
        }
        i += n;
    }
    const bool minusClashes = bare.empty() || bare == "-" || hasAnyOf(bare, "0123456789 \t+") ||
                              bare.find(s.separator) != std::string::npos;
    s.minus = minusClashes ? std::string() : bare;
    bool digitsAreCodePoints = zero > 0x7F && zero <= 0x10FFFF - 9;
    for (char32_t d = zero; digitsAreCodePoints && d <= zero + 9; ++d)
        digitsAreCodePoints = d < 0xD800 || d > 0xDFFF;
    s.zero = digitsAreCodePoints ? zero : U'0';
    return s;
}

inline bool startsWith(std::string_view text, std::size_t at, std::string_view what) {
    return !what.empty() && text.substr(at, what.size()) == what;
}

inline std::size_t skipBlanks(std::string_view text, std::size_t at) {
    for (bool moved = true; moved && at < text.size();) {
        moved = false;
        if (text[at] == ' ' || text[at] == '\t') {
            ++at;
            moved = true;
            continue;
        }
        for (const std::string& mark : directionMarks) {
            if (startsWith(text, at, mark)) {
                at += mark.size();
                moved = true;
                break;
            }
        }
    }
    return at;
}

// Blanks, a sign, digits with at most one separator, blanks, one line end;
// read by strtod in the C locale once rewritten in ASCII.
inline std::optional<double> parse(std::string_view text, const Symbols& s) {
    for (std::string_view end : {"\r\n", "\n", "\r"}) {
        if (text.size() >= end.size() && text.substr(text.size() - end.size()) == end) {
            text = text.substr(0, text.size() - end.size());
            break;
        }
    }
    std::size_t at = skipBlanks(text, 0);
    std::string ascii;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ascii += text[at];
        ++at;
    } else if (startsWith(text, at, s.minus)) {
        ascii += '-';
        at += s.minus.size();
    } else if (startsWith(text, at, "\u2212")) {
        ascii += '-';
        at += 3;
    }
    std::string localDigits[10];
    for (int d = 0; d < 10; ++d)
        localDigits[d] = s.zero == U'0' ? std::string() : utf8(s.zero + d);
    bool digit = false;
    bool separator = false;
    for (bool moved = true; moved && at < text.size();) {
        moved = false;
        if (text[at] >= '0' && text[at] <= '9') {
            ascii += text[at++];
            digit = moved = true;
            continue;
        }
        for (int d = 0; d < 10 && !moved; ++d) {
            if (startsWith(text, at, localDigits[d])) {
                ascii += static_cast<char>('0' + d);
                at += localDigits[d].size();
                digit = moved = true;
            }
        }
        if (!moved && !separator && startsWith(text, at, s.separator)) {
            ascii += '.';
            at += s.separator.size();
            separator = moved = true;
        }
    }
    if (!digit || skipBlanks(text, at) != text.size())
        return std::nullopt;
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(ascii.c_str(), nullptr, c);
}

// The exact binary value to six decimals, ties to even, as printf prints it.
inline double roundToSixDecimals(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.6f", value);
    const double rounded = std::strtod(text, nullptr);
    return rounded == 0 ? 0.0 : rounded;
}

inline Outcome depth(const std::string_view (&texts)[3], double body, double tip,
                     std::string_view tag, std::string_view group, const Symbols& s) {
    for (int field = 0; field < 3; ++field) {
        if (texts[field].empty())
            return {Kind::Missing, field};
    }
    double t[3];
    for (int field = 0; field < 3; ++field) {
        const auto value = parse(texts[field], s);
        if (!value)
            return {Kind::NotANumber, field};
        if (*value < -273.15)
            return {Kind::BelowAbsoluteZero, field};
        t[field] = *value;
    }
    const double room = t[0], nozzle = t[1], mould = t[2];
    const double hot =
        body * (1 + 1.15e-5 * (nozzle - room)) + tip * (1 + 1.75e-5 * (nozzle - room));
    const double factor = 1 + 1.15e-5 * (mould - room);
    double result = 0;
    if (tag == "Q8VX") {
        double allowance = -1;
        if (group == "VX1" || group == "VX2")
            allowance = 0.2;
        else if (group == "VX3")
            allowance = 0.3;
        else if (group == "VX4")
            allowance = 0.4;
        if (allowance >= 0)
            result = (hot + 0.5) / factor + allowance;
    } else if (tag == "Q8VZ") {
        result = hot / factor;
    }
    // No valid depth names the first temperature too large to be a number,
    // where one is: the box the user mends.
    int overflowed = -1;
    for (int field = 2; field >= 0; --field) {
        if (!std::isfinite(t[field]))
            overflowed = field;
    }
    for (double v : {room, nozzle, mould, hot, factor, result}) {
        if (!std::isfinite(v))
            return {Kind::NoValidDepth, overflowed};
    }
    if (!(factor > 0))
        return {Kind::NoValidDepth, overflowed};
    const double shown = roundToSixDecimals(result);
    const bool known = tag == "Q8VZ" || (tag == "Q8VX" && (group == "VX1" || group == "VX2" ||
                                                           group == "VX3" || group == "VX4"));
    // A depth of zero or less names the temperature of the greatest size.
    if (known && shown <= 0) {
        int largest = 0;
        for (int field = 1; field < 3; ++field) {
            if (std::fabs(t[field]) > std::fabs(t[largest]))
                largest = field;
        }
        return {Kind::NoValidDepth, largest};
    }
    return {Kind::Depth, -1, shown};
}

} // namespace test::reference
