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

#include <array>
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

// The first object within `located`, in document order, that names a key twice, as a fault.
std::optional<JSONDecodingError> repeatedKeyIn(const Located& located);

// The members of one object, gathered in one walk: a decoder that reads many keys of an object
// asks here instead of walking the object for each key, and a key named twice is a fault at
// once. `finish` checks the members nobody asked for (keys of later versions) the same way, so
// that a text decoded through Fields needs no check of its own for repeated keys. Lives no
// longer than the object it came from.
class Fields {
public:
    explicit Fields(const Located& object);
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    // The member under `key`; a missing or null member is a fault.
    Located required(std::string_view key) const;
    // The member under `key`, or absent when it is missing or null.
    std::optional<Located> optional(std::string_view key) const;
    // No key is named twice in the members that were not asked for.
    void finish() const;

private:
    struct Member {
        std::string_view key;
        simdjson::dom::element value;
        mutable bool read = false;
    };
    // Most objects fit here; larger ones spill into `spilled_`.
    static constexpr std::size_t inlineCount = 16;
    // The members that fit inline are found through a small hash table: a slot holds a
    // member's index plus one, 0 when empty; twice the members, so that probes stay short.
    static constexpr std::size_t slotCount = 2 * inlineCount;
    static std::size_t slotOf(std::string_view key) {
        // The length and a few bytes tell the keys of one record apart well enough.
        const auto size = key.size();
        const auto mixed = static_cast<std::uint32_t>(
            size * 131 + (size ? static_cast<unsigned char>(key[0]) * 31 +
                                     static_cast<unsigned char>(key[size / 2]) * 7 +
                                     static_cast<unsigned char>(key[size - 1])
                               : 0));
        return (mixed * 2654435761u) >> 27;
    }

    const Member* find(std::string_view key) const;
    const Member* begin() const { return spilled_.empty() ? inline_.data() : spilled_.data(); }
    const Member* end() const { return begin() + count_; }

    const Located& object_;
    std::array<Member, inlineCount> inline_;
    std::array<std::uint8_t, slotCount> slots_{};
    std::vector<Member> spilled_;
    std::size_t count_ = 0;
};

// Reads an object through its Fields with `read`, then checks what `read` did not ask for.
template <class Read> auto decodeObject(const Located& located, Read read) {
    const Fields fields(located);
    auto value = read(fields);
    fields.finish();
    return value;
}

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

// Reads an optional member with `read`, absent when the member is missing or null.
template <class Read>
auto optionalMember(const Fields& fields, std::string_view key, Read read)
    -> std::optional<decltype(read(std::declval<const Located&>()))> {
    if (auto member = fields.optional(key))
        return read(*member);
    return std::nullopt;
}

// Writes `value` (an optional of any kind) under `key` only when it is present; absent fields
// leave their key out.
template <class Optional, class Encode>
void putOptional(json& object, const char* key, const Optional& value, Encode encodeValue) {
    if (value)
        object[key] = encodeValue(*value);
}

} // namespace wynfold::json_values
