/*
 * Measures UTF-8 sequences from their lead and continuation bytes, and uses that to decide whether
 * a text is valid. Only text that fails the check takes the JSON round trip that replaces its
 * malformed parts.
 */
#include "WynfoldCore/Text/UTF8Repair.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace wynfold {

std::size_t utf8SequenceLength(std::string_view text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        // Continuation bytes start no sequence. C0 and C1 could only begin overlong forms, and F5
        // to FF would lead past U+10FFFF.
        return 0;
    }
    // A sequence cut off by the end of the text counts as none, which also keeps the loop below
    // inside the text.
    if (index + length > text.size())
        return 0;
    for (std::size_t next = 1; next < length; ++next) {
        const auto byte = static_cast<unsigned char>(text[index + next]);
        if ((byte & 0xC0) != 0x80)
            return 0;
        // Six more bits per continuation byte: E2 82 AC gives 0x2, then 0x82, then 0x20AC, the
        // euro sign.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
    const bool overlong =
        (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    if (overlong || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return 0;
    return length;
}

bool isValidUTF8(std::string_view text) {
    std::size_t index = 0;
    while (index < text.size()) {
        const auto length = utf8SequenceLength(text, index);
        // Stopping here also matters for the loop, since a length of 0 would not advance `index`.
        if (length == 0)
            return false;
        index += length;
    }
    return true;
}

std::string withInvalidUTF8Replaced(std::string text) {
    if (isValidUTF8(text))
        return text;
    // The writer's own replacement, so that the two never differ.
    const auto encoded = nlohmann::json(std::move(text))
                             .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Parsing undoes the quotes and escapes that dump added.
    return nlohmann::json::parse(encoded).get<std::string>();
}

} // namespace wynfold
