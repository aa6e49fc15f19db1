/*
 * Encodes text byte by byte, so a multi-byte UTF-8 character becomes several escapes.
 */
#include "WynfoldCore/Feedback/PercentEncoding.h"

namespace wynfold {
namespace {

// Explicit ASCII ranges keep the result independent of the locale.
bool isUnreserved(char character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
           (character >= '0' && character <= '9') || character == '-' || character == '.' ||
           character == '_' || character == '~';
}

} // namespace

std::string percentEncodedUnreserved(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    // Room for the worst case, every byte escaped.
    encoded.reserve(text.size() * 3);
    for (const char character : text) {
        if (isUnreserved(character)) {
            encoded += character;
            continue;
        }
        // Where char is signed, bytes from 0x80 up would be negative and index outside the digits;
        // 0xC3 gives "%C3".
        const auto byte = static_cast<unsigned char>(character);
        encoded += '%';
        encoded += digits[byte >> 4];
        encoded += digits[byte & 0xF];
    }
    return encoded;
}

} // namespace wynfold
