// Where the overlay's animation draws: the tilted elliptical track around the window glyph, the
// bright arc that ends at the current phase, and the app icons spread evenly along the track.
// Angles are radians; a growing angle runs clockwise on screen (y grows downwards).
#pragma once

#include "Wynfold/Overlay/RestoreOverlayState.h"

#include <QPointF>
#include <vector>

namespace wynfold::ui::vantrel {

inline constexpr double longRadius = 124;
inline constexpr double shortRadius = 55;
inline constexpr double secondsPerTurn = 18;
inline constexpr double arcLength = 0.7;
inline constexpr int trackSegments = 100;
inline constexpr int arcSegments = 24;

// The point of the track at `angle` around `centre`: an ellipse of semi-axes 124 and 55 whose
// long axis is turned by 18 degrees, its right end higher than the centre.
QPointF ellipsePoint(QPointF centre, double angle);

// Seconds of animation the picture shows at `now`: it stands still once the outcome is set.
double elapsedSeconds(const RestoreOverlayState& state, platform::Instant now);
// The phase at `elapsed` seconds: one turn every 18 seconds, 0 with reduced motion.
double phase(double elapsed, bool reduceMotion);

// The closed track through 101 points, and the arc through 25 points ending at `phase`.
std::vector<QPointF> trackPoints(QPointF centre);
std::vector<QPointF> arcPoints(QPointF centre, double phase);

// The centre of icon `index` of `count`: the first at the head of the arc, the others at equal
// steps clockwise from it.
QPointF iconCentre(QPointF centre, double phase, std::size_t index, std::size_t count);

} // namespace wynfold::ui::vantrel
