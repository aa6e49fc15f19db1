/*
 * Reads property replies into numbers and strings. Each reader goes through isWhole, directly or
 * by way of cardinals or rawText, so a null reply, a different format or a cut value yields an
 * empty or absent result instead of part of the data. The results are copies and do not depend on
 * the reply afterwards.
 */
#include "Platform/X11/X11PropertyValues.h"

#include "WynfoldCore/Text/UTF8Repair.h"

#include <algorithm>

namespace wynfold::platform::x11 {
namespace {

// A reply that holds the whole property: the server says how much it left unsent.
bool isWhole(const xcb_get_property_reply_t* reply, std::uint8_t format) {
    return reply && reply->format == format && reply->bytes_after == 0;
}

} // namespace

std::vector<std::uint32_t> cardinals(const xcb_get_property_reply_t* reply) {
    if (!isWhole(reply, 32))
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    // The length is in bytes, so 12 bytes make three values.
    return {values, values + xcb_get_property_value_length(reply) / 4};
}

std::optional<std::uint32_t> cardinal(const xcb_get_property_reply_t* reply) {
    const auto values = cardinals(reply);
    return values.empty() ? std::nullopt : std::optional(values.front());
}

std::string rawText(const xcb_get_property_reply_t* reply) {
    if (!isWhole(reply, 8))
        return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply));
    return {bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply))};
}

std::optional<std::string> text(const xcb_get_property_reply_t* reply, xcb_atom_t utf8) {
    if (!isWhole(reply, 8) || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    std::string raw = rawText(reply);
    if (const auto end = raw.find('\0'); end != std::string::npos)
        raw.resize(end);
    if (reply->type == utf8)
        return withInvalidUTF8Replaced(std::move(raw));
    std::string converted;
    // Any type other than utf8 is read as Latin-1, where bytes from 0x80 up become two in UTF-8:
    // 0xE9 turns into 0xC3 0xA9.
    for (unsigned char byte : raw) {
        if (byte < 0x80) {
            converted.push_back(static_cast<char>(byte));
            continue;
        }
        converted.push_back(static_cast<char>(0xC0 | (byte >> 6)));
        converted.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
    return converted;
}

std::vector<std::string> strings(const xcb_get_property_reply_t* reply) {
    std::vector<std::string> found;
    const std::string raw = rawText(reply);
    std::size_t start = 0;
    while (start < raw.size()) {
        // The last string may lack its NUL; find then returns npos, which min brings back to the
        // end. Empty strings before a NUL are kept, so later ones hold their position.
        const auto end = std::min(raw.find('\0', start), raw.size());
        found.push_back(raw.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

} // namespace wynfold::platform::x11
