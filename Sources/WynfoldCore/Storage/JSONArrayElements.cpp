#include "WynfoldCore/Storage/JSONArrayElements.h"

#include <cstring>

namespace wynfold {
namespace {

constexpr auto none = std::string_view::npos;

bool isWhitespace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

// Where the string that opens at `at` (its quote) ends, one past its closing quote. A quote
// preceded by an odd number of backslashes is part of the string.
std::size_t stringEnd(std::string_view text, std::size_t at) {
    for (auto from = at + 1;;) {
        const auto* quote =
            static_cast<const char*>(std::memchr(text.data() + from, '"', text.size() - from));
        if (!quote)
            return none;
        const auto position = static_cast<std::size_t>(quote - text.data());
        std::size_t backslashes = 0;
        while (position - backslashes > at + 1 && text[position - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return position + 1;
        from = position + 1;
    }
}

// One past the end of the element that starts at `at`; `at` itself when nothing starts there.
std::size_t elementEnd(std::string_view text, std::size_t at) {
    const char first = text[at];
    if (first == '"')
        return stringEnd(text, at);
    if (first != '{' && first != '[') {
        while (at < text.size() && text[at] != ',' && text[at] != ']' && !isWhitespace(text[at]))
            ++at;
        return at;
    }
    std::size_t depth = 0;
    while (at < text.size()) {
        switch (text[at]) {
        case '"':
            at = stringEnd(text, at);
            if (at == none)
                return none;
            continue;
        case '{':
        case '[':
            ++depth;
            break;
        case '}':
        case ']':
            if (--depth == 0)
                return at + 1;
            break;
        default:
            break;
        }
        ++at;
    }
    return none;
}

} // namespace

std::optional<std::vector<std::string_view>> jsonArrayElements(std::string_view text) {
    std::size_t at = 0;
    const auto skipWhitespace = [&] {
        while (at < text.size() && isWhitespace(text[at]))
            ++at;
    };
    // Whether `byte` stands next, taking it.
    const auto take = [&](char byte) {
        skipWhitespace();
        if (at == text.size() || text[at] != byte)
            return false;
        ++at;
        return true;
    };
    if (!take('['))
        return std::nullopt;
    std::vector<std::string_view> elements;
    if (!take(']')) {
        do {
            skipWhitespace();
            if (at == text.size())
                return std::nullopt;
            const auto end = elementEnd(text, at);
            if (end == none || end == at)
                return std::nullopt;
            elements.push_back(text.substr(at, end - at));
            at = end;
        } while (take(','));
        if (!take(']'))
            return std::nullopt;
    }
    skipWhitespace();
    if (at != text.size())
        return std::nullopt;
    return elements;
}

} // namespace wynfold
