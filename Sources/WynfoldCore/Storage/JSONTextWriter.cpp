#include "WynfoldCore/Storage/JSONTextWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace wynfold {
namespace {

// Whether a byte of the eight in `word` is below `limit` (at most 128), or equal to `byte`: the
// usual word-at-a-time tests, exact about whether there is one.
constexpr std::uint64_t everyByte = 0x0101010101010101;
constexpr std::uint64_t highBits = 0x8080808080808080;

constexpr bool hasByteBelow(std::uint64_t word, std::uint8_t limit) {
    return ((word - everyByte * limit) & ~word & highBits) != 0;
}
constexpr bool hasByte(std::uint64_t word, std::uint8_t byte) {
    return hasByteBelow(word ^ (everyByte * byte), 1);
}

bool isPlain(unsigned char byte) {
    return byte >= 0x20 && byte != '"' && byte != '\\';
}

// Text that goes between the quotes as it is: no control character, quote or backslash, and
// valid UTF-8. Everything else is written by nlohmann-json's own serializer, so that escapes
// and repaired encoding come out exactly as it writes them. Eight bytes at a time: keys and
// texts are many.
bool needsNoEscaping(std::string_view value) {
    bool ascii = true;
    std::size_t index = 0;
    for (; index + 8 <= value.size(); index += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, value.data() + index, 8);
        if (hasByteBelow(word, 0x20) || hasByte(word, '"') || hasByte(word, '\\'))
            return false;
        ascii = ascii && (word & highBits) == 0;
    }
    for (; index < value.size(); ++index) {
        const auto byte = static_cast<unsigned char>(value[index]);
        if (!isPlain(byte))
            return false;
        ascii = ascii && byte < 0x80;
    }
    return ascii || simdjson::validate_utf8(value.data(), value.size());
}

} // namespace

void JSONTextWriter::quoted(std::string_view value) {
    if (needsNoEscaping(value)) {
        put('"');
        put(value);
        put('"');
        return;
    }
    // Escaped texts are few (a quote or a backslash in a title), so a comparing writer may
    // make each one in a text of its own before it compares it.
    std::string escaped;
    nlohmann::detail::serializer<nlohmann::json> serializer(
        nlohmann::detail::output_adapter<char>(comparing_ ? escaped : text_), ' ',
        nlohmann::json::error_handler_t::replace);
    serializer.dump(nlohmann::json(value), false, false, 0);
    if (comparing_)
        put(escaped);
}

void JSONTextWriter::key(std::string_view name) {
    beforeValue();
    quoted(name);
    put(':');
    afterKey_ = true;
}

void JSONTextWriter::text(std::string_view value) {
    beforeValue();
    quoted(value);
}

void JSONTextWriter::boolean(bool value) {
    beforeValue();
    put(value ? "true" : "false");
}

void JSONTextWriter::integer(std::int64_t value) {
    beforeValue();
    std::array<char, 24> digits{};
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    put(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

void JSONTextWriter::unsignedInteger(std::uint64_t value) {
    beforeValue();
    std::array<char, 24> digits{};
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    put(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

void JSONTextWriter::number(double value) {
    beforeValue();
    if (!std::isfinite(value)) {
        complete_ = false;
        put("null");
        return;
    }
    std::array<char, 64> digits{};
    char* end = nullptr;
    // A whole number of at most 15 digits is written as its digits and ".0", which is what
    // the shortest round-trip form below makes of it, in a fraction of the time; frames and
    // sizes are mostly such. Zero keeps its sign ("-0.0").
    constexpr double wholeLimit = 1e15;
    if (value != 0 && std::abs(value) < wholeLimit && std::trunc(value) == value) {
        end = std::to_chars(digits.data(), digits.data() + digits.size(),
                            static_cast<std::int64_t>(value))
                  .ptr;
        *end++ = '.';
        *end++ = '0';
    } else {
        // nlohmann-json's own shortest round-trip form ("0.5", "7.86e+21", "-0.0").
        end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    }
    put(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

} // namespace wynfold
