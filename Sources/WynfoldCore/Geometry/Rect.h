// A rectangle in the engine's global coordinates (top-left origin, y down). Its edges are
// half-open: a point on the maximum edge lies outside. Width and height may be negative;
// the measures below are those of the normalized rectangle.
#pragma once

#include "WynfoldCore/Geometry/Point.h"
#include "WynfoldCore/Geometry/Size.h"

#include <algorithm>

namespace wynfold {

struct Rect {
    Point origin; // points, global top-left coordinates
    Size size;    // points; may be negative before normalizing

    static constexpr Rect make(double x, double y, double width, double height) {
        return Rect{{x, y}, {width, height}};
    }

    constexpr double minX() const { return std::min(origin.x, origin.x + size.width); }
    constexpr double minY() const { return std::min(origin.y, origin.y + size.height); }
    constexpr double width() const { return size.width < 0 ? -size.width : size.width; }
    constexpr double height() const { return size.height < 0 ? -size.height : size.height; }
    constexpr double maxX() const { return minX() + width(); }
    constexpr double maxY() const { return minY() + height(); }
    constexpr double midX() const { return minX() + width() / 2; }
    constexpr double midY() const { return minY() + height() / 2; }
    constexpr Point center() const { return {midX(), midY()}; }
    constexpr bool isEmpty() const { return width() == 0 || height() == 0; }

    constexpr Rect normalized() const { return make(minX(), minY(), width(), height()); }

    // Half-open: minimum <= coordinate < maximum.
    constexpr bool contains(Point point) const {
        return minX() <= point.x && point.x < maxX() && minY() <= point.y && point.y < maxY();
    }

    // The overlap of two rectangles; an empty rectangle at the origin when they do not meet.
    constexpr Rect intersection(const Rect& other) const {
        const double left = std::max(minX(), other.minX());
        const double top = std::max(minY(), other.minY());
        const double right = std::min(maxX(), other.maxX());
        const double bottom = std::min(maxY(), other.maxY());
        if (right <= left || bottom <= top)
            return Rect{};
        return make(left, top, right - left, bottom - top);
    }

    constexpr double area() const { return width() * height(); }

    bool operator==(const Rect&) const = default;
};

} // namespace wynfold
