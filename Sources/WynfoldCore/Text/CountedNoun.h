// A count with its noun, singular for one: "1 window", "3 windows".
#pragma once

#include <cstdint>
#include <string>

namespace wynfold {

inline std::string counted(std::int64_t count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

} // namespace wynfold
