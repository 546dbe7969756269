#pragma once

// The maker's nozzle types: constant data, one ordered table per series.
// The order of a table is the order in which a type screen lists its codes.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace core {

struct NozzleType {
    std::string_view typeCode; // series tag followed by six digits
    double bodyLength;         // mm
    double tipLength;          // mm
    std::string_view tipGroup; // "VX1".."VX4" in the first series, empty in the second
};

namespace NozzleCatalogue {

// The series tags, first series first.
std::vector<std::string_view> seriesTags();

// All rows of a series in list order; empty for a tag that names no series.
std::span<const NozzleType> rows(std::string_view seriesTag);

std::vector<std::string_view> typeCodes(std::string_view seriesTag);

// Exact, case-sensitive match of the whole text: no trimming, no prefix match.
std::optional<NozzleType> findType(std::string_view seriesTag, std::string_view text);

} // namespace NozzleCatalogue

} // namespace core
