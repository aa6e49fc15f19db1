// One value of the user defaults. Its kind is kept: the text "NO" is a text, not a Boolean,
// and the integer 1 is not the floating-point 1.0.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace wynfold {

struct DefaultsValue;
using DefaultsArray = std::vector<DefaultsValue>;
using DefaultsDictionary = std::map<std::string, DefaultsValue>;

// Raw bytes, kept apart from text.
struct DefaultsData {
    std::vector<std::uint8_t> bytes;
    bool operator==(const DefaultsData&) const = default;
};

struct DefaultsValue {
    using Storage = std::variant<bool, std::int64_t, double, std::string, Date, DefaultsData,
                                 DefaultsArray, DefaultsDictionary>;
    Storage storage;

    DefaultsValue(bool value)
        : storage(value) {}
    DefaultsValue(int value)
        : storage(std::int64_t{value}) {}
    DefaultsValue(std::int64_t value)
        : storage(value) {}
    DefaultsValue(double value)
        : storage(value) {}
    DefaultsValue(std::string value)
        : storage(std::move(value)) {}
    DefaultsValue(const char* value)
        : storage(std::string(value)) {}
    DefaultsValue(Date value)
        : storage(value) {}
    DefaultsValue(DefaultsData value)
        : storage(std::move(value)) {}
    DefaultsValue(DefaultsArray value)
        : storage(std::move(value)) {}
    DefaultsValue(DefaultsDictionary value)
        : storage(std::move(value)) {}

    template <class T> const T* as() const { return std::get_if<T>(&storage); }

    bool operator==(const DefaultsValue&) const = default;
};

} // namespace wynfold
