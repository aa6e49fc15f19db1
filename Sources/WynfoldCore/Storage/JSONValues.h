// Strict reading and writing of the value forms every stored file shares: text, Booleans,
// whole numbers within a field's range, dates as seconds since 2001, UUIDs, sizes and
// rectangles as nested arrays. A reader throws JSONDecodingFailure at the first fault. Stored
// texts are read with simdjson (fast enough for a large setups.json) and written with
// nlohmann-json.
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
#include <simdjson.h>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold::json_values {

using nlohmann::json;

// A value of a parsed stored text together with where it stands in the text, for error
// messages. The path is only spelled out when a fault is reported: a child refers to its
// parent, so a Located lives no longer than the one it came from.
struct Located {
    simdjson::dom::element value;
    const Located* parent = nullptr;
    std::string_view key;  // its key in the parent object
    std::size_t index = 0; // its index in the parent array

    // Where it is, e.g. "[0].assignments[2].id"; empty for the whole text.
    std::string path() const;
    [[noreturn]] void fail(std::string_view problem) const;

    // The object's member under `key`; a missing or null member is a fault.
    Located required(std::string_view key) const&;
    // The object's member under `key`, or absent when it is missing or null.
    std::optional<Located> optional(std::string_view key) const&;
    // The array's elements, each with its index.
    std::vector<Located> elements() const&;
    // The object's members in their order, each with its key.
    std::vector<Located> members() const&;
    // What is read from a temporary would outlive it: name the value first.
    Located required(std::string_view key) const&& = delete;
    std::optional<Located> optional(std::string_view key) const&& = delete;
    std::vector<Located> elements() const&& = delete;
    std::vector<Located> members() const&& = delete;
    // Asserts that the value is an object.
    const Located& object() const;
};

Located root(simdjson::dom::element value);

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
