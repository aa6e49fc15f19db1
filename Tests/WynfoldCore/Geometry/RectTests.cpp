/*
 * Checks which points a Rect contains, what it measures when its size is negative, and what two of
 * them share.
 */
#include "WynfoldCore/Geometry/Rect.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

TEST(Rect, ContainmentIsHalfOpen) {
    const Rect rect = Rect::make(0, 0, 100, 50);
    EXPECT_TRUE(rect.contains({0, 0}));
    EXPECT_TRUE(rect.contains({99.9, 49.9}));
    EXPECT_FALSE(rect.contains({100, 10})) << "the far edge lies outside";
    EXPECT_FALSE(rect.contains({10, 50}));
}

TEST(Rect, MeasuresAreThoseOfTheNormalizedRectangle) {
    // Starts at (100, 50) and runs back to (0, 0), so the largest x is the origin's own.
    const Rect flipped = Rect::make(100, 50, -100, -50);
    EXPECT_EQ(flipped.normalized(), Rect::make(0, 0, 100, 50));
    EXPECT_EQ(flipped.maxX(), 100);
    EXPECT_EQ(flipped.center(), (Point{50, 25}));
    EXPECT_TRUE(flipped.contains({0, 0}));
}

TEST(Rect, Intersection) {
    EXPECT_EQ(Rect::make(0, 0, 100, 100).intersection(Rect::make(50, 60, 100, 100)),
              Rect::make(50, 60, 50, 40));
    // The squares share only the line x = 10, an overlap of zero width.
    EXPECT_TRUE(Rect::make(0, 0, 10, 10).intersection(Rect::make(10, 0, 10, 10)).isEmpty());
}

} // namespace
} // namespace wynfold
