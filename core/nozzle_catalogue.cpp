/*
 * Keeps the nozzle data in compile-time arrays and finds rows in them by exact text. A lookup goes
 * from a series tag to its Series row and on to that row's table of types: findSeries does the
 * first step, and rows turns a miss into an empty span. typeCodes and findType both build on rows,
 * so neither needs a check of its own for an unknown tag. Nothing changes at run time, so the
 * calls may come in any order.
 */
#include "core/nozzle_catalogue.h"

#include <algorithm>
#include <array>

namespace core::NozzleCatalogue {
namespace {

// clang-format off
//   code          body tip   tip group
constexpr std::array<NozzleType, 27> q8vx{{
    {"Q8VX104011", 10,  29.3, "VX1"},
    {"Q8VX105011", 20,  29.3, "VX1"},
    {"Q8VX106011", 30,  29.3, "VX1"},
    {"Q8VX108011", 50,  29.3, "VX1"},
    {"Q8VX110011", 70,  29.3, "VX1"},
    {"Q8VX112011", 90,  29.3, "VX1"},
    {"Q8VX204014", -1,  40.3, "VX2"},
    {"Q8VX206014", 19,  40.3, "VX2"},
    {"Q8VX208014", 39,  40.3, "VX2"},
    {"Q8VX210014", 59,  40.3, "VX2"},
    {"Q8VX212014", 79,  40.3, "VX2"},
    {"Q8VX214014", 99,  40.3, "VX2"},
    {"Q8VX216014", 119, 40.3, "VX2"},
    {"Q8VX306019", 11,  48.2, "VX3"},
    {"Q8VX308019", 31,  48.2, "VX3"},
    {"Q8VX310019", 51,  48.2, "VX3"},
    {"Q8VX312019", 71,  48.2, "VX3"},
    {"Q8VX314019", 91,  48.2, "VX3"},
    {"Q8VX316019", 111, 48.2, "VX3"},
    {"Q8VX318019", 131, 48.2, "VX3"},
    {"Q8VX408025", 28,  51.1, "VX4"},
    {"Q8VX410025", 48,  51.1, "VX4"},
    {"Q8VX412025", 68,  51.1, "VX4"},
    {"Q8VX414025", 88,  51.1, "VX4"},
    {"Q8VX416025", 108, 51.1, "VX4"},
    {"Q8VX418025", 128, 51.1, "VX4"},
    {"Q8VX420025", 148, 51.1, "VX4"},
}};

// Row for row the body lengths equal those of q8vx, while the tips are longer by what the first
// series adds in its formula: 41 - 40.3 = 0.5 + 0.2. The body length -1 is a real value, not a
// marker: -1 + 41 gives 40 mm.
constexpr std::array<NozzleType, 27> q8vz{{
    {"Q8VZ104011", 10,  30,   ""},
    {"Q8VZ105011", 20,  30,   ""},
    {"Q8VZ106011", 30,  30,   ""},
    {"Q8VZ108011", 50,  30,   ""},
    {"Q8VZ110011", 70,  30,   ""},
    {"Q8VZ112011", 90,  30,   ""},
    {"Q8VZ204014", -1,  41,   ""},
    {"Q8VZ206014", 19,  41,   ""},
    {"Q8VZ208014", 39,  41,   ""},
    {"Q8VZ210014", 59,  41,   ""},
    {"Q8VZ212014", 79,  41,   ""},
    {"Q8VZ214014", 99,  41,   ""},
    {"Q8VZ216014", 119, 41,   ""},
    {"Q8VZ306019", 11,  49,   ""},
    {"Q8VZ308019", 31,  49,   ""},
    {"Q8VZ310019", 51,  49,   ""},
    {"Q8VZ312019", 71,  49,   ""},
    {"Q8VZ314019", 91,  49,   ""},
    {"Q8VZ316019", 111, 49,   ""},
    {"Q8VZ318019", 131, 49,   ""},
    {"Q8VZ408025", 28,  52,   ""},
    {"Q8VZ410025", 48,  52,   ""},
    {"Q8VZ412025", 68,  52,   ""},
    {"Q8VZ414025", 88,  52,   ""},
    {"Q8VZ416025", 108, 52,   ""},
    {"Q8VZ418025", 128, 52,   ""},
    {"Q8VZ420025", 148, 52,   ""},
}};
// clang-format on

// VX1 and VX2 share one allowance; the groups do not step by 0.1.
constexpr std::array<Allowance, 4> q8vxAllowances{{
    {"VX1", 0.2},
    {"VX2", 0.2},
    {"VX3", 0.3},
    {"VX4", 0.4},
}};

// clang-format off
//                                    tag     types  addition  allowances
constexpr std::array<Series, 2> seriesTable{{{"Q8VX", q8vx,  0.5,      q8vxAllowances},
                                             {"Q8VZ", q8vz,  0,        {}}}};
// clang-format on

} // namespace

// The span points into a static array, so it stays valid for the whole run.
std::span<const Series> series() {
    return seriesTable;
}

const Series* findSeries(std::string_view seriesTag) {
    const auto it = std::ranges::find(seriesTable, seriesTag, &Series::tag);
    // The end test must come first, since the end iterator may not be dereferenced. The pointer
    // refers to the static table, so the caller must not delete it.
    return it == seriesTable.end() ? nullptr : &*it;
}

std::span<const NozzleType> rows(std::string_view seriesTag) {
    const Series* found = findSeries(seriesTag);
    // The null test keeps an unknown tag from being dereferenced; the empty span then lets callers
    // loop or search without finding anything.
    return found ? found->rows : std::span<const NozzleType>{};
}

std::vector<std::string_view> typeCodes(std::string_view seriesTag) {
    // The views refer to the string literals in the tables, so they outlive this vector.
    std::vector<std::string_view> codes;
    for (const NozzleType& row : rows(seriesTag))
        codes.push_back(row.typeCode);
    return codes;
}

std::optional<NozzleType> findType(std::string_view seriesTag, std::string_view text) {
    const auto table = rows(seriesTag);
    const auto it = std::ranges::find(table, text, &NozzleType::typeCode);
    // An unknown tag ends here as well: in an empty span the search returns the end at once.
    if (it == table.end())
        return std::nullopt;
    return *it;
}

} // namespace core::NozzleCatalogue
