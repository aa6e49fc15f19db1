// The move test as the model wires it: a move and its undo take a new picture and write the
// report, and a move first reads window access again.
#include "Support/ModelWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;
using testing::readFile;

// "Built-in Display" with two Desktops and "External" to its right with one; the Editor's
// "Notes" window on the first Desktop of the built-in screen.
struct ModelMove : ::testing::Test {
    ModelWorld fixture;
    std::uint32_t notes = 0;
    const Rect home = Rect::make(50, 60, 800, 600);

    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        // Added before the model starts, so that its first picture holds both screens. In
        // desktopID(screen, desktop) screens count from 0 and Desktops from 1: (1, 1) is
        // External's only Desktop, (0, 2) the second one of the built-in screen.
        fixture.world.screen("External", Rect::make(1440, 0, 1920, 1080));
        notes = fixture.open(ModelWorld::editorID, "Notes", 1, home);
    }

    // The window as the simulated desktop has it, independent of the model's picture.
    platform::simulated::SimulatedWindow& window() { return *fixture.world.desktop.window(notes); }

    // The model with Notes chosen and `desktop` as the destination.
    WynfoldModel& start(std::uint64_t destination) {
        auto& model = fixture.startModel();
        const auto& windows = model.picture().windows();
        // The search result is used directly, so "Notes" must be in the model's picture; SetUp
        // opens it before the model starts.
        model.moveTest().select(*std::ranges::find(windows, notes, &AppWindow::id),
                                model.picture().displays());
        model.moveTest().setDestinationID(destination);
        return model;
    }

    void runUntilIdle(WynfoldModel& model) {
        // Moves run on the simulated clock, so nothing finishes until it is driven. The limit of
        // 30 seconds is simulated time.
        fixture.world.clock.runUntil([&] { return !model.status().isBusy(); },
                                     platform::seconds(30));
        ASSERT_FALSE(model.status().isBusy());
    }

    nlohmann::json report() const {
        // Parsed from disk at each call, so a test sees what the latest save wrote.
        return nlohmann::json::parse(readFile(fixture.dataFolder() / "latest-check.json"));
    }
};

TEST_F(ModelMove, AWindowGoesToAnotherScreensDesktopAndTheUndoBringsItBack) {
    const auto external = fixture.world.desktopID(1, 1);
    auto& model = start(external);
    ASSERT_TRUE(model.moveTest().canRun());

    model.moveTest().moveSelected();
    runUntilIdle(model);

    // This asks the desktop where the window is; the check of the selected window further down
    // asks the model's picture.
    EXPECT_EQ(window().spaces, std::vector<std::uint64_t>{external});
    EXPECT_EQ(model.moveTest().completedMoves(), 1);
    // The activity log has its newest entry first, while the report's events have theirs last,
    // hence front() here and back() for the report.
    const auto& moved = model.status().activity().front();
    EXPECT_EQ(moved.title, "Editor → Desktop 1");
    EXPECT_EQ(moved.detail, "Verified External · Desktop 1.");
    EXPECT_EQ(moved.succeeded, true);
    EXPECT_EQ(model.status().lastStatus(), "Window moved. Undo is available.");
    ASSERT_TRUE(model.moveTest().undoSnapshot());
    // The snapshot keeps where the window was before the move, both Desktop and frame, and the
    // undo is judged against the same two values.
    EXPECT_EQ(model.moveTest().undoSnapshot()->desktop.id, fixture.world.desktopID(0, 1));
    EXPECT_EQ(model.moveTest().undoSnapshot()->window.frame, home);
    EXPECT_EQ(model.moveTest().selectedWindow(model.picture().windows())->spaces,
              std::vector<std::uint64_t>{external})
        << "the picture was taken again";
    EXPECT_EQ(report()["verifiedMoves"], 1);

    model.moveTest().undo();
    runUntilIdle(model);

    EXPECT_EQ(window().spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    EXPECT_EQ(window().frame, home);
    // A successful undo uses up the snapshot, so the second undo at the end has nothing to act on.
    EXPECT_FALSE(model.moveTest().undoSnapshot());
    EXPECT_EQ(model.status().activity().front().title, "Move undone");
    EXPECT_EQ(model.status().activity().front().detail, "Original location verified.");
    EXPECT_EQ(model.status().lastStatus(), "Back where you started.");
    EXPECT_FALSE(model.status().lastError());
    EXPECT_EQ(report()["events"].back()["title"], "Move undone");

    model.moveTest().undo();
    // Checked without driving the clock: a move that starts marks the model busy at once, which
    // runUntilIdle relies on too.
    EXPECT_FALSE(model.status().isBusy()) << "nothing is left to undo";
}

TEST_F(ModelMove, NothingStartsWhileTheTestCannotRun) {
    // The destination is the Desktop "Notes" is already on, so there is nothing to move.
    auto& model = start(fixture.world.desktopID(0, 1));
    model.moveTest().moveSelected();
    EXPECT_FALSE(model.status().isBusy()) << "the window is already on the destination";

    // Now the destination is a valid one, so only the missing access can stop the move. The model
    // has not read that change yet; moveSelected has to do so before it starts anything.
    model.moveTest().setDestinationID(fixture.world.desktopID(0, 2));
    fixture.world.desktop.setTrusted(false);
    model.moveTest().moveSelected();
    EXPECT_FALSE(model.status().isBusy()) << "the access is asked first";
    EXPECT_FALSE(model.picture().hasAccessibility());
    // Neither refusal leaves an entry in the log.
    EXPECT_TRUE(model.status().activity().empty());
}

} // namespace
} // namespace wynfold
