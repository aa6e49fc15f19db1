/*
 * Strips white space and line breaks from both ends of UTF-8 text. It decodes one code point at a
 * time, forward from the start and then backward from the end, and tests both directions with the
 * same character rule.
 */
#include "WynfoldCore/Text/Trimming.h"

#include <cstdint>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace wynfold {
namespace {

// Reads the code point that starts at `offset`; invalid bytes count as a non-space character.
char32_t codePointAt(std::string_view text, int32_t& offset) {
    UChar32 character = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // U8_NEXT moves `offset` past what it read and yields a negative value for malformed bytes.
    // U+FFFD is no space, so trimming stops at such bytes and keeps them.
    U8_NEXT(bytes, offset, static_cast<int32_t>(text.size()), character);
    return character < 0 ? U'\uFFFD' : static_cast<char32_t>(character);
}

// `offset` is the end of the character on entry and its start on return. It must be above 0, which
// the caller's loop condition ensures.
char32_t codePointBefore(std::string_view text, int32_t& offset) {
    UChar32 character = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    U8_PREV(bytes, 0, offset, character);
    return character < 0 ? U'\uFFFD' : static_cast<char32_t>(character);
}

} // namespace

bool isWhitespaceOrNewline(char32_t character) {
    // ICU files these under control characters, so the category test below would miss them.
    if (character == U'\t' || (character >= 0x0A && character <= 0x0D) || character == 0x85)
        return true;
    const auto category = u_charType(static_cast<UChar32>(character));
    return category == U_SPACE_SEPARATOR || category == U_LINE_SEPARATOR ||
           category == U_PARAGRAPH_SEPARATOR;
}

std::string trimmingWhitespaceAndNewlines(std::string_view text) {
    int32_t start = 0;
    const auto length = static_cast<int32_t>(text.size());
    while (start < length) {
        int32_t next = start;
        if (!isWhitespaceOrNewline(codePointAt(text, next)))
            break;
        start = next;
    }
    int32_t end = length;
    // Stopping at `start` covers text that is all space: for three spaces `start` is already 3,
    // and the result is empty.
    while (end > start) {
        int32_t previous = end;
        if (!isWhitespaceOrNewline(codePointBefore(text, previous)))
            break;
        end = previous;
    }
    return std::string(
        text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

bool isBlank(std::string_view text) {
    return trimmingWhitespaceAndNewlines(text).empty();
}

} // namespace wynfold
