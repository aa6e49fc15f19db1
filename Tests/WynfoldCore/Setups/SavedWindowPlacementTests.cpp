// How a saved frame carries over to a screen of another size.
#include "WynfoldCore/Setups/SavedWindowPlacement.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

void expectNear(const std::optional<Rect>& actual, const Rect& expected) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(actual->origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual->origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual->size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual->size.height, expected.size.height, 1e-9);
}

TEST(SavedWindowPlacement, AdaptsProportionallyToAnotherScreen) {
    const SavedWindowPlacement placement{Rect::make(100, 100, 500, 400),
                                         Rect::make(0, 0, 1000, 800)};
    EXPECT_EQ(placement.adapted(Rect::make(2000, 0, 2000, 1600)), Rect::make(2200, 200, 1000, 800));
}

TEST(SavedWindowPlacement, AdaptingToTheSavedScreenGivesBackTheFrame) {
    const Rect usable = Rect::make(-1440, 23, 1440, 877);
    const Rect frame = Rect::make(-1337.3, 61.7, 711.1, 433.9);
    expectNear(SavedWindowPlacement{frame, usable}.adapted(usable), frame);
}

TEST(SavedWindowPlacement, AFrameThatStuckOutComesBackInside) {
    const Rect usable = Rect::make(0, 0, 1000, 800);
    // Wider than its screen and hanging off the left: cut to the width, pushed right.
    expectNear(SavedWindowPlacement{Rect::make(-50, 100, 1200, 400), usable}.adapted(usable),
               Rect::make(0, 100, 1000, 400));
    // Hanging off the bottom only: pushed up, its size kept.
    expectNear(SavedWindowPlacement{Rect::make(100, 600, 300, 400), usable}.adapted(usable),
               Rect::make(100, 400, 300, 400));
}

TEST(SavedWindowPlacement, BrokenGeometryAdaptsToNothing) {
    const SavedWindowPlacement zeroWidthScreen{Rect::make(0, 0, 500, 400),
                                               Rect::make(0, 0, 0, 800)};
    EXPECT_FALSE(zeroWidthScreen.isValid());
    EXPECT_EQ(zeroWidthScreen.adapted(Rect::make(0, 0, 1000, 800)), std::nullopt);

    const SavedWindowPlacement valid{Rect::make(0, 0, 500, 400), Rect::make(0, 0, 1000, 800)};
    EXPECT_TRUE(valid.isValid());
    EXPECT_EQ(valid.adapted(Rect::make(0, 0, -0.0, 800)), std::nullopt);

    // Both frames valid, but the proportion overflows.
    const SavedWindowPlacement overflowing{Rect::make(0, 0, 1e300, 400),
                                           Rect::make(0, 0, 1e-300, 800)};
    EXPECT_TRUE(overflowing.isValid());
    EXPECT_EQ(overflowing.adapted(Rect::make(0, 0, 1000, 800)), std::nullopt);
}

} // namespace
} // namespace wynfold
