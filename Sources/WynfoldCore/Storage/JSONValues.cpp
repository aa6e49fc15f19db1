#include "WynfoldCore/Storage/JSONValues.h"

#include <cmath>
#include <limits>

namespace wynfold::json_values {
namespace {

// Whole numbers arrive as signed, unsigned or floating-point JSON numbers; a fraction-free
// float such as 3.0 counts as the whole number 3.
template <class Integer> Integer wholeNumber(const Located& located) {
    using Limits = std::numeric_limits<Integer>;
    const json& value = located.value;
    const auto outOfRange = [&]() -> Integer {
        located.fail("is not a whole number from " + std::to_string(Limits::min()) + " to " +
                     std::to_string(Limits::max()));
    };
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(Limits::max()))
            return outOfRange();
        return static_cast<Integer>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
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
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 2^digits is exactly representable; the range's upper end is below it.
        const double upperExclusive = std::ldexp(1.0, Limits::digits);
        const double lower = static_cast<double>(Limits::min());
        if (!std::isfinite(number) || std::trunc(number) != number || number < lower ||
            number >= upperExclusive)
            return outOfRange();
        return static_cast<Integer>(number);
    }
    located.fail("is not a number");
}

} // namespace

void Located::fail(std::string_view problem) const {
    throw JSONDecodingFailure(JSONDecodingError{path, std::string(problem)});
}

const Located& Located::object() const {
    if (!value.is_object())
        fail("is not an object");
    return *this;
}

Located Located::required(std::string_view key) const {
    object();
    const auto member = value.find(key);
    const std::string memberPath = path.empty() ? std::string(key) : path + "." + std::string(key);
    if (member == value.end() || member->is_null())
        throw JSONDecodingFailure(JSONDecodingError{memberPath, "is missing"});
    return Located{*member, memberPath};
}

std::optional<Located> Located::optional(std::string_view key) const {
    object();
    const auto member = value.find(key);
    if (member == value.end() || member->is_null())
        return std::nullopt;
    return Located{*member, path.empty() ? std::string(key) : path + "." + std::string(key)};
}

std::vector<Located> Located::elements() const {
    if (!value.is_array())
        fail("is not an array");
    std::vector<Located> result;
    result.reserve(value.size());
    for (std::size_t index = 0; index < value.size(); ++index)
        result.push_back(Located{value[index], path + "[" + std::to_string(index) + "]"});
    return result;
}

Located root(const json& value) {
    return Located{value, ""};
}

std::string text(const Located& located) {
    if (!located.value.is_string())
        located.fail("is not a text");
    return located.value.get<std::string>();
}

bool boolean(const Located& located) {
    if (!located.value.is_boolean())
        located.fail("is not true or false");
    return located.value.get<bool>();
}

double number(const Located& located) {
    if (!located.value.is_number())
        located.fail("is not a number");
    const double value = located.value.get<double>();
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
    located.object();
    std::map<std::string, std::string> result;
    for (const auto& [key, member] : located.value.items())
        result.emplace(key, text(Located{member, located.path + "." + key}));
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
