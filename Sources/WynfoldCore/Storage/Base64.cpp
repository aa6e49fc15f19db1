/*
 * Turns bytes into Base64 and back, three bytes to four characters, through a 24-bit group filled
 * from the high end. The decoder accepts only whole groups of four, with no spaces or line breaks,
 * and padding only at the end of the text. Empty input gives empty output both ways.
 */
#include "WynfoldCore/Storage/Base64.h"

#include <algorithm>
#include <cstdint>

namespace wynfold {
namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string base64Encoded(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = (group << 8) | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0);
        // `count` bytes fill `count` + 1 characters: the single byte "M" gives "TQ==".
        for (std::size_t j = 0; j < 4; ++j)
            text.push_back(j <= count ? alphabet[(group >> (18 - 6 * j)) & 0x3F] : '=');
    }
    return text;
}

std::optional<std::string> base64Decoded(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            std::size_t value = 0;
            // A "=" adds six zero bits and takes one byte off the last group. Once one is seen,
            // another character fails, so "TQ=A" is refused.
            if (c == '=' && i + 4 == text.size() && j >= 2)
                ++padding;
            else if (padding > 0 || (value = alphabet.find(c)) == std::string_view::npos)
                return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        for (int j = 0; j < 3 - padding; ++j)
            bytes.push_back(static_cast<char>(group >> (16 - 8 * j)));
    }
    return bytes;
}

} // namespace wynfold
