#pragma once

// Every kind of text that is no usable temperature, as the core's and the
// screens' tables both take it: each is tried in every box, under a decimal
// point and under a decimal comma.

#include "expected_texts.h"

#include <string>
#include <string_view>
#include <vector>

namespace test {

enum class Refusal { NotANumber, BelowAbsoluteZero, NoValidDepth };

struct BadText {
    const char* name;  // an identifier, also the name of the test rows
    std::string point; // as typed where the decimal mark is "."; UTF-8
    std::string comma; // as typed where it is ","
    Refusal refusal;
};

inline std::vector<BadText> badTexts() {
    using enum Refusal;
    const std::string digits400(400, '9');
    // A number, then blanks and letters: cut short, it could read as 25.
    const std::string longText = "25" + std::string(9998, 'C');
    // clang-format off
    return {
        {"OneBlank",              " ",              " ",              NotANumber},
        {"BlanksOnly",            "   ",            "   ",            NotANumber},
        {"Letters",               "abc",            "abc",            NotANumber},
        {"TrailingUnit",          "250C",           "250C",           NotANumber},
        {"OtherDecimalMark",      "20,5",           "20.5",           NotANumber},
        {"ThousandsSeparator",    "1,250",          "1.250",          NotANumber},
        {"Exponent",              "2e2",            "2e2",            NotANumber},
        {"Infinity",              "inf",            "inf",            NotANumber},
        {"NotANumberWord",        "nan",            "nan",            NotANumber},
        {"Hexadecimal",           "0x14",           "0x14",           NotANumber},
        {"SeparatorAlone",        ".",              ",",              NotANumber},
        {"SignAlone",             "-",              "-",              NotANumber},
        {"TwoSigns",              "+-20",           "+-20",           NotANumber},
        {"SignBehind",            "20-",            "20-",            NotANumber},
        {"BlankInsideNumber",     "2 0",            "2 0",            NotANumber},
        {"TwoSeparators",         "6.0.0",          "6,0,0",          NotANumber},
        {"ArabicDigits",          "\u0662\u0660",   "\u0662\u0660",   NotANumber},
        {"FullWidthDigits",       "\uFF12\uFF10",   "\uFF12\uFF10",   NotANumber},
        {"NoBreakSpace",          "\u00A020",       "\u00A020",       NotANumber},
        {"TenThousandCharacters", longText,         longText,         NotANumber},
        {"BelowAbsoluteZero",     "-273.16",        "-273,16",        BelowAbsoluteZero},
        {"HugeNegative",          "-" + digits400,  "-" + digits400,  BelowAbsoluteZero},
        // Too large for a double: in the mould box an infinite mould factor
        // would divide the hot length down to 0 mm.
        {"FourHundredDigits",     digits400,        digits400,        NoValidDepth},
    };
    // clang-format on
}

// The warning a bad text gives in a box, under the given decimal mark.
inline std::string messageFor(const BadText& bad, text::Field field, std::string_view separator) {
    switch (bad.refusal) {
    case Refusal::BelowAbsoluteZero:
        return text::belowAbsoluteZero(field, separator);
    case Refusal::NoValidDepth:
        return text::noValidDepth;
    case Refusal::NotANumber:
        break;
    }
    return text::notANumber(field, separator);
}

} // namespace test
