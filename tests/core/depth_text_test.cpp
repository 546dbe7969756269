/*
 * Checks how temperatures are read and how depths are rounded and written, which is the text and
 * number side of the bore depth calculation. Tables of named cases feed TEST_P bodies that call
 * one core function each and compare without tolerance. Plain TESTs cover what such a table shows
 * badly, such as the sign of zero, NaN and a sweep over thousands of values. The locale cases
 * share constant sets of number symbols, and one test takes typed text through the whole
 * calculation and back to shown text.
 */
#include "core/bore_depth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// The name becomes the last part of the gtest name, so it must be unique in the table and hold
// only letters, digits and underscores. As an example of the values, 1.0 / 128 is exactly
// 0.0078125 and goes down to the even 0.007812, while 3.0 / 128 is 0.0234375 and goes up to the
// even 0.023438.
struct RoundCase {
    const char* name;
    double value;
    double expected;
};

class RoundToSixDecimals : public testing::TestWithParam<RoundCase> {};

// The fast rounding and the one by decimal text, which it must equal bit for bit.
TEST_P(RoundToSixDecimals, RoundsTheExactValueOnce) {
    // A result one double away already fails here. But == treats -0.0 and 0.0 as equal, which is
    // why the sign of zero has a test of its own.
    EXPECT_EQ(core::RoundToSixDecimals(GetParam().value), GetParam().expected);
    EXPECT_EQ(core::RoundToSixDecimalsByText(GetParam().value), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ties, RoundToSixDecimals,
    testing::Values(
        RoundCase{"BinaryTieDownToEven", 1.0 / 128, 0.007812},
        RoundCase{"BinaryTieUpToEven", 3.0 / 128, 0.023438},
        RoundCase{"NegativeTieToEven", -1.0 / 128, -0.007812},
        RoundCase{"WorkedExample", 60.17242068648422, 60.172421},
        RoundCase{"AlreadySixDecimals", 80.228549, 80.228549},
        RoundCase{"WholeNumber", 80, 80},
        RoundCase{"TinyNegativeIsPlainZero", -1e-9, 0.0},
        // Stored just below and just above the tie; scaling by 1e6
        // lands on the tie and rounds the wrong way.
        RoundCase{"JustBelowATieScalingWouldRoundUp", 60.0000035, 60.000003},
        RoundCase{"JustAboveATieScalingWouldRoundDown", 60.0000025, 60.000003},
        RoundCase{"NegativeTieUpToEven", -3.0 / 128, -0.023438},
        RoundCase{"NegativeJustBelowATie", -60.0000035, -60.000003},
        RoundCase{"DoubleJustBelowHalfAMillionth", 5e-7, 0.0},
        RoundCase{"JustBelowATieInTheThousands", 1234.5678905, 1234.56789},
        // Ties up to the range of the product's error term, and beyond it.
        RoundCase{"TieJustInsideTheFastRange", 4499999999.9921875, 4499999999.992188},
        RoundCase{"TieJustOutsideTheFastRange", 4500000000.0078125, 4500000000.007812},
        RoundCase{"NearTwoToTheFiftyTwoMillionths", 4503599627.370495, 4503599627.370495},
        RoundCase{"TieNearTwoToTheFiftyThreeMillionths", 9007199254.7421875, 9007199254.742188},
        RoundCase{"NegativeTieNearTwoToTheFiftyThreeMillionths", -9007199254.7421875, -9007199254.742188},
        RoundCase{"JustBelowTwoToTheFiftyThreeMillionths", 9007199254.740991, 9007199254.740992},
        RoundCase{"LargeValueBetweenTheRanges", 6000000000.1234567, 6000000000.123457}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(RoundToSixDecimals, NegativeZeroBecomesZero) {
    // signbit is needed because -0.0 == 0.0 holds. -1e-9 reaches zero from below and would keep
    // its minus if nothing removed it; -0.0 comes in with the sign already set.
    EXPECT_FALSE(std::signbit(core::RoundToSixDecimals(-1e-9)));
    EXPECT_FALSE(std::signbit(core::RoundToSixDecimals(-0.0)));
    EXPECT_FALSE(std::signbit(core::RoundToSixDecimalsByText(-1e-9)));
}

TEST(RoundToSixDecimals, LeavesWhatIsNotFiniteAlone) {
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(core::RoundToSixDecimals(infinity), infinity);
    EXPECT_EQ(core::RoundToSixDecimals(-infinity), -infinity);
    EXPECT_TRUE(std::isnan(core::RoundToSixDecimals(std::nan(""))));
}

// Every millionth's tie and its neighbours over a stretch of ordinary depths.
TEST(RoundToSixDecimals, AgreesWithTheDecimalTextOnEveryTieNearby) {
    for (double base : {0.0, 60.0, 123.456, 4096.0}) {
        for (int k = 0; k < 4096; ++k) {
            // Dividing and multiplying by 128 is exact in binary and cancels out, which leaves k +
            // 0.5 millionths above the base. For base 60 and k = 2 the tie is 60.0000025, stored
            // as the nearest double.
            const double tie = base + (k + 0.5) / 128 / 1e6 * 128;
            for (double value : {std::nextafter(tie, -1e300), tie, std::nextafter(tie, 1e300)}) {
                // ASSERT ends the test at the first disagreement instead of reporting thousands,
                // and hexfloat prints the value exactly, so the failing double can be rebuilt from
                // the message.
                ASSERT_EQ(core::RoundToSixDecimals(value), core::RoundToSixDecimalsByText(value))
                    << std::hexfloat << value;
            }
        }
    }
}

// Several of the depths would come out wrong under printf's plain %g: 123456789.123456 has 15
// significant digits where %g keeps six, and 0.00005 would become 5e-05. Whole depths such as 80
// get neither separator nor padding zeros.
struct TextCase {
    const char* name;
    double depth;
    const char* point;
    const char* comma;
};

class FormatDepth : public testing::TestWithParam<TextCase> {};

TEST_P(FormatDepth, InBothSeparators) {
    EXPECT_EQ(core::FormatDepth(GetParam().depth, "."), GetParam().point);
    EXPECT_EQ(core::FormatDepth(GetParam().depth, ","), GetParam().comma);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    GeneralNotation, FormatDepth,
    testing::Values(
        TextCase{"SixDecimals", 60.172421, "60.172421", "60,172421"},
        TextCase{"SixDecimalsFirstSeries", 80.228549, "80.228549", "80,228549"},
        TextCase{"NotPaddedToSixDecimals", 60.2001, "60.2001", "60,2001"},
        TextCase{"WholeNumberHasNoSeparator", 80, "80", "80"},
        TextCase{"Zero", 0, "0", "0"},
        TextCase{"NegativeZero", -0.0, "0", "0"},
        TextCase{"LeadingZeroBelowOne", 0.5, "0.5", "0,5"},
        TextCase{"Negative", -2.25, "-2.25", "-2,25"},
        TextCase{"FifteenSignificantDigits", 123456789.123456, "123456789.123456", "123456789,123456"},
        TextCase{"NoThousandsSeparator", 1234567, "1234567", "1234567"},
        TextCase{"SmallDepthWithoutExponent", 0.00005, "0.00005", "0,00005"},
        TextCase{"SmallestDepth", 0.000001, "0.000001", "0,000001"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(FormatDepth, MultiByteSeparator) {
    // U+066B takes two bytes in UTF-8, so a separator has to be handled as a string, not as one
    // char.
    EXPECT_EQ(core::FormatDepth(60.172421, "\u066B"), "60\u066B172421");
}

// A digit as separator would turn 60.172421 into 601172421 and an empty one would give 60172421,
// both readable as quite different numbers, so a point is written instead.
TEST(FormatDepth, UnusableSeparatorFallsBackLikeTheCalculation) {
    EXPECT_EQ(core::FormatDepth(60.172421, "1"), "60.172421");
    EXPECT_EQ(core::FormatDepth(60.172421, ""), "60.172421");
}

// text is a std::string because the case with an embedded NUL needs its length: a C string would
// end after 20 and pass as a valid number.
struct ParseCase {
    const char* name;
    std::string text;
    const char* separator;
    std::optional<double> expected;
};

class ParseTemperature : public testing::TestWithParam<ParseCase> {};

// Comparing optionals keeps a refused text apart from one that reads as 0. Size is no reason for
// refusal: 400 nines exceed the largest double and read as infinity, and a 1 after 400 decimal
// zeros reads as 0. One line end is accepted after the number, but not before it, inside it or
// twice.
TEST_P(ParseTemperature, AcceptsOnlyPlainNumbers) {
    EXPECT_EQ(core::ParseTemperature(GetParam().text, GetParam().separator), GetParam().expected);
}

const double infinity = std::numeric_limits<double>::infinity();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Notations, ParseTemperature,
    testing::Values(
        ParseCase{"Whole", "250", ".", 250},
        ParseCase{"Fraction", "20.5", ".", 20.5},
        ParseCase{"FractionWithComma", "20,5", ",", 20.5},
        ParseCase{"LeadingSeparator", ".5", ".", 0.5},
        ParseCase{"TrailingSeparator", "5.", ".", 5},
        ParseCase{"Minus", "-10", ".", -10},
        ParseCase{"Plus", "+10", ".", 10},
        ParseCase{"BlanksAround", " \t-1.5\t ", ".", -1.5},
        ParseCase{"ManyLeadingZeros", std::string(500, '0') + "7", ".", 7},
        ParseCase{"TooLargeIsInfinite", std::string(400, '9'), ".", infinity},
        ParseCase{"TooSmallIsZero", "0." + std::string(400, '0') + "1", ".", 0},
        ParseCase{"Empty", "", ".", std::nullopt},
        ParseCase{"BlanksOnly", " ", ".", std::nullopt},
        ParseCase{"BlankAfterSign", "- 5", ".", std::nullopt},
        ParseCase{"OtherDecimalMark", "20,5", ".", std::nullopt},
        ParseCase{"PointUnderComma", "20.5", ",", std::nullopt},
        ParseCase{"Exponent", "1e2", ".", std::nullopt},
        ParseCase{"Currency", "$20", ".", std::nullopt},
        ParseCase{"EmbeddedNul", std::string("20\0", 3), ".", std::nullopt},
        // A cell copied from a spreadsheet ends in a line end.
        ParseCase{"TrailingLineFeed", "20\n", ".", 20},
        ParseCase{"TrailingCarriageReturnLineFeed", "-20,5\r\n", ",", -20.5},
        ParseCase{"TrailingCarriageReturn", "20\r", ".", 20},
        ParseCase{"BlankBeforeTheLineEnd", "20 \n", ".", 20},
        ParseCase{"LineEndInside", "2\n0", ".", std::nullopt},
        ParseCase{"LineEndFirst", "\n20", ".", std::nullopt},
        ParseCase{"TwoLineEnds", "20\n\n", ".", std::nullopt},
        ParseCase{"LineEndOnly", "\n", ".", std::nullopt},
        ParseCase{"MathematicalMinus", "\u221210", ".", -10},
        ParseCase{"MathematicalMinusTwiceRefused", "\u2212\u221210", ".", std::nullopt},
        ParseCase{"MathematicalMinusAfterDigitsRefused", "10\u2212", ".", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace

namespace {

// How four regional settings write numbers, as Qt reports them; passed in, so
// that no locale needs to be generated on the machine.
// clang-format off
const core::NumberSymbols arabicEgypt{"\u066B", "\u061C-", U'\u0660'};
// The minus is two code points, a left-to-right mark and U+2212, and the table expects it to be
// read without the mark too. The last member is the locale's zero; the other digits follow it in
// code point order, so U+06F2 reads as 2.
const core::NumberSymbols persianIran{"\u066B", "\u200E\u2212", U'\u06F0'};
const core::NumberSymbols swedish{",", "\u2212", U'0'};
// The hyphen is the locale's own minus, and U+2212 is accepted besides. A point is no decimal mark
// here, so 1.250 is refused and not read as 1.25 or 1250.
const core::NumberSymbols german{",", "-", U'0'};
// clang-format on

struct LocaleCase {
    const char* name;
    const core::NumberSymbols* symbols;
    std::string text;
    std::optional<double> expected;
};

class LocaleNumbers : public testing::TestWithParam<LocaleCase> {};

// ASCII digits and the locale's own may even be mixed, as in 2 followed by U+0660 for 20, but
// digits of a third script are refused. Direction marks are accepted at the ends, while one
// between two digits makes the text invalid. A second minus is refused, even in another form than
// the first.
TEST_P(LocaleNumbers, ReadsTheLocalesOwnDigitsAndMinus) {
    EXPECT_EQ(core::ParseTemperature(GetParam().text, *GetParam().symbols), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleNumbers,
    testing::Values(
        LocaleCase{"ArabicDigits", &arabicEgypt, "\u0662\u0660", 20},
        LocaleCase{"ArabicDigitsAndSeparator", &arabicEgypt, "\u0662\u0665\u0660\u066B\u0665", 250.5},
        LocaleCase{"ArabicMinusAsQtWritesIt", &arabicEgypt, "\u061C-\u0662\u0660\u066B\u0665", -20.5},
        LocaleCase{"ArabicWithAsciiDigits", &arabicEgypt, "20\u066B5", 20.5},
        LocaleCase{"ArabicMixedDigits", &arabicEgypt, "2\u0660", 20},
        LocaleCase{"ArabicRightToLeftMarkFirst", &arabicEgypt, "\u200F\u0662\u0660", 20},
        LocaleCase{"ArabicLetterMarkAround", &arabicEgypt, "\u061C\u0666\u0660\u061C", 60},
        LocaleCase{"ArabicGroupMarkRefused", &arabicEgypt, "\u0661\u066C\u0662\u0665\u0660", std::nullopt},
        LocaleCase{"ArabicPersianDigitsRefused", &arabicEgypt, "\u06F2\u06F0", std::nullopt},
        LocaleCase{"ArabicPointRefused", &arabicEgypt, "20.5", std::nullopt},
        LocaleCase{"PersianDigits", &persianIran, "\u06F2\u06F0", 20},
        LocaleCase{"PersianMinusAsQtWritesIt", &persianIran, "\u200E\u2212\u06F2\u06F0\u066B\u06F5", -20.5},
        LocaleCase{"PersianMinusWithoutItsMark", &persianIran, "\u2212\u06F2\u06F0", -20},
        LocaleCase{"PersianLeftToRightMarkAfter", &persianIran, "\u06F6\u06F0\u200E", 60},
        LocaleCase{"PersianArabicDigitsRefused", &persianIran, "\u0662\u0660", std::nullopt},
        LocaleCase{"PersianMarkInsideRefused", &persianIran, "\u06F2\u200E\u06F0", std::nullopt},
        LocaleCase{"SwedishMinus", &swedish, "\u221220,5", -20.5},
        LocaleCase{"SwedishAsciiMinus", &swedish, "-20,5", -20.5},
        LocaleCase{"SwedishTwoMinusesRefused", &swedish, "\u2212-20", std::nullopt},
        LocaleCase{"SwedishNoBreakSpaceGroupRefused", &swedish, "1\u00A0250", std::nullopt},
        LocaleCase{"SwedishArabicDigitsRefused", &swedish, "\u0662\u0660", std::nullopt},
        LocaleCase{"GermanComma", &german, "-20,5", -20.5},
        LocaleCase{"GermanMathematicalMinus", &german, "\u221220,5", -20.5},
        LocaleCase{"ArabicMathematicalMinus", &arabicEgypt, "\u2212\u0662\u0660", -20},
        LocaleCase{"ArabicMathematicalAndOwnMinusRefused", &arabicEgypt, "\u2212\u061C-\u0662\u0660", std::nullopt},
        LocaleCase{"GermanGroupRefused", &german, "1.250", std::nullopt},
        LocaleCase{"GermanMarksAreBlanksToo", &german, "\u200F20,5", 20.5}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LocaleNumbers, DepthIsComputedFromTheLocalesDigitsAndShownInAscii) {
    // 20, 250 and 60 in Persian digits; the depth keeps ASCII digits.
    const auto result = core::CalculateBoreDepth("\u06F2\u06F0", "\u06F2\u06F5\u06F0",
                                                 "\u06F6\u06F0", 30, 30, "Q8VZ", "", persianIran);
    ASSERT_TRUE(std::holds_alternative<double>(result));
    // 30 and 30 are body and tip length, as of type Q8VZ106011. The exact comparison works because
    // the calculation returns a depth already rounded to six decimals.
    EXPECT_EQ(std::get<double>(result), 60.172421);
    EXPECT_EQ(core::FormatDepth(std::get<double>(result), persianIran.decimalSeparator),
              "60\u066B172421");
}

TEST(LocaleNumbers, AMinusThatCouldBePartOfANumberIsNotUsed) {
    const core::NumberSymbols digitMinus{".", "1", U'0'};
    // With 1 taken as the minus sign, 120 would read as -20.
    EXPECT_EQ(core::ParseTemperature("120", digitMinus), 120);
    const core::NumberSymbols separatorMinus{",", ",", U'0'};
    // The decimal separator wins over an equal minus: taken as a sign, the comma would give -5
    // instead of 0.5.
    EXPECT_EQ(core::ParseTemperature(",5", separatorMinus), 0.5);
}

} // namespace
