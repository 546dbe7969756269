#pragma once

// Every text the program shows in a warning, written out as the user reads
// it, once for all tests. Tests compare against these, never against the
// program's own constants, so a changed message fails a test.

#include <string>
#include <string_view>

namespace test::text {

enum Field { Room, Nozzle, Mould };

// clang-format off
inline constexpr const char* missing[] = {
    "Sorry! Please input the ROOM TEP first.",
    "Sorry! Please input the NOZZLE TEP first.",
    "Sorry! Please input the TOOLING TEP first.",
};
inline constexpr const char* notANumberStart[] = {
    "Sorry! Please input the ROOM TEP as a number, such as 20",
    "Sorry! Please input the NOZZLE TEP as a number, such as 20",
    "Sorry! Please input the MOLD TEP as a number, such as 20",
};
inline constexpr const char* belowAbsoluteZeroStart[] = {
    "Sorry! The ROOM TEP cannot be below -273",
    "Sorry! The NOZZLE TEP cannot be below -273",
    "Sorry! The MOLD TEP cannot be below -273",
};
// clang-format on
// The example is written in the user's decimal mark.
inline std::string notANumber(Field field, std::string_view separator = ".") {
    return std::string(notANumberStart[field]) + std::string(separator) + "5.";
}
// So is the limit.
inline std::string belowAbsoluteZero(Field field, std::string_view separator = ".") {
    return std::string(belowAbsoluteZeroStart[field]) + std::string(separator) + "15 ℃.";
}

inline constexpr const char* noValidDepth = "Sorry! These temperatures give no valid depth.";
inline constexpr const char* selectTypeFirst = "Sorry! Please select the NOZZLE TYPE first.";
inline constexpr const char* warningTitle = "Warning";

} // namespace test::text
