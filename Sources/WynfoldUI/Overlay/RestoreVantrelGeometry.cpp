/*
 * Turns elapsed time into a phase angle and that angle into points on one tilted ellipse. The
 * track, the arc and the icons all go through ellipsePoint(), so they stay on the same curve
 * whatever its radii.
 */
#include "WynfoldUI/Overlay/RestoreVantrelGeometry.h"

#include <cmath>
#include <numbers>

namespace wynfold::ui::vantrel {
namespace {

constexpr double cosTilt = 0.9510565162951535; // cos 18°
constexpr double sinTilt = 0.3090169943749474; // sin 18°
constexpr double fullTurn = 2 * std::numbers::pi;

} // namespace

// Angle 0 gives the right end of the long axis, about (118, -38) from the centre; a quarter turn
// gives about (17, 52), below it.
QPointF ellipsePoint(QPointF centre, double angle) {
    const double along = longRadius * std::cos(angle);
    const double across = shortRadius * std::sin(angle);
    return {centre.x() + along * cosTilt + across * sinTilt,
            centre.y() + across * cosTilt - along * sinTilt};
}

double elapsedSeconds(const RestoreOverlayState& state, platform::Instant now) {
    return state.stoppedAt.value_or(now).secondsSince(state.startedAt);
}

// The result is not wrapped at a full turn, as sine and cosine repeat anyway; 4.5 seconds give a
// quarter turn.
double phase(double elapsed, bool reduceMotion) {
    return reduceMotion ? 0 : fullTurn * elapsed / secondsPerTurn;
}

std::vector<QPointF> trackPoints(QPointF centre) {
    std::vector<QPointF> points;
    // The last step lands on the first point again, which closes the line.
    for (int step = 0; step <= trackSegments; ++step)
        points.push_back(ellipsePoint(centre, fullTurn * step / trackSegments));
    return points;
}

std::vector<QPointF> arcPoints(QPointF centre, double phase) {
    std::vector<QPointF> points;
    for (int step = 0; step <= arcSegments; ++step)
        points.push_back(ellipsePoint(centre, phase - arcLength + arcLength * step / arcSegments));
    return points;
}

QPointF iconCentre(QPointF centre, double phase, std::size_t index, std::size_t count) {
    // With no icon or one, the divisor is 1, so there is no division by zero. With four, icon 1
    // sits a quarter turn past the phase.
    const double spread = count >= 2 ? static_cast<double>(count) : 1.0;
    return ellipsePoint(centre, phase + fullTurn * static_cast<double>(index) / spread);
}

} // namespace wynfold::ui::vantrel
