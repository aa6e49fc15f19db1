// Which live window a saved window is, and putting a window back where a snapshot says it was.
#include "Support/ModelWorld.h"
#include "Support/RunTask.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;

const Date launch{700000000};

struct MatchingWindow : ::testing::Test {
    ModelWorld fixture;
    WynfoldModel* model = nullptr;
    // Two screens side by side, each with one Desktop: 11 on the left, 21 on the right.
    const Display left{.id = "LEFT",
                       .frame = Rect::make(0, 0, 1000, 800),
                       .usableFrame = Rect::make(0, 25, 1000, 775),
                       .desktops = {Desktop{.id = 11, .displayID = "LEFT"}}};
    const Display right{.id = "RIGHT",
                        .frame = Rect::make(1000, 0, 1000, 800),
                        .usableFrame = Rect::make(1000, 25, 1000, 775),
                        .desktops = {Desktop{.id = 21, .displayID = "RIGHT"}}};

    void SetUp() override {
        fixture.world.screen("Built-in Display", Rect::make(0, 0, 1440, 900));
        model = &fixture.startModel();
        model->picture().setDisplays({left, right});
    }

    static AppWindow window(Rect frame = Rect::make(100, 100, 400, 300),
                            std::vector<std::uint64_t> spaces = {11}) {
        return AppWindow{.id = 5,
                         .pid = 50,
                         .bundleID = "org.example.Editor",
                         .launchDate = launch,
                         .frame = frame,
                         .spaces = std::move(spaces)};
    }

    static SavedAssignment saved(std::string displayID = "LEFT") {
        return SavedAssignment{.id = 5,
                               .pid = 50,
                               .bundleID = "org.example.Editor",
                               .launchDate = launch,
                               .displayID = std::move(displayID),
                               .windowSize = Size{400, 300}};
    }
};

TEST_F(MatchingWindow, TheMatchIsTheSameWindowOfTheSameLaunch) {
    auto other = window();
    other.launchDate = Date{700000001};
    auto undated = window();
    undated.launchDate = std::nullopt;
    auto first = window();
    first.title = "first";
    auto second = window();
    second.title = "second";

    model->picture().setWindows({other, undated});
    EXPECT_FALSE(model->picture().matchingWindow(saved()))
        << "another launch date, or none, is not it";
    model->picture().setWindows({other, first, second});
    EXPECT_EQ(model->picture().matchingWindow(saved())->title, "first");
    auto unsaved = saved();
    unsaved.launchDate = std::nullopt;
    model->picture().setWindows({undated});
    EXPECT_TRUE(model->picture().matchingWindow(unsaved)) << "two absent dates are equal";
}

// A window is snapshotted at (50, 60) on Desktop 1, then moved away to Desktop 2; restoring the
// snapshot brings it back, landing as far off as its app places it.
struct ReturnToSnapshot : ::testing::Test {
    ModelWorld fixture;
    std::uint32_t notes = 0;

    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        notes = fixture.open(ModelWorld::editorID, "Notes", 1, Rect::make(50, 60, 800, 600));
    }

    testing::TaskOutcome<void> returnWindow(Point movedTo, Point landsOff) {
        auto& model = fixture.startModel();
        const auto snapshot = model.engine().snapshot(model.picture().windows().front());
        auto& window = *fixture.world.desktop.window(notes);
        window.frame.origin = movedTo;
        window.spaces = {fixture.world.desktopID(0, 2)};
        window.moveOffset = landsOff;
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

} // namespace
} // namespace wynfold
