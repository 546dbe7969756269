// Feeds arbitrary bytes to the calculation and checks what must hold for any
// input a user can type. Input: one byte that picks a nozzle type (or, past
// the catalogue, lengths read from the data), then up to six fields split at
// '\n': room, nozzle and mould text, decimal separator, series tag, tip group.

#include "core/bore_depth.h"
#include "core/nozzle_catalogue.h"
#include "every_type.h"
#include "expected_texts.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Every message the calculation may give, as the user must read it.
const std::set<std::string_view> definedMessages = [] {
    namespace text = test::text;
    std::set<std::string_view> messages{text::noValidDepth};
    for (const auto* list : {&text::missing, &text::notANumber, &text::belowAbsoluteZero})
        messages.insert(std::begin(*list), std::end(*list));
    return messages;
}();

double readDouble(std::string_view& data) {
    double value = 0;
    if (data.size() >= sizeof value) {
        std::memcpy(&value, data.data(), sizeof value);
        data.remove_prefix(sizeof value);
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const std::vector<core::NozzleType> types = test::everyType();
    if (size == 0)
        return 0;
    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const auto pick = static_cast<unsigned char>(data.front());
    data.remove_prefix(1);

    double body = 0;
    double tip = 0;
    if (pick < types.size()) {
        body = types[pick].bodyLength;
        tip = types[pick].tipLength;
    } else {
        body = readDouble(data);
        tip = readDouble(data);
    }

    std::array<std::string_view, 6> fields{};
    for (auto& field : fields) {
        const auto end = data.find('\n');
        field = data.substr(0, end);
        data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    }
    const auto [room, nozzle, mould, separator, tag, group] = fields;

    const core::BoreDepth result =
        core::CalculateBoreDepth(room, nozzle, mould, body, tip, tag, group, separator);
    if (result.valueless_by_exception() || result.index() >= std::variant_size_v<core::BoreDepth>)
        broken("an outcome that is not one of the defined ones");

    if (const auto message = core::messageOf(result)) {
        if (!definedMessages.contains(*message))
            broken("a message that is not one of the defined ones");
        return 0;
    }

    const double depth = std::get<double>(result);
    if (!std::isfinite(depth))
        broken("a depth that is not finite");
    if (core::RoundToSixDecimals(depth) != depth)
        broken("a depth with more than six decimals");
    if (std::signbit(depth) && depth == 0)
        broken("a depth of -0");
    if (std::fabs(depth) < 1e9) {
        const std::string shown = core::FormatDepth(depth, separator);
        const auto back = core::ParseTemperature(shown, separator);
        if (!back || *back != depth)
            broken("a depth whose text does not read back");
    }
    return 0;
}
