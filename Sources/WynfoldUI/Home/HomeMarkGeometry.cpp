#include "WynfoldUI/Home/HomeMarkGeometry.h"

#include <cmath>
#include <numbers>

namespace wynfold::ui {
namespace {

// cos and sin of the tilt, π/7.
constexpr double tiltCos = 0.9009688679024191;
constexpr double tiltSin = 0.4338837391175581;

} // namespace

double HomeMarkGeometry::angle(Date date, bool reduceMotion) {
    if (reduceMotion)
        return restingAngle;
    // A date before the epoch still lands on the revolution, not before its start.
    double phase = std::fmod(date.secondsSinceReferenceDate, revolutionSeconds);
    if (phase < 0)
        phase += revolutionSeconds;
    return phase / revolutionSeconds * 2 * std::numbers::pi;
}

HomeMarkGeometry::Point HomeMarkGeometry::point(double theta) const {
    const double cx = 0.5 * width, cy = 0.5 * height;
    const double rx = 0.44 * width, ry = 0.28 * height;
    return {cx + rx * std::cos(theta) * tiltCos + ry * std::sin(theta) * tiltSin,
            cy - rx * std::cos(theta) * tiltSin + ry * std::sin(theta) * tiltCos};
}

double HomeMarkGeometry::dotSpeed(double theta) const {
    // The tilt turns the ellipse without changing lengths along it.
    const double rx = 0.44 * width, ry = 0.28 * height;
    const double alongTheta = std::hypot(rx * std::sin(theta), ry * std::cos(theta));
    return alongTheta * 2 * std::numbers::pi / revolutionSeconds;
}

HomeMarkGeometry::Rect HomeMarkGeometry::card() const {
    return {0.5 * width - cardWidth / 2, 0.5 * height - cardHeight / 2, cardWidth, cardHeight};
}

} // namespace wynfold::ui
