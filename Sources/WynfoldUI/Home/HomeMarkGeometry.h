// The geometry of the animated Home mark: a tilted ellipse around a small window card, and a
// dot that travels the ellipse once every 40 seconds of wall-clock time, clockwise on screen.
// Lengths are device-independent pixels with y pointing down.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

namespace wynfold::ui {

struct HomeMarkGeometry {
    struct Point {
        double x = 0;
        double y = 0;
    };
    struct Rect {
        double x = 0, y = 0, width = 0, height = 0;
    };

    static constexpr double revolutionSeconds = 40;
    // Where the dot rests while the desktop asks for less motion.
    static constexpr double restingAngle = 0.6;
    static constexpr double cardWidth = 58;
    static constexpr double cardHeight = 44;

    double width = 0;
    double height = 0;

    // The dot's angle at `date`: its place on the 40-second revolution, counted from 1 January
    // 2001, so that after a pause the dot stands where the time says.
    static double angle(Date date, bool reduceMotion);

    // The ellipse point at parameter `theta`: the ellipse turned counter-clockwise by π/7, its
    // radii 0.44 of the width and 0.28 of the height, around the centre.
    Point point(double theta) const;
    // How fast the moving dot travels when it is at `theta`, in pixels a second: faster along
    // the long sides of the ellipse than round its ends.
    double dotSpeed(double theta) const;
    // The window card in the middle, always 58 × 44.
    Rect card() const;
};

} // namespace wynfold::ui
