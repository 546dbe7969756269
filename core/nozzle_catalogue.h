#pragma once

// The maker's nozzle series and types: constant data, one row per series and
// one ordered table of types per series. The order of a table is the order in
// which a type screen lists its codes. A series row also carries what sets
// its depth formula apart, so that a new series is one row here and one
// table of types.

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

// What a series with tip groups adds after the division, by tip group.
struct Allowance {
    std::string_view tipGroup;
    double mm;
};

// A series with tip groups adds `addition` to the hot length before the
// division, and the allowance of the type's tip group after it; one without
// divides the hot length alone.
struct Series {
    std::string_view tag;                  // also the first four characters of its codes
    std::span<const NozzleType> rows;      // in list order
    double addition;                       // mm
    std::span<const Allowance> allowances; // one per tip group; none without

    bool hasTipGroups() const { return !allowances.empty(); }
};

namespace NozzleCatalogue {

// Every series, first series first.
std::span<const Series> series();
// The series of a tag; nothing for a tag that names no series.
const Series* findSeries(std::string_view seriesTag);

// All rows of a series in list order; empty for a tag that names no series.
std::span<const NozzleType> rows(std::string_view seriesTag);

std::vector<std::string_view> typeCodes(std::string_view seriesTag);

// Exact, case-sensitive match of the whole text: no trimming, no prefix match.
std::optional<NozzleType> findType(std::string_view seriesTag, std::string_view text);

} // namespace NozzleCatalogue

} // namespace core
