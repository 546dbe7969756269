/*
 * Runs core::CalculateBoreDepth from typed texts to its result and checks either the depth or the
 * failure it reports. Tables of cases feed two parameterised tests: one expects a double, the
 * other a failure with its kind, its message and the field to mend. badTextCases builds the
 * longest table from the shared bad texts, and a further test runs through the nozzle catalogue
 * with three equal temperatures. Depths are compared with EXPECT_EQ and no tolerance, so the
 * result has to be the very double that the six-decimal literal stands for; regrouping the
 * arithmetic can be enough to fail a row.
 */
#include "bad_texts.h"
#include "core/bore_depth.h"
#include "core/nozzle_catalogue.h"
#include "every_type.h"
#include "expected_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::BoreDepth;
using core::TemperatureField;

// One row for a calculation that must give a depth. Rows are filled by position, so a new member
// belongs at the end or every row has to change.
struct DepthCase {
    // Becomes the suffix of the test's name, so it must be letters, digits or underscores and
    // unique within one instantiation. FirstSeriesVX2 can appear twice because its two tables have
    // different prefixes.
    const char* name;
    // Texts as typed, not numbers: blanks, signs and decimal marks in them are part of what is
    // tested.
    std::string room, nozzle, mould;
    double body, tip;
    std::string series, group;
    std::string separator;
    // Already rounded to six decimals. For SecondSeries the hot length is 30 * 1.002645 + 30 *
    // 1.004025 = 60.2001, the mould factor is 1 + 1.15e-5 * 40 = 1.00046, and their quotient
    // rounds to 60.172421.
    double expected;
};

// Holds no set-up of its own; it ties the tables to the test body, so a new table needs only
// another instantiation with its own prefix.
class DepthFromTemperatures : public testing::TestWithParam<DepthCase> {};

TEST_P(DepthFromTemperatures, IsTheRoundedExpansion) {
    const DepthCase& c = GetParam();
    // The three temperatures, the two lengths and the texts at the end are each neighbours of one
    // type, so a swapped pair would still compile and show only as a wrong depth.
    const BoreDepth result = core::CalculateBoreDepth(c.room, c.nozzle, c.mould, c.body, c.tip,
                                                      c.series, c.group, c.separator);
    // The message is dereferenced only when the assertion fails, which is when the result holds a
    // problem to describe. The assertion also has to come first, since std::get below throws if
    // there is no depth.
    ASSERT_TRUE(std::holds_alternative<double>(result)) << *core::messageOf(result);
    EXPECT_EQ(std::get<double>(result), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, DepthFromTemperatures,
    testing::Values(
        DepthCase{"SecondSeries", "20", "250", "60", 30, 30, "Q8VZ", "", ".", 60.172421},
        DepthCase{"FirstSeriesVX1", "20", "250", "60", 10, 29.3, "Q8VX", "VX1", ".", 40.126017},
        DepthCase{"FirstSeriesVX2", "20", "250", "60", 39, 40.3, "Q8VX", "VX2", ".", 80.228549},
        DepthCase{"FirstSeriesVX3", "20", "250", "60", 51, 48.2, "Q8VX", "VX3", ".", 100.282908},
        DepthCase{"FirstSeriesVX4", "20", "250", "60", 108, 51.1, "Q8VX", "VX4", ".", 160.417729}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DepthFromTemperatures,
    testing::Values(
        DepthCase{"RoomBelowZero", "-10", "200", "40", 10, 30, "Q8VZ", "", ".", 40.111336},
        DepthCase{"OtherTemperatures", "25", "230", "80", 31, 49, "Q8VZ", "", ".", 80.198145},
        DepthCase{"ZeroIsATemperature", "0", "230", "40", 30, 30, "Q8VZ", "", ".", 60.172421},
        DepthCase{"EqualTemperaturesSecondSeries", "35", "35", "35", 30, 30, "Q8VZ", "", ".", 60},
        DepthCase{"EqualTemperaturesFirstSeries", "-5", "-5", "-5", 39, 40.3, "Q8VX", "VX2", ".", 80},
        DepthCase{"MouldAtRoomTemperature", "20", "250", "20", 30, 30, "Q8VZ", "", ".", 60.2001},
        DepthCase{"NozzleAtRoomMouldHotter", "20", "20", "60", 30, 30, "Q8VZ", "", ".", 59.972413},
        DepthCase{"SecondSeriesIgnoresLeftoverGroup", "20", "250", "60", 30, 30, "Q8VZ", "VX4", ".", 60.172421},
        DepthCase{"BlanksAroundNumbers", " 20", "250 ", "\t60 ", 30, 30, "Q8VZ", "", ".", 60.172421},
        DepthCase{"SignsAndFractions", "+20.0", "250.", "060.000", 30, 30, "Q8VZ", "", ".", 60.172421},
        DepthCase{"AbsoluteZeroItselfIsAllowed", "-273.15", "-273.15", "-273.15", 30, 30, "Q8VZ", "", ".", 60},
        DepthCase{"DecimalComma", "20,0", "250", "60,00", 30, 30, "Q8VZ", "", ",", 60.172421},
        DepthCase{"MultiByteSeparator", "20\u066B0", "250", "60", 30, 30, "Q8VZ", "", "\u066B", 60.172421},
        DepthCase{"UnusableSeparatorFallsBackToPoint", "20.0", "250", "60", 30, 30, "Q8VZ", "", "1", 60.172421}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Depths a hair from a six-decimal tie, where the same formula grouped
// otherwise (hot / factor + addition / factor, hot * (1 / factor), the
// lengths' expansions summed first) rounds to the next micrometre. Found by
// walking the reference computation's nozzle temperatures near such ties.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    NearATie, DepthFromTemperatures,
    testing::Values(
        DepthCase{"FirstSeriesVX2", "20", "200.00442991114824", "60", 39, 40.3, "Q8VX", "VX2", ".", 80.170894},
        DepthCase{"FirstSeriesVX2Lower", "20", "150.00961188298979", "60", 39, 40.3, "Q8VX", "VX2", ".", 80.113239},
        DepthCase{"FirstSeriesVX3", "20", "150.00551852447038", "60", 51, 48.2, "Q8VX", "VX3", ".", 100.139982},
        DepthCase{"FirstSeriesVX4", "20", "150.00090535750118", "60", 108, 51.1, "Q8VX", "VX4", ".", 160.204204},
        DepthCase{"SecondSeriesDividedOnce", "20", "150.00783339079649", "60", 30, 30, "Q8VZ", "", ".", 60.085467},
        DepthCase{"SecondSeriesEachLengthExpanded", "20", "150.00093366665433", "60", 30, 30, "Q8VZ", "", ".", 60.085462}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A tag or group that matches no formula is no failure: the depth is 0.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    NoFormula, DepthFromTemperatures,
    testing::Values(
        DepthCase{"FirstSeriesEmptyGroup", "20", "250", "60", 30, 30, "Q8VX", "", ".", 0},
        DepthCase{"FirstSeriesLowerCaseGroup", "20", "250", "60", 30, 30, "Q8VX", "vx1", ".", 0},
        DepthCase{"FirstSeriesGroupLeadingBlank", "20", "250", "60", 30, 30, "Q8VX", " VX1", ".", 0},
        DepthCase{"FirstSeriesGroupTrailingBlank", "20", "250", "60", 30, 30, "Q8VX", "VX4 ", ".", 0},
        DepthCase{"FirstSeriesUnknownGroup", "20", "250", "60", 30, 30, "Q8VX", "VX5", ".", 0},
        DepthCase{"EmptyTag", "20", "250", "60", 30, 30, "", "VX1", ".", 0},
        DepthCase{"LowerCaseTag", "20", "250", "60", 30, 30, "q8vz", "", ".", 0},
        DepthCase{"TagWithTrailingBlank", "20", "250", "60", 30, 30, "Q8VX ", "VX1", ".", 0},
        DepthCase{"OtherTag", "20", "250", "60", 30, 30, "Q8VY", "VX1", ".", 0},
        DepthCase{"NoTypeChosen", "20", "250", "60", 0, 0, "Q8VX", "", ".", 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct OutcomeCase {
    // A std::string, unlike the name in DepthCase, because badTextCases joins its names from
    // parts.
    std::string name;
    std::string room, nozzle, mould;
    std::string separator;
    std::size_t kind; // index in BoreDepth
    // Empty where no single temperature is to blame. In MouldFactorNegative the factor is 1 +
    // 1.15e-5 * (0 - 100000) = -0.15, though each temperature is an ordinary number.
    std::optional<TemperatureField> field;
    std::string message;
};

// Positions of the failures among the alternatives of BoreDepth, typed as index() returns them.
// They follow the order of declaration there, so reordering the alternatives means changing these
// too.
constexpr std::size_t missing = 1, notANumber = 2, belowZero = 3, noDepth = 4;

class OutcomeFromTemperatures : public testing::TestWithParam<OutcomeCase> {};

TEST_P(OutcomeFromTemperatures, NamesTheProblem) {
    const OutcomeCase& c = GetParam();
    // The lengths and series are fixed to a type that gives a depth at 20, 250 and 60, so a
    // failure can come only from the temperatures or the separator of the row.
    const BoreDepth result =
        core::CalculateBoreDepth(c.room, c.nozzle, c.mould, 30, 30, "Q8VZ", "", c.separator);
    // Stops here on the wrong kind, as the message and field of another outcome would only add
    // noise.
    ASSERT_EQ(result.index(), c.kind);
    EXPECT_EQ(core::messageOf(result), c.message);
    // The box the screen puts the focus in after the warning.
    EXPECT_EQ(core::fieldOf(result), c.field);
}

// Short names for the rows below. They are the program's own enumerators; the expected texts are
// indexed by the separate test::text::Field.
constexpr auto room = TemperatureField::Room;
constexpr auto nozzle = TemperatureField::Nozzle;
constexpr auto mould = TemperatureField::Mould;
const std::string roomFirst = test::text::missing[test::text::Room];
const std::string nozzleFirst = test::text::missing[test::text::Nozzle];
// This text says TOOLING TEP, while the other warnings for the same box say MOLD TEP.
const std::string mouldFirst = test::text::missing[test::text::Mould];
// Ends in "20.5." since the separator defaults to a point. The row with separator "1" expects it
// as well: a digit cannot serve as a decimal mark, so the point takes its place.
const std::string roomNumber = test::text::notANumber(test::text::Room);
const std::string roomNumberComma = test::text::notANumber(test::text::Room, ",");
const std::string nozzleNumber = test::text::notANumber(test::text::Nozzle);
const std::string mouldNumber = test::text::notANumber(test::text::Mould);
const std::string roomBelowZero = test::text::belowAbsoluteZero(test::text::Room);
const std::string nozzleBelowZero = test::text::belowAbsoluteZero(test::text::Nozzle);
const std::string mouldBelowZero = test::text::belowAbsoluteZero(test::text::Mould);
// Names no box, so for this outcome the field is the only thing that tells which temperature to
// mend.
const std::string noValidDepth = test::text::noValidDepth;
const std::string digits400(400, '9');

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Missing, OutcomeFromTemperatures,
    testing::Values(
        OutcomeCase{"AllEmptyNamesRoom", "", "", "", ".", missing, room, roomFirst},
        OutcomeCase{"OnlyRoomFilled", "20", "", "", ".", missing, nozzle, nozzleFirst},
        OutcomeCase{"MouldEmptySpeaksOfTooling", "20", "250", "", ".", missing, mould, mouldFirst},
        OutcomeCase{"EmptinessBeforeConversion", "abc", "", "60", ".", missing, nozzle, nozzleFirst},
        OutcomeCase{"EmptyMouldBeforeBadRoom", "x", "y", "", ".", missing, mould, mouldFirst}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, OutcomeFromTemperatures,
    testing::Values(
        OutcomeCase{"ExampleInAMultiByteMark", "20.5", "250", "60", "\u066B", notANumber, room, test::text::notANumber(test::text::Room, "\u066B")},
        OutcomeCase{"ExampleInTheMarkThatIsUsed", "x", "250", "60", "1", notANumber, room, roomNumber},
        OutcomeCase{"FirstBadTextIsNamed", "20", "x", "y", ".", notANumber, nozzle, nozzleNumber}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, OutcomeFromTemperatures,
    testing::Values(
        OutcomeCase{"MouldFactorNegative", "100000", "250", "0", ".", noDepth, std::nullopt, noValidDepth},
        // A depth that rounds to nothing, or below it, names the temperature
        // farthest from zero; the first of two alike.
        OutcomeCase{"DepthNegativeNamesTheRoom", "1000000", "0", "1000000", ".", noDepth, room, noValidDepth},
        OutcomeCase{"DepthRoundingToZeroNamesTheMould", "0", "0", "10434782608695", ".", noDepth, mould, noValidDepth},
        OutcomeCase{"DepthOfAHairNamesTheMould", "20", "250", "99999999999999999999", ".", noDepth, mould, noValidDepth},
        OutcomeCase{"LimitInTheCommaMark", "-300", "250", "60", ",", belowZero, room, test::text::belowAbsoluteZero(test::text::Room, ",")},
        OutcomeCase{"LimitInAMultiByteMark", "20", "-300", "60", "\u066B", belowZero, nozzle, test::text::belowAbsoluteZero(test::text::Nozzle, "\u066B")}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Every kind of bad text in every box, under either decimal mark.
std::vector<OutcomeCase> badTextCases() {
    std::vector<OutcomeCase> cases;
    // Indexed by box, as are the casts to TemperatureField and test::text::Field below; all three
    // must run room, nozzle, mould from 0.
    const char* fieldNames[] = {"Room", "Nozzle", "Mould"};
    for (const test::BadText& bad : test::badTexts()) {
        // Copied into a std::string so that the comparisons with "." below compare characters and
        // not pointers.
        for (const std::string separator : {".", ","}) {
            for (int box = 0; box < 3; ++box) {
                const auto field = static_cast<TemperatureField>(box);
                // The other two boxes keep good values, so the bad text is the only possible cause
                // of the outcome and its box the one to be named.
                std::array<std::string, 3> texts{"20", "250", "60"};
                // The same fault is typed differently under each mark: "20,5" is refused under a
                // point, but under a comma it would be a number, so "20.5" is used there.
                texts[static_cast<std::size_t>(box)] = separator == "." ? bad.point : bad.comma;
                const std::size_t kind = bad.refusal == test::Refusal::BelowAbsoluteZero ? belowZero
                                         : bad.refusal == test::Refusal::NoValidDepth    ? noDepth
                                                                                      : notANumber;
                const std::string message =
                    test::messageFor(bad, static_cast<test::text::Field>(box), separator);
                // Gives names such as OneBlankInRoomUnderPoint. The mark is spelled out because a
                // test name cannot contain "." or ",".
                cases.push_back({std::string(bad.name) + "In" + fieldNames[box] +
                                     (separator == "." ? "UnderPoint" : "UnderComma"),
                                 texts[0], texts[1], texts[2], separator, kind, field, message});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BadTexts, OutcomeFromTemperatures, testing::ValuesIn(badTextCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// With all three temperatures equal nothing expands, and the first series'
// allowance makes up exactly its shortfall: every type gives 10 x N mm.
class EqualTemperatures : public testing::TestWithParam<core::NozzleType> {};

TEST_P(EqualTemperatures, GiveTenTimesN) {
    const core::NozzleType& row = GetParam();
    // The code carries the series tag in its first four characters and N in the two from index 5.
    // std::stoi throws if no number starts there, which fails the test.
    const double n = std::stoi(std::string(row.typeCode.substr(5, 2)));
    const std::string series(row.typeCode.substr(0, 4));
    // Equal texts make both differences 0 and the mould factor 1, whatever the value. For lengths
    // 39 and 40.3 in group VX2 that leaves 79.3 + 0.5 + 0.2 = 80, so N is 8.
    for (const std::string t : {"20", "-40", "310.5"}) {
        const BoreDepth result =
            core::CalculateBoreDepth(t, t, t, row.bodyLength, row.tipLength, series, row.tipGroup);
        ASSERT_TRUE(std::holds_alternative<double>(result));
        EXPECT_EQ(std::get<double>(result), 10 * n) << "at " << t;
    }
}

// The type code serves as the test name, so codes must be unique and free of blanks and
// punctuation other than underscores.
INSTANTIATE_TEST_SUITE_P(EveryType, EqualTemperatures, testing::ValuesIn(test::everyType()),
                         [](const auto& info) { return std::string(info.param.typeCode); });

// The smallest depth shown is one millionth of a millimetre; half of one,
// rounded to even, is none.
TEST(CalculateBoreDepth, TheSmallestDepthShownIsAMillionth) {
    // With 60 mm of length these give factors of about 60000001 and 40000001, so depths just under
    // 1 and just under 1.5 millionths. Both round to one millionth, from below and from above.
    for (const auto& [mould, shown] : {std::pair{"5217391304347", 0.000001},
                                       std::pair{"3478260869565", 0.000001}}) {
        const BoreDepth result = core::CalculateBoreDepth("0", "0", mould, 30, 30, "Q8VZ", "");
        ASSERT_TRUE(std::holds_alternative<double>(result)) << mould;
        EXPECT_EQ(std::get<double>(result), shown) << mould;
        // Checks that so small a depth is written out in full and not with an exponent.
        EXPECT_EQ(core::FormatDepth(std::get<double>(result)), "0.000001");
    }
}

TEST(CalculateBoreDepth, KeepsNoStateBetweenCalls) {
    const auto first = core::CalculateBoreDepth("20", "250", "60", 30, 30, "Q8VZ", "");
    // Without this, two identical failures would compare equal at the end and the test would pass.
    ASSERT_TRUE(std::holds_alternative<double>(first));
    // An unknown tag gives a depth of 0, a different result in between that would show up in the
    // last call if anything were kept.
    EXPECT_EQ(std::get<double>(core::CalculateBoreDepth("20", "250", "60", 30, 30, "Q8VY", "")), 0);
    EXPECT_EQ(core::CalculateBoreDepth("20", "250", "60", 30, 30, "Q8VZ", ""), first);
}

} // namespace
