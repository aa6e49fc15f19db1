// Reading a closed set back from its stored text: the case whose raw value is the text, exactly.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace wynfold {

// `rawValue(value)` of the enumeration is found beside it. No case folding and no trimming: a
// text that differs in any way names no case.
template <class Enum, std::size_t count>
std::optional<Enum> caseWithRawValue(const std::array<Enum, count>& allCases,
                                     std::string_view text) {
    for (auto value : allCases)
        if (rawValue(value) == text)
            return value;
    return std::nullopt;
}

} // namespace wynfold
