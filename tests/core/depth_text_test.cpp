#include "core/bore_depth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

struct RoundCase {
    const char* name;
    double value;
    double expected;
};

class RoundToSixDecimals : public testing::TestWithParam<RoundCase> {};

// The fast rounding and the one by decimal text, which it must equal bit for bit.
TEST_P(RoundToSixDecimals, RoundsTheExactValueOnce) {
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
            const double tie = base + (k + 0.5) / 128 / 1e6 * 128;
            for (double value : {std::nextafter(tie, -1e300), tie, std::nextafter(tie, 1e300)}) {
                ASSERT_EQ(core::RoundToSixDecimals(value), core::RoundToSixDecimalsByText(value))
                    << std::hexfloat << value;
            }
        }
    }
}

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
    EXPECT_EQ(core::FormatDepth(60.172421, "\u066B"), "60\u066B172421");
}

TEST(FormatDepth, UnusableSeparatorFallsBackLikeTheCalculation) {
    EXPECT_EQ(core::FormatDepth(60.172421, "1"), "60.172421");
    EXPECT_EQ(core::FormatDepth(60.172421, ""), "60.172421");
}

struct ParseCase {
    const char* name;
    std::string text;
    const char* separator;
    std::optional<double> expected;
};

class ParseTemperature : public testing::TestWithParam<ParseCase> {};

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
        ParseCase{"EmbeddedNul", std::string("20\0", 3), ".", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
