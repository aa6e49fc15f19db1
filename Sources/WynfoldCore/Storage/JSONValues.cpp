#include "WynfoldCore/Storage/JSONValues.h"

#include <cmath>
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
            if (number < 0 || static_cast<std::uint64_t>(number) > Limits::max())
                return outOfRange();
        }
        return static_cast<Integer>(number);
    }
    case element_type::DOUBLE: {
        const double number = value.get_double().value_unsafe();
        // 2^digits is exactly representable; the range's upper end is below it.
        const double upperExclusive = std::ldexp(1.0, Limits::digits);
        const double lower = static_cast<double>(Limits::min());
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

std::string Located::path() const {
    if (!parent)
        return {};
    auto text = parent->path();
    if (parent->value.is_array())
        return text + "[" + std::to_string(index) + "]";
    return text.empty() ? std::string(key) : text + "." + std::string(key);
}

void Located::fail(std::string_view problem) const {
    throw JSONDecodingFailure(JSONDecodingError{path(), std::string(problem)});
}

const Located& Located::object() const {
    if (!value.is_object())
        fail("is not an object");
    return *this;
}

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

Size size(const Located& located) {
    const auto parts = located.elements();
    if (parts.size() != 2)
        located.fail("is not a size [width, height]");
    return Size{number(parts[0]), number(parts[1])};
}

Rect rect(const Located& located) {
    const auto parts = located.elements();
    if (parts.size() != 2)
        located.fail("is not a rectangle [[x, y], [width, height]]");
    const auto origin = parts[0].elements();
    if (origin.size() != 2)
        parts[0].fail("is not a point [x, y]");
    return Rect{Point{number(origin[0]), number(origin[1])}, size(parts[1])};
}

std::map<std::string, std::string> textMap(const Located& located) {
    std::map<std::string, std::string> result;
    for (const auto& member : located.members())
        result.emplace(member.key, text(member));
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

json encode(const Rect& rect) {
    return json::array({json::array({rect.origin.x, rect.origin.y}), encode(rect.size)});
}

} // namespace wynfold::json_values
