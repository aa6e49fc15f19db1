// The geometry rules of placing windows: where and at what size a saved window goes back,
// whether a live window already sits where a setup wants it, and how a position carries over
// to another screen. Bad geometry (zero, negative, infinite or NaN) gives false or nothing.
#pragma once

#include "WynfoldCore/Geometry/Point.h"
#include "WynfoldCore/Geometry/Rect.h"
#include "WynfoldCore/Geometry/Size.h"
#include "WynfoldCore/Placement/RestoredWindowGeometry.h"
#include "WynfoldCore/Setups/SavedWindowPlacement.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace wynfold {

struct Placement {
    // Points. A size or origin that moved by at most this much counts as unchanged; window
    // servers round frames, so an exact comparison would flag windows that never moved.
    static constexpr double restoreGeometryTolerance = 4;
    // Points. Apps may keep a window they were asked to move a little off the asked position;
    // an origin at most this far off still counts as put back.
    static constexpr double putBackTolerance = 2;

    // Width and height finite and greater than 0.
    static bool validSize(Size size);
    // A positive finite size at a finite origin whose far edges are finite too.
    static bool validFrame(const Rect& frame);
    // A valid size no wider and no taller than the rectangle.
    static bool fits(Size size, const Rect& rect);

    // Each component within the tolerance, inclusive; frames compare their raw components.
    static bool unchangedSize(Size a, Size b, double tolerance);
    static bool unchangedOrigin(Point a, Point b, double tolerance);
    static bool unchangedFrame(const Rect& a, const Rect& b, double tolerance);

    // True when the window is on exactly the target Desktop, and only there, and the screen
    // holds the centre of its frame.
    static bool isAtDestination(const std::vector<std::uint64_t>& spaces, std::uint64_t target,
                                const Rect& frame, const Rect& display);

    // `isAtDestination`, and the window's size and origin each within 4 points of the saved
    // ones where those are given. A saved size that is not valid never matches.
    static bool matchesRestore(const std::vector<std::uint64_t>& spaces, std::uint64_t target,
                               const Rect& frame, const Rect& display,
                               std::optional<Size> savedSize, std::optional<Point> savedOrigin);

    // The size a window passes through on its way: never larger than where it is now, where it
    // is going, or the destination.
    static Size transitSize(Size current, Size target, const Rect& destination);

    // The origin on the new screen that keeps the frame's offset from the screen's top-left
    // corner, pulled in so that the whole frame lies on the new screen. Nothing when the frame
    // is empty or larger than the new screen.
    static std::optional<Point> translatedOrigin(const Rect& frame, const Rect& from,
                                                 const Rect& to);

    // The frame of the wanted size at the current origin carried over to the new screen.
    // Nothing when the size does not fit the new screen.
    static std::optional<Rect> restoredFrame(const Rect& current, const Rect& from, const Rect& to,
                                             Size size);

    // The saved size, or the current one when nothing was saved, cut to the destination.
    static std::optional<Size> sizeForRestore(std::optional<Size> saved, Size current,
                                              const Rect& destination);

    // Where a saved window goes on a destination usable frame: its saved placement adapted to
    // that frame when there is one (never falling back to the saved size), else its size for
    // restore with no fixed origin.
    static std::optional<RestoredWindowGeometry>
    geometryForRestore(std::optional<Size> savedSize,
                       const std::optional<SavedWindowPlacement>& placement, Size currentSize,
                       const Rect& destination);
};

} // namespace wynfold
