// The value of an Accessibility attribute: a small closed set of shapes.
#pragma once

#include "Platform/Accessibility/AXElement.h"
#include "WynfoldCore/Geometry/Point.h"
#include "WynfoldCore/Geometry/Size.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wynfold::platform {

// A file or web location, kept apart from plain text as the platform does.
struct AXURL {
    std::string location;
    bool operator==(const AXURL&) const = default;
};

using AXElementList = std::vector<AXElement>;
using AXNames = std::vector<std::string>;

// Boolean, number, text, point, size, element, element list, URL, list of names.
using AXValue =
    std::variant<bool, double, std::string, Point, Size, AXElement, AXElementList, AXURL, AXNames>;

// A value of the wanted shape, or absent: a value of another shape counts as absent.
template <class T> std::optional<T> as(const std::optional<AXValue>& value) {
    if (!value)
        return std::nullopt;
    if (const auto* typed = std::get_if<T>(&*value))
        return *typed;
    return std::nullopt;
}

// A number or Boolean read as a Boolean, the way the platform's numbers answer boolValue.
inline std::optional<bool> asBooleanNumber(const std::optional<AXValue>& value) {
    if (auto boolean = as<bool>(value))
        return boolean;
    if (auto number = as<double>(value))
        return *number != 0;
    return std::nullopt;
}

} // namespace wynfold::platform
