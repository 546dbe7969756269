/*
 * Checks the nozzle catalogue against a second, compact statement of how its types are numbered.
 * Each catalogue row is paired with the rules of its series and its position in the list; the
 * position gives a group digit and a number, and from these the tests derive the code, tip length,
 * body length and tip group the row must have. The order of the rows is therefore part of what is
 * tested. Further tests cover the list of series, the row count and lookups by exact code.
 */
#include "core/nozzle_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using core::NozzleType;
namespace NozzleCatalogue = core::NozzleCatalogue;

// What the maker's numbering says of each series, by group digit g.
struct SeriesRules {
    std::string tag;
    // Indexed directly by g, which runs from 1 to 4; element 0 is only a filler.
    double tipLength[5];
    // Example: Q8VX206014 has body 19 and tip 40.3, together 59.3, which is 10 x 6 less 0.7.
    double shortfall[5]; // 10 x N less body plus tip
    bool hasTipGroups;
};
// clang-format off
const SeriesRules seriesRules[] = {
    {"Q8VX", {0, 29.3, 40.3, 48.2, 51.1}, {0, 0.7, 0.7, 0.8, 0.9}, true},
    {"Q8VZ", {0, 30,   41,   49,   52},   {0, 0,   0,   0,   0},   false},
};
// clang-format on

struct CatalogueRow {
    const SeriesRules* rules;
    std::size_t index; // position in the list
    NozzleType row;
};

// The loop variable is a reference, so the stored pointer leads into seriesRules and stays valid
// after the loop. Rows come from the catalogue itself: a missing one produces no test here, and
// the count of 27 further down has to catch it.
std::vector<CatalogueRow> allRows() {
    std::vector<CatalogueRow> rows;
    for (const SeriesRules& rules : seriesRules) {
        const auto table = NozzleCatalogue::rows(rules.tag);
        for (std::size_t i = 0; i < table.size(); ++i)
            rows.push_back({&rules, i, table[i]});
    }
    return rows;
}

TEST(NozzleCatalogue, HasExactlyTheSeriesOfTheRules) {
    std::vector<std::string_view> expected, tags;
    for (const SeriesRules& rules : seriesRules)
        expected.push_back(rules.tag);
    for (const core::Series& series : NozzleCatalogue::series())
        tags.push_back(series.tag);
    EXPECT_EQ(tags, expected);
}

// The series row says what its types say: a series with tip groups has an
// allowance for every group its types carry, one without has neither.
TEST(NozzleCatalogue, SeriesRowsAgreeWithTheirTypes) {
    ASSERT_EQ(NozzleCatalogue::series().size(), std::size(seriesRules));
    for (std::size_t i = 0; i < std::size(seriesRules); ++i) {
        const core::Series& series = NozzleCatalogue::series()[i];
        SCOPED_TRACE(std::string(series.tag));
        EXPECT_EQ(series.tag, seriesRules[i].tag);
        EXPECT_EQ(series.hasTipGroups(), seriesRules[i].hasTipGroups);
        // Compares addresses: the lookup must return the entry of the list itself, not an equal
        // copy.
        EXPECT_EQ(NozzleCatalogue::findSeries(series.tag), &series);
        for (const NozzleType& row : series.rows) {
            EXPECT_EQ(row.typeCode.substr(0, 4), series.tag);
            const bool hasAllowance = std::ranges::any_of(
                series.allowances, [&](const auto& a) { return a.tipGroup == row.tipGroup; });
            EXPECT_EQ(hasAllowance, series.hasTipGroups()) << row.typeCode;
            EXPECT_EQ(row.tipGroup.empty(), !series.hasTipGroups()) << row.typeCode;
        }
    }
    EXPECT_EQ(NozzleCatalogue::findSeries("Q8VY"), nullptr);
}

// The group digit g and the two-digit number N that each list position must
// carry, read off the way the maker numbers its types.
struct Numbering {
    int g;
    int n;
};
// Builds the table once, on first use: 6 positions for group 1 and 7 for each of groups 2 to 4, 27
// in all. Position 0 gives {1, 4}, position 6 gives {2, 4} and position 26 gives {4, 20}. at()
// throws for a position past the end, so a surplus catalogue row fails its tests.
Numbering expectedNumbering(std::size_t index) {
    static const std::vector<Numbering> numbering = [] {
        std::vector<Numbering> all;
        for (int n : {4, 5, 6, 8, 10, 12})
            all.push_back({1, n});
        for (int n = 4; n <= 16; n += 2)
            all.push_back({2, n});
        for (int n = 6; n <= 18; n += 2)
            all.push_back({3, n});
        for (int n = 8; n <= 20; n += 2)
            all.push_back({4, n});
        return all;
    }();
    return numbering.at(index);
}

class CatalogueRule : public testing::TestWithParam<CatalogueRow> {};

// For g = 2 and n = 4 the parts are 2, 04 and 014, which after the tag make Q8VX204014. The zero
// padding keeps every code at ten characters.
TEST_P(CatalogueRule, CodeIsTagThenGroupNumberAndFixedSuffix) {
    const auto& [rules, index, row] = GetParam();
    const auto [g, n] = expectedNumbering(index);
    static const char* const suffix[] = {"", "011", "014", "019", "025"};
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d%02d%s", g, n, suffix[g]);
    EXPECT_EQ(row.typeCode, rules->tag + digits);
}

TEST_P(CatalogueRule, TipLengthDependsOnGroupAlone) {
    const auto& [rules, index, row] = GetParam();
    EXPECT_EQ(row.tipLength, rules->tipLength[expectedNumbering(index).g]);
}

TEST_P(CatalogueRule, BodyPlusTipIsTenTimesNLessTheFirstSeriesShortfall) {
    const auto& [rules, index, row] = GetParam();
    const auto [g, n] = expectedNumbering(index);
    // Whole tip lengths sum exactly; the others to the nearest doubles.
    if (rules->shortfall[g] == 0)
        EXPECT_EQ(row.bodyLength + row.tipLength, 10.0 * n);
    else
        EXPECT_NEAR(row.bodyLength + row.tipLength, 10.0 * n - rules->shortfall[g], 1e-9);
    // The cast cuts off a fraction towards zero, so 19.5 would become 19 and fail, while a
    // negative length such as -1 stays equal.
    EXPECT_EQ(row.bodyLength, static_cast<double>(static_cast<long>(row.bodyLength)))
        << "body lengths are whole millimetres";
}

TEST_P(CatalogueRule, TipGroupIsVXAndGroupDigitInFirstSeriesOnly) {
    const auto& [rules, index, row] = GetParam();
    const int g = expectedNumbering(index).g;
    EXPECT_EQ(row.tipGroup, rules->hasTipGroups ? "VX" + std::to_string(g) : "");
}

TEST_P(CatalogueRule, BothSeriesShareNumberAndBodyLength) {
    const auto& [rules, index, row] = GetParam();
    for (const SeriesRules& other : seriesRules) {
        const auto table = NozzleCatalogue::rows(other.tag);
        // Guards the subscripts below, in case the other series has fewer rows.
        ASSERT_LT(index, table.size()) << other.tag;
        EXPECT_EQ(row.typeCode.substr(4), table[index].typeCode.substr(4)) << other.tag;
        EXPECT_EQ(row.bodyLength, table[index].bodyLength) << other.tag;
    }
}

// The type code serves as test name; the tag at its start keeps the names of the two series apart.
INSTANTIATE_TEST_SUITE_P(EveryRow, CatalogueRule, testing::ValuesIn(allRows()),
                         [](const auto& info) { return std::string(info.param.row.typeCode); });

TEST(NozzleCatalogue, EachSeriesListsTwentySevenUniqueCodesInTableOrder) {
    for (const SeriesRules& rules : seriesRules) {
        const std::string& tag = rules.tag;
        const auto codes = NozzleCatalogue::typeCodes(tag);
        ASSERT_EQ(codes.size(), 27u) << tag;
        EXPECT_EQ(codes.front(), tag + "104011");
        EXPECT_EQ(codes.back(), tag + "420025");
        // A set drops duplicates, so a repeated code would make it smaller than 27.
        EXPECT_EQ(std::set(codes.begin(), codes.end()).size(), 27u) << tag;
    }
}

// Tags match by exact case, and an unknown one yields an empty list. An empty tag does not stand
// for every series: a valid code is still not found under it.
TEST(NozzleCatalogue, UnknownSeriesHasNoCodes) {
    EXPECT_TRUE(NozzleCatalogue::typeCodes("Q8VY").empty());
    EXPECT_TRUE(NozzleCatalogue::typeCodes("q8vx").empty());
    EXPECT_FALSE(NozzleCatalogue::findType("", "Q8VX104011"));
}

struct Found {
    const char* name;
    const char* series;
    const char* text;
    double body;
    double tip;
    const char* group;
};

class FindTypeFound : public testing::TestWithParam<Found> {};

TEST_P(FindTypeFound, YieldsTheRow) {
    const Found& c = GetParam();
    const auto row = NozzleCatalogue::findType(c.series, c.text);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->typeCode, c.text);
    EXPECT_EQ(row->bodyLength, c.body);
    EXPECT_EQ(row->tipLength, c.tip);
    EXPECT_EQ(row->tipGroup, c.group);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lookups, FindTypeFound,
    testing::Values(
        Found{"FirstRowFirstSeries", "Q8VX", "Q8VX104011", 10, 29.3, "VX1"},
        Found{"FirstRowSecondSeries", "Q8VZ", "Q8VZ104011", 10, 30, ""},
        Found{"LastRowFirstSeries", "Q8VX", "Q8VX420025", 148, 51.1, "VX4"},
        Found{"NegativeBodyIsARealLength", "Q8VZ", "Q8VZ204014", -1, 41, ""},
        Found{"SecondGroupFirstSeries", "Q8VX", "Q8VX206014", 19, 40.3, "VX2"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct NotFound {
    const char* name;
    const char* series;
    // A std::string, so that the case with an embedded NUL keeps all 11 characters; as a C string
    // it would shrink to a valid code.
    std::string text;
};

class FindTypeNotFound : public testing::TestWithParam<NotFound> {};

// The lookup neither trims, folds case nor completes a shortened code, and it stays within the
// series given: a code that exists in the other series is not found.
TEST_P(FindTypeNotFound, YieldsNoRow) {
    EXPECT_FALSE(NozzleCatalogue::findType(GetParam().series, GetParam().text));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lookups, FindTypeNotFound,
    testing::Values(
        NotFound{"LowerCase", "Q8VX", "q8vx104011"},
        NotFound{"LeadingBlank", "Q8VX", " Q8VX104011"},
        NotFound{"TrailingBlank", "Q8VX", "Q8VX104011 "},
        NotFound{"CutToNineCharacters", "Q8VX", "Q8VX10401"},
        NotFound{"PromptText", "Q8VX", "--Please Select--"},
        NotFound{"EmptyText", "Q8VX", ""},
        NotFound{"CodeOfTheOtherSeries", "Q8VX", "Q8VZ104011"},
        NotFound{"FirstSeriesCodeInSecondSeries", "Q8VZ", "Q8VX104011"},
        NotFound{"EmbeddedNul", "Q8VX", std::string("Q8VX104011\0", 11)}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
