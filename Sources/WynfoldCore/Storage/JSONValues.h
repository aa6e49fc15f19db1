// Strict reading and writing of the value forms every stored file shares: text, Booleans,
// whole numbers within a field's range, dates as seconds since 2001, UUIDs, sizes and
// rectangles as nested arrays. A reader throws JSONDecodingFailure at the first fault.
#pragma once

#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Geometry/Rect.h"
#include "WynfoldCore/Geometry/Size.h"
#include "WynfoldCore/Storage/JSONDecodingError.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold::json_values {

using nlohmann::json;

// A JSON value together with where it stands in the text, for error messages.
struct Located {
    const json& value;
    std::string path;

    [[noreturn]] void fail(std::string_view problem) const;

    // The object's member under `key`; a missing or null member is a fault.
    Located required(std::string_view key) const;
    // The object's member under `key`, or absent when it is missing or null.
    std::optional<Located> optional(std::string_view key) const;
    // The array's elements, each with its index in the path.
    std::vector<Located> elements() const;
    // Asserts that the value is an object.
    const Located& object() const;
};

Located root(const json& value);

std::string text(const Located& located);
bool boolean(const Located& located);
double number(const Located& located);
std::uint32_t uint32(const Located& located);
std::int32_t int32(const Located& located);
std::int64_t int64(const Located& located);
std::uint64_t uint64(const Located& located);
Date date(const Located& located);
UUID uuid(const Located& located);
Size size(const Located& located);
Rect rect(const Located& located);
std::map<std::string, std::string> textMap(const Located& located);
std::vector<std::string> textList(const Located& located);

json encode(Date date);
json encode(const UUID& uuid);
json encode(Size size);
json encode(const Rect& rect);

// Reads an optional member with `read`, absent when the member is missing or null.
template <class Read>
auto optionalMember(const Located& object, std::string_view key, Read read)
    -> std::optional<decltype(read(object))> {
    if (auto member = object.optional(key))
        return read(*member);
    return std::nullopt;
}

// Writes `value` under `key` only when it is present; absent fields leave their key out.
template <class T, class Encode>
void putOptional(json& object, const char* key, const std::optional<T>& value, Encode encodeValue) {
    if (value)
        object[key] = encodeValue(*value);
}

} // namespace wynfold::json_values
