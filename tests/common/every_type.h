#pragma once

#include "core/nozzle_catalogue.h"

#include <vector>

namespace test {

// All 54 rows of the catalogue, first series first.
inline std::vector<core::NozzleType> everyType() {
    std::vector<core::NozzleType> all;
    for (std::string_view tag : core::NozzleCatalogue::seriesTags())
        for (const core::NozzleType& row : core::NozzleCatalogue::rows(tag))
            all.push_back(row);
    return all;
}

} // namespace test
