#include "WynfoldCore/Text/MiddleElision.h"

namespace wynfold {
namespace {

bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

} // namespace

std::string elidedInMiddle(std::string_view text, std::size_t limit) {
    // A text of at most `limit` bytes has at most `limit` characters.
    if (text.size() <= limit)
        return std::string(text);
    std::size_t characters = 0;
    for (const char byte : text)
        characters += startsCharacter(byte) ? 1 : 0;
    if (characters <= limit)
        return std::string(text);
    const std::size_t kept = limit - 1; // one place goes to the "…"
    const std::size_t head = (kept + 1) / 2, tail = kept / 2;
    // The byte where character number `head` starts ends the head.
    std::size_t headEnd = 0;
    for (std::size_t seen = 0; headEnd < text.size(); ++headEnd)
        if (startsCharacter(text[headEnd]) && seen++ == head)
            break;
    std::size_t tailStart = text.size();
    for (std::size_t counted = 0; counted < tail;)
        if (startsCharacter(text[--tailStart]))
            ++counted;
    return std::string(text.substr(0, headEnd)) + "…" + std::string(text.substr(tailStart));
}

} // namespace wynfold
