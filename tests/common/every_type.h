#pragma once

#include "core/nozzle_catalogue.h"

#include <vector>

namespace test {

// All 54 rows of the catalogue, first series first.
inline std::vector<core::NozzleType> everyType() {
    std::vector<core::NozzleType> all;
    for (const core::Series& series : core::NozzleCatalogue::series())
        all.insert(all.end(), series.rows.begin(), series.rows.end());
    return all;
}

} // namespace test
