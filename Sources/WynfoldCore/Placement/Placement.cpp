/*
 * Stateless arithmetic and checks on window frames, in points. One group of functions judges a
 * live window: the tolerance comparisons feed `matchesRestore`, which first needs
 * `isAtDestination` to hold. The other works out where a window goes: `geometryForRestore` takes
 * the adapted placement or else a size from `sizeForRestore`, and `restoredFrame` finds an origin
 * through `translatedOrigin`. Failure comes back as false or an empty optional, so callers must
 * test the result before using it.
 */
#include "WynfoldCore/Placement/Placement.h"

#include <algorithm>
#include <cmath>

namespace wynfold {
namespace {

// A NaN on either side gives false, and so do two equal infinities, because their difference is
// NaN.
bool within(double a, double b, double tolerance) {
    return std::abs(a - b) <= tolerance;
}

bool positiveFinite(double value) {
    return std::isfinite(value) && value > 0;
}

} // namespace

bool Placement::validSize(Size size) {
    return positiveFinite(size.width) && positiveFinite(size.height);
}

// The far edges need their own test: a finite origin plus a finite size can still overflow to
// infinity.
bool Placement::validFrame(const Rect& frame) {
    return positiveFinite(frame.width()) && positiveFinite(frame.height()) &&
           std::isfinite(frame.origin.x) && std::isfinite(frame.origin.y) &&
           std::isfinite(frame.maxX()) && std::isfinite(frame.maxY());
}

bool Placement::fits(Size size, const Rect& rect) {
    return validSize(size) && size.width <= rect.width() && size.height <= rect.height();
}

bool Placement::unchangedSize(Size a, Size b, double tolerance) {
    return within(a.width, b.width, tolerance) && within(a.height, b.height, tolerance);
}

bool Placement::unchangedOrigin(Point a, Point b, double tolerance) {
    return within(a.x, b.x, tolerance) && within(a.y, b.y, tolerance);
}

bool Placement::unchangedFrame(const Rect& a, const Rect& b, double tolerance) {
    return unchangedOrigin(a.origin, b.origin, tolerance) &&
           unchangedSize(a.size, b.size, tolerance);
}

// The count is tested before the first element is read, so an empty list returns false without
// being touched.
bool Placement::isAtDestination(const std::vector<std::uint64_t>& spaces, std::uint64_t target,
                                const Rect& frame, const Rect& display) {
    // A window shown on every Desktop, or on none, has not been put anywhere in particular.
    if (spaces.size() != 1 || spaces.front() != target)
        return false;
    return display.contains(frame.center());
}

bool Placement::matchesRestore(const std::vector<std::uint64_t>& spaces, std::uint64_t target,
                               const Rect& frame, const Rect& display,
                               std::optional<Size> savedSize, std::optional<Point> savedOrigin) {
    if (!isAtDestination(spaces, target, frame, display))
        return false;
    // An absent saved size or origin is skipped, not failed. With a saved width of 800, a live
    // width of 804 matches and 805 does not.
    if (savedSize && (!validSize(*savedSize) ||
                      !unchangedSize(*savedSize, frame.size, restoreGeometryTolerance)))
        return false;
    if (savedOrigin && !unchangedOrigin(*savedOrigin, frame.origin, restoreGeometryTolerance))
        return false;
    return true;
}

// Each axis is cut separately: 1200 x 500 going to 800 x 900 on a 1000 x 700 destination passes
// through 800 x 500.
Size Placement::transitSize(Size current, Size target, const Rect& destination) {
    return Size{std::min({destination.width(), target.width, current.width}),
                std::min({destination.height(), target.height, current.height})};
}

std::optional<Point> Placement::translatedOrigin(const Rect& frame, const Rect& from,
                                                 const Rect& to) {
    const double width = frame.width();
    const double height = frame.height();
    // Written as a negated "all hold" so that a NaN size, which fails every comparison, is turned
    // away too.
    if (!(width > 0 && height > 0 && width <= to.width() && height <= to.height()))
        return std::nullopt;
    double x = to.minX() + (frame.minX() - from.minX());
    double y = to.minY() + (frame.minY() - from.minY());
    // The size check above keeps the upper bound from falling below the lower one. A 400 wide
    // frame 1500 into its screen, moved to a screen spanning 1920 to 3200, gets 3420 and is pulled
    // back to 2800.
    x = std::min(std::max(x, to.minX()), to.maxX() - width);
    y = std::min(std::max(y, to.minY()), to.maxY() - height);
    // A screen with an infinite or NaN corner would otherwise send the window to nowhere.
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return Point{x, y};
}

std::optional<Rect> Placement::restoredFrame(const Rect& current, const Rect& from, const Rect& to,
                                             Size size) {
    // The origin must be checked here, since the clamping in `translatedOrigin` would turn an
    // infinite one into a believable screen edge.
    if (!fits(size, to) || !std::isfinite(current.origin.x) || !std::isfinite(current.origin.y))
        return std::nullopt;
    const auto origin = translatedOrigin(Rect{current.origin, size}, from, to);
    if (!origin)
        return std::nullopt;
    return Rect{*origin, size};
}

std::optional<Size> Placement::sizeForRestore(std::optional<Size> saved, Size current,
                                              const Rect& destination) {
    // An invalid saved size gives nothing; it does not fall back to the current size.
    const Size size = saved.value_or(current);
    if (!validSize(size) || !positiveFinite(destination.width()) ||
        !positiveFinite(destination.height()))
        return std::nullopt;
    return Size{std::min(destination.width(), size.width),
                std::min(destination.height(), size.height)};
}

std::optional<RestoredWindowGeometry>
Placement::geometryForRestore(std::optional<Size> savedSize,
                              const std::optional<SavedWindowPlacement>& placement,
                              Size currentSize, const Rect& destination) {
    // Checked before the placement, so an invalid saved size gives nothing even when a placement
    // exists.
    if ((savedSize && !validSize(*savedSize)) || !validFrame(destination))
        return std::nullopt;
    if (placement) {
        // A placement that cannot be adapted says the saved geometry is broken; the saved size
        // alone would put the window somewhere the user never chose.
        const auto frame = placement->adapted(destination);
        if (!frame)
            return std::nullopt;
        return RestoredWindowGeometry{frame->size, frame->origin};
    }
    const auto size = sizeForRestore(savedSize, currentSize, destination);
    if (!size)
        return std::nullopt;
    return RestoredWindowGeometry{*size, std::nullopt};
}

} // namespace wynfold
