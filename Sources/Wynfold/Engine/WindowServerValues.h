// Reading the numbers in the window server's answers, which come as loosely typed JSON values.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace wynfold {

// A number of an answer as a Desktop or window id; a value of another kind is absent.
inline std::optional<std::uint64_t> windowServerNumber(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>();
    if (value.is_number_integer())
        return static_cast<std::uint64_t>(value.get<std::int64_t>());
    return std::nullopt;
}

// The numbers of an array answer in order, leaving out values of other kinds; empty when the
// answer is missing or not an array.
inline std::vector<std::uint64_t> windowServerNumbers(const std::optional<nlohmann::json>& array) {
    std::vector<std::uint64_t> result;
    if (!array || !array->is_array())
        return result;
    for (const auto& value : *array)
        if (auto number = windowServerNumber(value))
            result.push_back(*number);
    return result;
}

} // namespace wynfold
