// Putting a window back where a snapshot says it was.
#include "Support/ModelWorld.h"
#include "Support/RunTask.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace wynfold {
namespace {

using testing::ModelWorld;

// A window is snapshotted at (50, 60) on Desktop 1, then moved away to Desktop 2; restoring the
// snapshot brings it back, landing as far off as its app places it.
struct ReturnToSnapshot : ::testing::Test {
    ModelWorld fixture;
    std::uint32_t notes = 0;

    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        notes = fixture.open(ModelWorld::editorID, "Notes", 1, Rect::make(50, 60, 800, 600));
    }

    // `meanwhile` runs once the window is away, before it is returned.
    testing::TaskOutcome<void> returnWindow(
        Point movedTo, Point landsOff, const std::function<void()>& meanwhile = [] {}) {
        auto& model = fixture.startModel();
        const auto snapshot = model.engine().snapshot(model.picture().windows().front());
        auto& window = *fixture.world.desktop.window(notes);
        window.frame.origin = movedTo;
        window.spaces = {fixture.world.desktopID(0, 2)};
        window.moveOffset = landsOff;
        meanwhile();
        return testing::runToEnd(fixture.world.clock, model.engine().putBack(snapshot, {}));
    }

    Rect frame() { return fixture.world.desktop.window(notes)->frame; }
};

TEST_F(ReturnToSnapshot, TwoPointsOffStillCountsAsBack) {
    const auto outcome = returnWindow({300, 200}, {2, -2});
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(frame(), Rect::make(52, 58, 800, 600));
    EXPECT_EQ(fixture.world.desktop.window(notes)->spaces,
              std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
}

TEST_F(ReturnToSnapshot, FurtherOffTheDesktopIsBackButThePositionIsNot) {
    const auto outcome = returnWindow({300, 200}, {0, 2.5});
    try {
        outcome.rethrow();
        ADD_FAILURE() << "no error";
    } catch (const WynfoldError& error) {
        EXPECT_EQ(error.kind(), WynfoldError::Kind::message);
        EXPECT_EQ(error.description(), "The original Desktop was restored, but the app did not "
                                       "restore the exact position.");
    }
    EXPECT_EQ(fixture.world.desktop.window(notes)->spaces,
              std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
}

TEST_F(ReturnToSnapshot, AWindowAlreadyAtItsOriginIsNotCheckedAfterwards) {
    // The app nudges the window 3 points while it changes Desktop: too far for the check, yet
    // the window started at its saved origin, so nothing is checked.
    fixture.world.desktop.after(platform::seconds(0.001), [this](auto& desktop) {
        desktop.window(notes)->frame.origin.x += 3;
    });
    const auto outcome = returnWindow({50, 60}, {0, 0});
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(frame().origin, (Point{53, 60}));
    EXPECT_EQ(fixture.world.desktop.window(notes)->spaces,
              std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
}

TEST_F(ReturnToSnapshot, AReturnTheAppDoesNotKeepFailsWithTheRestoresOwnSentence) {
    // Each time the window is back where it was, its app moves it on.
    using Watch = std::function<void(platform::simulated::SimulatedDesktop&)>;
    auto watch = std::make_shared<Watch>();
    *watch = [this, next = std::weak_ptr<Watch>(watch)](auto& desktop) {
        auto& window = *desktop.window(notes);
        if (window.frame.origin == Point{50, 60})
            window.frame.origin = Point{300, 200};
        if (const auto again = next.lock())
            desktop.after(platform::seconds(0.01), *again);
    };

    const auto outcome = returnWindow(
        {300, 200}, {0, 0}, [&] { fixture.world.desktop.after(platform::seconds(0.01), *watch); });
    try {
        outcome.rethrow();
        ADD_FAILURE() << "no error";
    } catch (const WynfoldError& error) {
        EXPECT_EQ(error.kind(), WynfoldError::Kind::windowNotReady);
        EXPECT_EQ(error.description(), "The window did not keep its saved position, size, or "
                                       "destination. Check the app’s window restrictions and try "
                                       "again.");
    }
}

} // namespace
} // namespace wynfold
