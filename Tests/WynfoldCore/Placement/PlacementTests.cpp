// The geometry rules of putting windows back: validity, the inclusive 4-point tolerance, when a
// window is at its destination, and how sizes and origins carry over between screens.
#include "WynfoldCore/Placement/Placement.h"

#include <gtest/gtest.h>
#include <limits>

namespace wynfold {
namespace {

// Every comparison with NaN is false, so a rule that only looked for values that are too large
// would let it through. The cases below feed it in as a size, an origin and a screen frame.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// A size is valid when both sides are finite and above zero. There is no smaller limit than that:
// 0.5 x 0.5 passes, while 0 or -1 in one side is enough to fail.
TEST(Placement, ValidSizesAndFrames) {
    const std::pair<Size, bool> sizes[] = {
        {{800, 600}, true}, {{0.5, 0.5}, true},  {{0, 600}, false},
        {{800, -1}, false}, {{nan, 600}, false}, {{800, infinity}, false},
    };
    for (const auto& [size, valid] : sizes)
        EXPECT_EQ(Placement::validSize(size), valid) << size.width << " x " << size.height;

    // Negative origins are valid, since a screen can lie left of or above the main one. In the
    // last case each number is finite by itself, but 1.7e308 + 1.7e308 is beyond the largest
    // double (about 1.8e308), so the right edge becomes infinite.
    const std::pair<Rect, bool> frames[] = {
        {Rect::make(-1440, 25, 800, 600), true},
        {Rect::make(100, 100, -800, 600), true}, // measured normalized, like any rectangle
        {Rect::make(0, 0, 0, 600), false},
        {Rect::make(nan, 0, 800, 600), false},
        {Rect::make(0, -infinity, 800, 600), false},
        {Rect::make(1.7e308, 0, 1.7e308, 600), false}, // the far edge overflows
    };
    for (const auto& [frame, valid] : frames)
        EXPECT_EQ(Placement::validFrame(frame), valid)
            << frame.origin.x << ", " << frame.origin.y << ", " << frame.size.width << ", "
            << frame.size.height;
}

// Equality still fits, and half a point too wide does not, so no tolerance applies here. The 0 x 0
// size is smaller than the screen but is refused because it is not a valid size.
TEST(Placement, FitsOnlyAValidSizeNoLargerThanTheRectangle) {
    const Rect screen = Rect::make(0, 0, 1000, 700);
    EXPECT_TRUE(Placement::fits({1000, 700}, screen));
    EXPECT_FALSE(Placement::fits({1000.5, 700}, screen));
    EXPECT_FALSE(Placement::fits({0, 0}, screen));
}

TEST(Placement, ToleranceIsInclusiveAtFourPoints) {
    const double t = Placement::restoreGeometryTolerance;
    EXPECT_EQ(t, 4);
    // Each component is compared by itself and in both directions: the width is 4 above and the
    // height 4 below, and both still count as unchanged.
    EXPECT_TRUE(Placement::unchangedSize({800, 600}, {804, 596}, t));
    EXPECT_FALSE(Placement::unchangedSize({800, 600}, {804.01, 600}, t));
    EXPECT_TRUE(Placement::unchangedOrigin({10, 10}, {6, 14}, t));
    EXPECT_FALSE(Placement::unchangedOrigin({10, 10}, {10, 14.01}, t));
    // All four components are off by exactly 4 here, in x, y, width and height, so the differences
    // are not added up. The next check moves only the height, by 4.01, and fails.
    EXPECT_TRUE(
        Placement::unchangedFrame(Rect::make(0, 0, 100, 100), Rect::make(4, -4, 96, 104), t));
    EXPECT_FALSE(
        Placement::unchangedFrame(Rect::make(0, 0, 100, 100), Rect::make(0, 0, 100, 95.99), t));
    // Frames compare raw components: a flipped rectangle is not the same frame.
    EXPECT_FALSE(
        Placement::unchangedFrame(Rect::make(0, 0, 100, 100), Rect::make(100, 0, -100, 100), t));
    // NaN minus NaN is NaN, which is not within any tolerance, so a broken size does not even
    // match itself.
    EXPECT_FALSE(Placement::unchangedSize({nan, 600}, {nan, 600}, t));
}

// The frame is in the same coordinates as the display, and spaces lists the Desktops the window is
// on.
struct DestinationCase {
    const char* name;
    std::vector<std::uint64_t> spaces;
    Rect frame;
    bool expected;
};

// Two conditions must both hold: the target Desktop 7 is the only one the window is on, and the
// centre of its frame lies on the display. Minimum edges belong to the display and maximum edges
// do not, so a centre on the border of two adjoining screens belongs to one of them.
TEST(Placement, IsAtDestination) {
    const Rect display = Rect::make(0, 0, 1000, 800);
    // The centres decide the last four cases. -100 + 200/2 = 0 is on the display, 900 + 100 = 1000
    // and 700 + 100 = 800 are just off it, and the window that hangs off the left has its centre
    // at -300 + 450 = 150, which is on it.
    const DestinationCase cases[] = {
        {"on the target only", {7}, Rect::make(100, 100, 200, 200), true},
        {"on two Desktops", {7, 8}, Rect::make(100, 100, 200, 200), false},
        {"on no Desktop", {}, Rect::make(100, 100, 200, 200), false},
        {"on another Desktop", {8}, Rect::make(100, 100, 200, 200), false},
        {"centre on the minimum edges", {7}, Rect::make(-100, -100, 200, 200), true},
        {"centre on the maximum-X edge", {7}, Rect::make(900, 100, 200, 200), false},
        {"centre on the maximum-Y edge", {7}, Rect::make(100, 700, 200, 200), false},
        {"hanging off but centred on it", {7}, Rect::make(-300, 0, 900, 200), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Placement::isAtDestination(c.spaces, 7, c.frame, display), c.expected) << c.name;
}

// An absent saved size or origin is not compared at all, so it cannot make a match fail.
struct RestoreMatchCase {
    const char* name;
    Rect frame;
    std::optional<Size> savedSize;
    std::optional<Point> savedOrigin;
    bool expected;
};

// A match needs the right Desktop and a centre on the display, and then whatever was saved must
// agree within 4 points. The 0 x 0 frame equals its saved size exactly and is still refused. In
// the last case the size is right, but the centre at x = 2000 + 400 lies beyond the display's
// 1440.
TEST(Placement, MatchesRestore) {
    const Rect display = Rect::make(0, 0, 1440, 900);
    const RestoreMatchCase cases[] = {
        {"nothing saved but the Desktop", Rect::make(10, 10, 300, 300), {}, {}, true},
        {"4 points off in size and origin", Rect::make(14, 6, 804, 596), Size{800, 600},
         Point{10, 10}, true},
        {"4.01 points off in width", Rect::make(10, 10, 804.01, 600), Size{800, 600}, Point{10, 10},
         false},
        {"4.01 points off in y", Rect::make(10, 14.01, 800, 600), Size{800, 600}, Point{10, 10},
         false},
        {"a 0 x 0 saved size never matches", Rect::make(10, 10, 0, 0), Size{0, 0}, {}, false},
        {"a NaN saved origin never matches",
         Rect::make(10, 10, 800, 600),
         {},
         Point{nan, 10},
         false},
        {"right size on another screen", Rect::make(2000, 10, 800, 600), Size{800, 600}, {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Placement::matchesRestore({3}, 3, c.frame, display, c.savedSize, c.savedOrigin),
                  c.expected)
            << c.name;
    // Size and origin are exact here; being on Desktop 4 as well as 3 is what rules the match out.
    EXPECT_FALSE(Placement::matchesRestore({3, 4}, 3, Rect::make(10, 10, 800, 600), display,
                                           Size{800, 600}, Point{10, 10}));
}

// Width and height are each the smallest of the three, taken separately, so the result can be a
// shape none of them has. First case: min(800, 1200, 1000) = 800 and min(600, 500, 700) = 500.
TEST(Placement, TransitSizeIsNeverLargerThanAnyOfTheThree) {
    EXPECT_EQ(Placement::transitSize({800, 600}, {1200, 500}, Rect::make(0, 0, 1000, 700)),
              (Size{800, 500}));
    EXPECT_EQ(Placement::transitSize({1600, 1000}, {1200, 900}, Rect::make(50, 0, 1000, 700)),
              (Size{1000, 700}));
}

// The window's offset from the old screen's corner is added to the new screen's corner, and the
// result is then held inside the new screen. The first case gives 1440 + 100 = 1540 and -100 + 50
// = -50.
TEST(Placement, TranslatedOriginKeepsTheOffsetAndStaysOnTheScreen) {
    const Rect left = Rect::make(0, 0, 1440, 900);
    // For an 800 x 600 window the largest x on this screen is 1440 + 1920 - 800 = 2560. An offset
    // of 1300 would give 2740, so it is pulled back to 2560.
    const Rect right = Rect::make(1440, -100, 1920, 1080);
    EXPECT_EQ(Placement::translatedOrigin(Rect::make(100, 50, 800, 600), left, right),
              (Point{1540, -50}));
    // Hanging over the right edge: pushed left until its right edge meets the screen's.
    EXPECT_EQ(Placement::translatedOrigin(Rect::make(1300, 50, 800, 600), left, right),
              (Point{2560, -50}));
    // Above and left of its old screen: raised to the new screen's corner.
    EXPECT_EQ(Placement::translatedOrigin(Rect::make(-20, -30, 800, 600), left, right),
              (Point{1440, -100}));
    // At 1921 points the window is one point wider than the screen, so no x could keep both edges
    // on it. The answer is then no position, not the nearest one.
    EXPECT_EQ(Placement::translatedOrigin(Rect::make(0, 0, 1921, 600), left, right), std::nullopt)
        << "wider than the new screen";
    EXPECT_EQ(Placement::translatedOrigin(Rect::make(0, 0, 800, 0), left, right), std::nullopt);
    EXPECT_EQ(
        Placement::translatedOrigin(Rect::make(0, 0, 800, 600), Rect::make(nan, 0, 10, 10), right),
        std::nullopt)
        << "a broken screen frame gives no position rather than a NaN one";
}

// The origin is carried over and held in place for the wanted size, not the current one. The
// offset 600 gives 1440 + 600 = 2040, but an 800-point window must start at 1440 + 1000 - 800 =
// 1640 or earlier. A 50-point window could have stayed at 2040.
TEST(Placement, RestoredFrameUsesTheWantedSizeAtTheCarriedOverOrigin) {
    const Rect from = Rect::make(0, 0, 1440, 900);
    const Rect to = Rect::make(1440, 0, 1000, 800);
    // The current frame's own size plays no part: a tiny window restored to a large size.
    EXPECT_EQ(Placement::restoredFrame(Rect::make(600, 100, 50, 50), from, to, {800, 600}),
              Rect::make(1640, 100, 800, 600));
    // One point wider than the destination gives no frame; the wanted size is not cut here, so a
    // caller has to do that first.
    EXPECT_EQ(Placement::restoredFrame(Rect::make(0, 0, 50, 50), from, to, {1001, 600}),
              std::nullopt);
    EXPECT_EQ(Placement::restoredFrame(Rect::make(infinity, 0, 50, 50), from, to, {800, 600}),
              std::nullopt);
}

// Each side is cut separately: 2000 becomes 1440 while 600 stays. The current size is used only
// when no size was saved.
TEST(Placement, SizeForRestoreIsCutToTheDestination) {
    const Rect destination = Rect::make(0, 25, 1440, 875);
    EXPECT_EQ(Placement::sizeForRestore(Size{2000, 600}, {300, 300}, destination),
              (Size{1440, 600}));
    EXPECT_EQ(Placement::sizeForRestore(std::nullopt, {300, 1000}, destination), (Size{300, 875}));
    EXPECT_EQ(Placement::sizeForRestore(Size{0, 600}, {300, 300}, destination), std::nullopt)
        << "a broken saved size does not fall back to the current one";
    EXPECT_EQ(Placement::sizeForRestore(Size{800, 600}, {300, 300}, Rect::make(0, 0, 0, 875)),
              std::nullopt);
}

struct GeometryCase {
    const char* name;
    std::optional<Size> savedSize;
    std::optional<SavedWindowPlacement> placement;
    Rect destination;
    std::optional<RestoredWindowGeometry> expected;
};

// A saved placement is scaled from its old screen to the destination. Here 2000/1000 = 2 and
// 1600/800 = 2, so 500 x 400 becomes 1000 x 800 and the offset 100, 100 becomes 200, 200, which
// gives the origin 2200, 200. Without a placement only a size results, and the origin stays
// absent.
TEST(Placement, GeometryForRestore) {
    const Rect destination = Rect::make(2000, 0, 2000, 1600);
    const SavedWindowPlacement placement{Rect::make(100, 100, 500, 400),
                                         Rect::make(0, 0, 1000, 800)};
    // The saved screen is 0 points wide, so there is no ratio to scale by. The result is nothing
    // at all, even though a valid saved size is given beside it.
    const SavedWindowPlacement brokenPlacement{Rect::make(100, 100, 500, 400),
                                               Rect::make(0, 0, 0, 800)};
    // Wider than the destination on purpose, so that the case with nothing saved shows the cut
    // from 2500 to 2000.
    const Size current{2500, 300};
    const GeometryCase cases[] = {
        {"placement adapted, origin fixed", Size{500, 400}, placement, destination,
         RestoredWindowGeometry{{1000, 800}, Point{2200, 200}}},
        {"nothing saved: current size cut to the destination",
         {},
         {},
         destination,
         RestoredWindowGeometry{{2000, 300}, std::nullopt}},
        {"saved size only",
         Size{640, 480},
         {},
         destination,
         RestoredWindowGeometry{{640, 480}, std::nullopt}},
        {"a 0 x 0 saved size", Size{0, 0}, placement, destination, std::nullopt},
        {"broken placement, valid saved size", Size{500, 400}, brokenPlacement, destination,
         std::nullopt},
        {"broken destination", Size{500, 400}, {}, Rect::make(0, 0, 2000, nan), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Placement::geometryForRestore(c.savedSize, c.placement, current, c.destination),
                  c.expected)
            << c.name;
}

} // namespace
} // namespace wynfold
