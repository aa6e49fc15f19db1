/*
 * Turns elements that simdjson has parsed into checked C++ values, and a few of those values back
 * into nlohmann-json. Decoding starts at `root` and walks down through Located or Fields to the
 * typed readers at the leaves. Each child points at its parent's Located, so parents must stay in
 * place while their children are in use. The first fault follows those pointers up to spell its
 * path and leaves as a JSONDecodingFailure. A repeated key is a fault too, found by Fields, by
 * `textMap` or by the recursive `repeatedKeyIn`.
 */
#include "WynfoldCore/Storage/JSONValues.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace wynfold::json_values {
namespace {

using simdjson::dom::element_type;

// Whole numbers arrive as signed, unsigned or floating-point JSON numbers; a fraction-free
// float such as 3.0 counts as the whole number 3.
template <class Integer> Integer wholeNumber(const Located& located) {
    using Limits = std::numeric_limits<Integer>;
    const auto& value = located.value;
    const auto outOfRange = [&]() -> Integer {
        located.fail("is not a whole number from " + std::to_string(Limits::min()) + " to " +
                     std::to_string(Limits::max()));
    };
    // simdjson gives UINT64 only to integers too large for a signed 64-bit number, so ordinary
    // positive ones arrive as INT64 even when an unsigned field is being read.
    switch (value.type()) {
    case element_type::UINT64: {
        const std::uint64_t number = value.get_uint64().value_unsafe();
        if (number > static_cast<std::uint64_t>(Limits::max()))
            return outOfRange();
        return static_cast<Integer>(number);
    }
    case element_type::INT64: {
        const std::int64_t number = value.get_int64().value_unsafe();
        if constexpr (Limits::is_signed) {
            if (number < static_cast<std::int64_t>(Limits::min()) ||
                number > static_cast<std::int64_t>(Limits::max()))
                return outOfRange();
        } else {
            // The sign is tested before the cast: -1 as an unsigned 64-bit number is
            // 18446744073709551615, which would pass as a uint64.
            if (number < 0 || static_cast<std::uint64_t>(number) > Limits::max())
                return outOfRange();
        }
        return static_cast<Integer>(number);
    }
    case element_type::DOUBLE: {
        const double number = value.get_double().value_unsafe();
        // 2^digits is exactly representable; the range's upper end is below it.
        const double upperExclusive = std::ldexp(1.0, Limits::digits);
        // The lower end is 0 or a negative power of two, exact as a double, so it can be compared
        // inclusively.
        const double lower = static_cast<double>(Limits::min());
        // For a uint32, 3.5 fails the truncation test and 4294967296.0 the upper bound, while
        // 4294967295.0 passes. All of this must precede the cast below, which is undefined for a
        // value outside the integer's range.
        if (!std::isfinite(number) || std::trunc(number) != number || number < lower ||
            number >= upperExclusive)
            return outOfRange();
        return static_cast<Integer>(number);
    }
    default:
        located.fail("is not a number");
    }
}

} // namespace

// Builds the text from the outermost parent inwards: "" for the root, then "[0]",
// "[0].assignments", "[0].assignments[2]". The parent's kind decides whether `index` or `key` is
// used, and a key with nothing before it gets no dot.
std::string Located::path() const {
    if (!parent)
        return {};
    auto text = parent->path();
    if (parent->value.is_array())
        return text + "[" + std::to_string(index) + "]";
    return text.empty() ? std::string(key) : text + "." + std::string(key);
}

// `problem` continues a sentence that the path begins, as in "[0].id is not a number", so it
// starts with a verb.
void Located::fail(std::string_view problem) const {
    throw JSONDecodingFailure(JSONDecodingError{path(), std::string(problem)});
}

const Located& Located::object() const {
    if (!value.is_object())
        fail("is not an object");
    return *this;
}

// Walks the object anew at each call and takes the first member of that name, so a repeated key
// goes unnoticed here. The result keeps `name` itself as its key: the characters must outlive it.
std::optional<Located> Located::optional(std::string_view name) const& {
    object();
    simdjson::dom::element member;
    if (value.get_object().value_unsafe().at_key(name).get(member) != simdjson::SUCCESS ||
        member.is_null())
        return std::nullopt;
    return Located{member, this, name};
}

Located Located::required(std::string_view name) const& {
    auto member = optional(name);
    // The absent member has no value, so this Located borrows the object's own; `path` looks only
    // at its parent and key. A null member is also reported as missing.
    if (!member)
        throw JSONDecodingFailure(
            JSONDecodingError{Located{value, this, name}.path(), "is missing"});
    return *member;
}

std::vector<Located> Located::elements() const& {
    if (!value.is_array())
        fail("is not an array");
    const auto array = value.get_array().value_unsafe();
    std::vector<Located> result;
    result.reserve(array.size());
    std::size_t position = 0;
    for (const auto element : array)
        result.push_back(Located{element, this, {}, position++});
    return result;
}

// Keeps null members and repeated keys, which `textMap` relies on to notice a key named twice.
std::vector<Located> Located::members() const& {
    object();
    const auto members = value.get_object().value_unsafe();
    std::vector<Located> result;
    result.reserve(members.size());
    for (const auto member : members)
        result.push_back(Located{member.value, this, member.key});
    return result;
}

Located root(simdjson::dom::element value) {
    return Located{value};
}

namespace {

// At the root the fault is a whole sentence, "The text holds the key "id" twice."; deeper down it
// follows the path, as in "[0] holds the key "id" twice".
JSONDecodingError repeated(const Located& object, std::string_view key) {
    const auto path = object.path();
    const auto problem = "holds the key \"" + std::string(key) + "\" twice";
    return path.empty() ? JSONDecodingError{"", "The text " + problem + "."}
                        : JSONDecodingError{path, problem};
}

// A key that two members share; pair by pair for the few members objects have, by sorting
// for many.
template <class Members, class KeyOf>
std::optional<std::string_view> sharedKey(const Members& members, std::size_t count, KeyOf keyOf) {
    constexpr std::size_t pairwiseLimit = 16;
    // At 16 members this is at most 120 comparisons and needs no allocation. It finds the key
    // whose repetition comes first, while the sorted way below finds the lowest repeated key in
    // byte order.
    if (count <= pairwiseLimit) {
        for (std::size_t later = 1; later < count; ++later)
            for (std::size_t earlier = 0; earlier < later; ++earlier)
                if (keyOf(members[earlier]) == keyOf(members[later]))
                    return keyOf(members[later]);
        return std::nullopt;
    }
    std::vector<std::string_view> keys;
    keys.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        keys.push_back(keyOf(members[index]));
    std::ranges::sort(keys);
    const auto found = std::ranges::adjacent_find(keys);
    // The view is copied out of `keys`, which ends here; its characters belong to the parsed text.
    return found == keys.end() ? std::nullopt : std::optional(*found);
}

} // namespace

// Checks an object's own keys before going into its values, so {"a": {"b": 1, "b": 2}, "a": 0} is
// reported for "a", not "b". Each child Located lives until its call returns, which keeps the
// parent chain whole while a fault's path is spelled out.
std::optional<JSONDecodingError> repeatedKeyIn(const Located& located) {
    // The parser has bounded the depth, so the recursion is bounded too.
    if (located.value.is_array()) {
        // Named first: the range of a for loop must not be a part of a temporary.
        const simdjson::dom::array array = located.value.get_array().value_unsafe();
        std::size_t index = 0;
        for (const auto element : array)
            if (auto found = repeatedKeyIn(Located{element, &located, {}, index++}))
                return found;
        return std::nullopt;
    }
    if (!located.value.is_object())
        return std::nullopt;
    const simdjson::dom::object object = located.value.get_object().value_unsafe();
    std::array<std::string_view, 16> few;
    std::vector<std::string_view> many;
    const auto count = object.size();
    if (count > few.size())
        many.reserve(count);
    std::size_t index = 0;
    for (const auto member : object) {
        if (count > few.size())
            many.push_back(member.key);
        else
            few[index++] = member.key;
    }
    const auto key = count > few.size() ? sharedKey(many, count, std::identity())
                                        : sharedKey(few, count, std::identity());
    if (key)
        return repeated(located, *key);
    for (const auto member : object)
        if (auto found = repeatedKeyIn(Located{member.value, &located, member.key}))
            return found;
    return std::nullopt;
}

// Refuses anything but an object before the unchecked access below. Up to 16 members go into the
// inline array and its hash table; more go into `spilled_`, which is then searched from the front.
Fields::Fields(const Located& object)
    : object_(object.object()) {
    const simdjson::dom::object members = object.value.get_object().value_unsafe();
    const auto count = members.size();
    if (count > inlineCount) {
        spilled_.reserve(count);
        for (const auto member : members)
            spilled_.push_back(Member{member.key, member.value});
        // `begin` chooses the spilled list once it holds something, so it is filled before the
        // check for a shared key.
        count_ = spilled_.size();
        if (const auto key = sharedKey(begin(), count_, [](const Member& m) { return m.key; }))
            throw JSONDecodingFailure(repeated(object_, *key));
        return;
    }
    for (const auto member : members) {
        auto slot = slotOf(member.key);
        // Probes onwards from the key's own slot, from 31 round to 0, until a slot is empty. At
        // most 16 of the 32 slots are ever taken, so the search ends. An equal key would be met on
        // the way, which makes this the check for repeated keys as well.
        for (; slots_[slot] != 0; slot = (slot + 1) % slotCount)
            if (inline_[slots_[slot] - 1].key == member.key)
                throw JSONDecodingFailure(repeated(object_, member.key));
        inline_[count_] = Member{member.key, member.value};
        // Stores the index plus one, because 0 means empty: the first member, at index 0, is
        // entered as 1.
        slots_[slot] = static_cast<std::uint8_t>(++count_);
    }
}

const Fields::Member* Fields::find(std::string_view key) const {
    const Member* found = nullptr;
    if (!spilled_.empty()) {
        for (const auto& member : spilled_)
            if (member.key == key) {
                found = &member;
                break;
            }
    } else {
        // Must probe in the same order as the constructor. Entries are never removed, so the first
        // empty slot proves the key absent.
        for (auto slot = slotOf(key); slots_[slot] != 0; slot = (slot + 1) % slotCount)
            if (inline_[slots_[slot] - 1].key == key) {
                found = &inline_[slots_[slot] - 1];
                break;
            }
    }
    // Marks the member even when its value is null; `finish` then passes over it.
    if (found)
        found->read = true;
    return found;
}

std::optional<Located> Fields::optional(std::string_view key) const {
    const auto* member = find(key);
    if (!member || member->value.is_null())
        return std::nullopt;
    // Refers to the object and to the document's own key, not to this Fields or the caller's
    // `key`, so the result may outlive both.
    return Located{member->value, &object_, member->key};
}

Located Fields::required(std::string_view key) const {
    auto member = optional(key);
    if (!member)
        throw JSONDecodingFailure(
            JSONDecodingError{Located{object_.value, &object_, key}.path(), "is missing"});
    return *member;
}

// Looks only into members that were not asked for. Repeated keys inside a member that was read are
// left to whoever decodes it, through a Fields of its own or a reader such as `textMap`.
void Fields::finish() const {
    for (const auto* member = begin(); member != end(); ++member)
        if (!member->read)
            if (auto found = repeatedKeyIn(Located{member->value, &object_, member->key}))
                throw JSONDecodingFailure(std::move(*found));
}

std::string text(const Located& located) {
    std::string_view value;
    if (located.value.get_string().get(value) != simdjson::SUCCESS)
        located.fail("is not a text");
    return std::string(value);
}

bool boolean(const Located& located) {
    bool value = false;
    if (located.value.get_bool().get(value) != simdjson::SUCCESS)
        located.fail("is not true or false");
    return value;
}

double number(const Located& located) {
    if (!located.value.is_number())
        located.fail("is not a number");
    // Integers are converted too, and beyond 2^53 they may be rounded: 9007199254740993 becomes
    // 9007199254740992.
    const double value = located.value.get_double().value_unsafe();
    if (!std::isfinite(value))
        located.fail("is not a finite number");
    return value;
}

std::uint32_t uint32(const Located& located) {
    return wholeNumber<std::uint32_t>(located);
}
std::int32_t int32(const Located& located) {
    return wholeNumber<std::int32_t>(located);
}
std::int64_t int64(const Located& located) {
    return wholeNumber<std::int64_t>(located);
}
std::uint64_t uint64(const Located& located) {
    return wholeNumber<std::uint64_t>(located);
}

Date date(const Located& located) {
    return Date{number(located)};
}

UUID uuid(const Located& located) {
    const auto parsed = UUID::parse(text(located));
    if (!parsed)
        located.fail("is not a UUID");
    return *parsed;
}

namespace {

// The two elements of a pair such as [width, height]; `shape` is the fault of an array of
// another length. No list is made: sizes and frames are many.
std::pair<Located, Located> twoElements(const Located& located, std::string_view shape) {
    if (!located.value.is_array())
        located.fail("is not an array");
    const auto array = located.value.get_array().value_unsafe();
    // The length is settled before the iterator is used, since both elements are read without a
    // further check.
    if (array.size() != 2)
        located.fail(shape);
    auto element = array.begin();
    const Located first{*element, &located, {}, 0};
    ++element;
    // Both results point at the caller's `located`, not at each other, so they can be returned by
    // value as long as that one stays.
    return {first, Located{*element, &located, {}, 1}};
}

} // namespace

Size size(const Located& located) {
    const auto [width, height] = twoElements(located, "is not a size [width, height]");
    return Size{number(width), number(height)};
}

// [[10, 20], [300, 200]] gives the origin (10, 20) and a size of 300 by 200. `origin` and `extent`
// are named because the inner elements point at them: a fault in the height is then placed at
// "[1][1]".
Rect rect(const Located& located) {
    const auto [origin, extent] =
        twoElements(located, "is not a rectangle [[x, y], [width, height]]");
    const auto [x, y] = twoElements(origin, "is not a point [x, y]");
    return Rect{Point{number(x), number(y)}, size(extent)};
}

std::map<std::string, std::string> textMap(const Located& located) {
    std::map<std::string, std::string> result;
    for (const auto& member : located.members())
        if (!result.emplace(member.key, text(member)).second)
            throw JSONDecodingFailure(repeated(located, member.key));
    return result;
}

std::vector<std::string> textList(const Located& located) {
    std::vector<std::string> result;
    for (const auto& element : located.elements())
        result.push_back(text(element));
    return result;
}

json encode(Date date) {
    return date.secondsSinceReferenceDate;
}

json encode(const UUID& uuid) {
    return uuid.uuidString();
}

json encode(Size size) {
    return json::array({size.width, size.height});
}

// Nests the arrays as [[x, y], [width, height]], the form `rect` reads back.
json encode(const Rect& rect) {
    return json::array({json::array({rect.origin.x, rect.origin.y}), encode(rect.size)});
}

} // namespace wynfold::json_values
