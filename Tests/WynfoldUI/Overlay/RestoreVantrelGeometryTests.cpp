// Where the overlay's animation draws: the tilted track, the phase that turns once every 18 s
// and stands still at the outcome or with reduced motion, the arc and the icons on the track.
#include "WynfoldUI/Overlay/RestoreVantrelGeometry.h"

#include <gtest/gtest.h>
#include <numbers>

namespace wynfold::ui {
namespace {

using namespace vantrel;
constexpr double pi = std::numbers::pi;
const QPointF c(150, 88);

void expectNear(QPointF point, QPointF expected) {
    EXPECT_NEAR(point.x(), expected.x(), 0.005);
    EXPECT_NEAR(point.y(), expected.y(), 0.005);
}

TEST(RestoreVantrel, TheTrackIsATiltedEllipseRunningClockwise) {
    expectNear(ellipsePoint(c, 0), c + QPointF(117.93, -38.32));
    expectNear(ellipsePoint(c, pi / 2), c + QPointF(17.00, 52.31));
    expectNear(ellipsePoint(c, pi), c + QPointF(-117.93, 38.32));

    const auto track = trackPoints(c);
    ASSERT_EQ(track.size(), 101u);
    expectNear(track.front(), track.back());
}

TEST(RestoreVantrel, ThePhaseTurnsOnceIn18SecondsAndStopsAtTheOutcome) {
    RestoreOverlayState state{.startedAt = platform::Instant{platform::seconds(10)}};
    const platform::Instant later{platform::seconds(14.5)};
    EXPECT_DOUBLE_EQ(elapsedSeconds(state, later), 4.5);
    EXPECT_NEAR(phase(4.5, false), pi / 2, 1e-12);
    EXPECT_EQ(phase(4.5, true), 0) << "nothing moves with reduced motion";
    expectNear(iconCentre(c, phase(4.5, false), 0, 3), c + QPointF(17.00, 52.31));

    state.stoppedAt = platform::Instant{platform::seconds(12)};
    EXPECT_DOUBLE_EQ(elapsedSeconds(state, later), 2) << "frozen when the outcome was set";
}

TEST(RestoreVantrel, TheArcEndsAtThePhaseAndTheIconsSpreadFromItsHead) {
    const auto arc = arcPoints(c, 0);
    ASSERT_EQ(arc.size(), 25u);
    expectNear(arc.front(), ellipsePoint(c, -0.7));
    expectNear(arc.back(), ellipsePoint(c, 0));

    // One app rides the arc's head.
    expectNear(iconCentre(c, 0, 0, 1), ellipsePoint(c, 0));
    expectNear(iconCentre(c, 0, 0, 4), ellipsePoint(c, 0));
    expectNear(iconCentre(c, 0, 1, 4), ellipsePoint(c, pi / 2));
    expectNear(iconCentre(c, 0, 3, 4), ellipsePoint(c, 3 * pi / 2));
}

} // namespace
} // namespace wynfold::ui
