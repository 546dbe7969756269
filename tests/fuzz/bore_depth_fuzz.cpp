// Feeds arbitrary bytes to the calculation, checks what must hold for any
// input a user can type, and computes every case again with the plain
// reference, which must give the same outcome and the same depth to the bit.
// Input: one byte that picks a nozzle type (or, past the catalogue, lengths
// read from the data), then up to eight fields split at '\n': room, nozzle
// and mould text, decimal separator, series tag, tip group, and two numbers
// that pick the locale's minus and zero digit.

#include "core/bore_depth.h"
#include "core/nozzle_catalogue.h"
#include "every_type.h"
#include "expected_texts.h"
#include "reference_depth.h"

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

// Every message the calculation may give, as the user must read it, but
// those written in the user's decimal mark, which are compared with the
// reference's.
const std::set<std::string_view> definedMessages = [] {
    namespace text = test::text;
    std::set<std::string_view> messages{text::noValidDepth};
    messages.insert(std::begin(text::missing), std::end(text::missing));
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

double readDoubleAt(std::string_view text) {
    return readDouble(text);
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

char32_t codePointOf(std::string_view pick) {
    std::uint32_t value = 0;
    for (unsigned char c : pick.substr(0, 3))
        value = value << 8 | c;
    return static_cast<char32_t>(value % 0x110000);
}

// Mostly the minus signs and zero digits that locales have, sometimes any
// code point at all.
std::string localeMinus(std::string_view pick) {
    static const std::array<const char*, 6> known{"-", "\u2212", "\u061C-", "\u200E\u2212",
                                                  "",  "\u200F-"};
    if (pick.size() < 2)
        return known[pick.empty() ? 0 : static_cast<unsigned char>(pick[0]) % known.size()];
    const char32_t point = codePointOf(pick);
    if (point >= 0xD800 && point <= 0xDFFF)
        return "-";
    return test::reference::utf8(point);
}

char32_t localeZero(std::string_view pick) {
    static const std::array<char32_t, 5> known{U'0', U'\u0660', U'\u06F0', U'\u0966', U'\uFF10'};
    if (pick.size() < 2)
        return known[pick.empty() ? 0 : static_cast<unsigned char>(pick[0]) % known.size()];
    return codePointOf(pick);
}

void compareWithReference(const core::BoreDepth& result, const test::reference::Outcome& expected,
                          std::string_view expectedSeparator) {
    using test::reference::Kind;
    namespace text = test::text;
    const auto field = [](core::TemperatureField f) { return static_cast<int>(f); };
    bool same = false;
    std::string_view message;
    // An outcome that names a field: the same kind, the same field.
    const auto namesField = [&](const auto* outcome, std::string_view text) {
        same = outcome && field(outcome->field) == expected.field;
        message = text;
    };
    const std::string notANumberMessage =
        expected.field < 0
            ? std::string()
            : text::notANumber(static_cast<text::Field>(expected.field), expectedSeparator);
    const std::string belowAbsoluteZeroMessage =
        expected.field < 0 ? std::string()
                           : text::belowAbsoluteZero(static_cast<text::Field>(expected.field),
                                                     expectedSeparator);
    switch (expected.kind) {
    case Kind::Depth:
        same = std::holds_alternative<double>(result) &&
               sameBits(std::get<double>(result), expected.depth);
        break;
    case Kind::Missing:
        namesField(std::get_if<core::MissingTemperature>(&result), text::missing[expected.field]);
        break;
    case Kind::NotANumber:
        namesField(std::get_if<core::NotANumber>(&result), notANumberMessage);
        break;
    case Kind::BelowAbsoluteZero:
        namesField(std::get_if<core::BelowAbsoluteZero>(&result),
                   belowAbsoluteZeroMessage);
        break;
    case Kind::NoValidDepth:
        same = std::holds_alternative<core::NoValidDepth>(result);
        message = text::noValidDepth;
        break;
    }
    if (!same)
        broken("an outcome other than the reference's");
    if (expected.kind != Kind::Depth && core::messageOf(result) != message)
        broken("a message other than the one written for the outcome");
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

    std::array<std::string_view, 8> fields{};
    for (auto& field : fields) {
        const auto end = data.find('\n');
        field = data.substr(0, end);
        data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    }
    const auto [room, nozzle, mould, separator, tag, group, minusPick, zeroPick] = fields;
    // Locale symbols are well-formed UTF-8, as Qt hands them over.
    const std::string minus = localeMinus(minusPick);
    const char32_t zero = localeZero(zeroPick);
    const core::NumberSymbols symbols{separator, minus, zero};

    for (double value : {body, tip, body * tip, body / 7, readDoubleAt(room)}) {
        const double fast = core::RoundToSixDecimals(value);
        const double text = core::RoundToSixDecimalsByText(value);
        if (!sameBits(fast, text) && !(std::isnan(fast) && std::isnan(text)))
            broken("the fast rounding and the decimal text disagree");
    }

    const core::BoreDepth result =
        core::CalculateBoreDepth(room, nozzle, mould, body, tip, tag, group, symbols);

    const auto plain = test::reference::usable(separator, minus, zero);
    for (std::string_view text : {room, nozzle, mould}) {
        const auto mine = core::ParseTemperature(text, symbols);
        const auto theirs = test::reference::parse(text, plain);
        if (mine.has_value() != theirs.has_value() || (mine && !sameBits(*mine, *theirs)))
            broken("a text read otherwise than the reference reads it");
    }
    const std::string_view texts[3] = {room, nozzle, mould};
    const auto expected = test::reference::depth(texts, body, tip, tag, group, plain);
    compareWithReference(result, expected, plain.separator);
    // The box a warning leaves the focus in: the one the reference names.
    const auto named = core::fieldOf(result);
    if ((named ? static_cast<int>(*named) : -1) != expected.field)
        broken("an outcome about another box than the reference names");

    if (const auto message = core::messageOf(result)) {
        if (!definedMessages.contains(*message) &&
            !std::holds_alternative<core::NotANumber>(result) &&
            !std::holds_alternative<core::BelowAbsoluteZero>(result))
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
