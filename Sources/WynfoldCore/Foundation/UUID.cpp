/*
 * Creates, reads and writes identifiers held as 16 bytes, in the order their digits appear in
 * text. Parsing accepts either letter case but writing uses upper case, so text that went in as
 * lower case comes back changed. Parsing does not check the version or variant bits.
 */
#include "WynfoldCore/Foundation/UUID.h"

#include <random>

namespace wynfold {
namespace {

constexpr std::array<int, 4> hyphenPositions{8, 13, 18, 23};

std::optional<int> hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

bool isHyphenPosition(std::size_t index) {
    for (int position : hyphenPositions)
        if (index == static_cast<std::size_t>(position))
            return true;
    return false;
}

} // namespace

UUID UUID::random() {
    // One generator per thread, seeded on first use, so threads share no state and need no lock.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t word = generator();
        for (std::size_t j = 0; j < 8; ++j)
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    // Overwrites the high four bits and keeps the random low ones: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return UUID(bytes);
}

std::optional<UUID> UUID::parse(std::string_view text) {
    // With four hyphens, this length leaves exactly 32 digits, so the nibble index below stays
    // within the 16 bytes.
    if (text.size() != 36)
        return std::nullopt;
    Bytes bytes{};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHyphenPosition(i)) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const auto value = hexDigitValue(text[i]);
        if (!value)
            return std::nullopt;
        // The first digit of a pair fills the high half, the second the low: "E6" gives 0xE0, then
        // 0xE6.
        bytes[nibble / 2] =
            static_cast<std::uint8_t>(bytes[nibble / 2] | (nibble % 2 == 0 ? *value << 4 : *value));
        ++nibble;
    }
    return UUID(bytes);
}

std::string UUID::uuidString() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Hyphens before these bytes land at text positions 8, 13, 18 and 23, those the parser
        // expects.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(digits[bytes_[i] >> 4]);
        text.push_back(digits[bytes_[i] & 0x0F]);
    }
    return text;
}

} // namespace wynfold
