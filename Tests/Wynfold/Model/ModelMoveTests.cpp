// The move test of the Windows section on the simulated desktop: a window goes to another
// Desktop and screen and is put back by the undo; a cancelled or failed move is rolled back,
// and a window the engine cannot place moves nothing and keeps the earlier undo.
#include "Support/ModelWorld.h"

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
        fixture.world.screen("External", Rect::make(1440, 0, 1920, 1080));
        notes = fixture.open(ModelWorld::editorID, "Notes", 1, home);
    }

    platform::simulated::SimulatedWindow& window() { return *fixture.world.desktop.window(notes); }

    // The model with Notes chosen and `desktop` as the destination.
    WynfoldModel& start(std::uint64_t destination) {
        auto& model = fixture.startModel();
        model.moveTest().setSelectedWindowID(notes);
        model.moveTest().setDestinationID(destination);
        return model;
    }

    void runUntilIdle(WynfoldModel& model) {
        fixture.world.clock.runUntil([&] { return !model.status().isBusy(); },
                                     platform::seconds(30));
        ASSERT_FALSE(model.status().isBusy());
    }

    std::vector<std::string> titles(const WynfoldModel& model) const {
        std::vector<std::string> result;
        for (const auto& entry : model.status().activity())
            result.push_back(entry.title);
        return result;
    }

    nlohmann::json report() const {
        return nlohmann::json::parse(readFile(fixture.dataFolder() / "latest-check.json"));
    }
};

TEST_F(ModelMove, AWindowGoesToAnotherScreensDesktopAndTheUndoBringsItBack) {
    const auto external = fixture.world.desktopID(1, 1);
    auto& model = start(external);
    ASSERT_TRUE(model.canRun());

    model.moveSelected();
    runUntilIdle(model);

    EXPECT_EQ(window().spaces, std::vector<std::uint64_t>{external});
    EXPECT_EQ(model.moveTest().completedMoves(), 1);
    const auto& moved = model.status().activity().front();
    EXPECT_EQ(moved.title, "Editor → Desktop 1");
    EXPECT_EQ(moved.detail, "Verified External · Desktop 1.");
    EXPECT_EQ(moved.succeeded, true);
    EXPECT_EQ(model.status().lastStatus(), "Window moved. Undo is available.");
    ASSERT_TRUE(model.moveTest().undoSnapshot());
    EXPECT_EQ(model.moveTest().undoSnapshot()->desktop.id, fixture.world.desktopID(0, 1));
    EXPECT_EQ(model.moveTest().undoSnapshot()->window.frame, home);
    EXPECT_EQ(model.moveTest().selectedWindow(model.picture().windows())->spaces,
              std::vector<std::uint64_t>{external})
        << "the picture was taken again";
    EXPECT_EQ(report()["verifiedMoves"], 1);

    model.undo();
    runUntilIdle(model);

    EXPECT_EQ(window().spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    EXPECT_EQ(window().frame, home);
    EXPECT_FALSE(model.moveTest().undoSnapshot());
    EXPECT_EQ(model.status().activity().front().title, "Move undone");
    EXPECT_EQ(model.status().activity().front().detail, "Original location verified.");
    EXPECT_EQ(model.status().lastStatus(), "Back where you started.");
    EXPECT_FALSE(model.status().lastError());
    EXPECT_EQ(report()["events"].back()["title"], "Move undone");

    model.undo();
    EXPECT_FALSE(model.status().isBusy()) << "nothing is left to undo";
}

TEST_F(ModelMove, CancellingAMoveRollsItBackToTheEnd) {
    // The app keeps its window where it is, so the move has put it on the other screen's
    // Desktop and is still waiting for it to arrive there when Escape comes.
    window().ignoresPositionChanges = true;
    auto& model = start(fixture.world.desktopID(1, 1));
    model.moveSelected();
    fixture.world.clock.advance(platform::seconds(0.5));
    ASSERT_TRUE(model.status().isBusy());
    ASSERT_EQ(window().spaces, std::vector<std::uint64_t>{fixture.world.desktopID(1, 1)});

    model.operation().cancel();
    runUntilIdle(model);

    EXPECT_EQ(model.status().lastError(), "Move cancelled.");
    EXPECT_EQ(titles(model),
              (std::vector<std::string>{"Original location restored", "Move incomplete"}));
    EXPECT_EQ(model.status().activity()[1].detail, "Move cancelled.");
    EXPECT_EQ(model.status().activity()[1].succeeded, false);
    EXPECT_EQ(model.status().activity()[0].detail, "The interrupted move was rolled back.");
    EXPECT_EQ(model.status().lastStatus(), "Check the activity log.");
    EXPECT_FALSE(model.moveTest().undoSnapshot());
    EXPECT_EQ(model.moveTest().completedMoves(), 0);
    fixture.world.clock.advance(platform::seconds(5));
    EXPECT_EQ(window().spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    EXPECT_EQ(window().frame, home);
}

TEST_F(ModelMove, AFailedReturnKeepsTheSnapshotForTheUndo) {
    window().ignoresSpaceMoves = true;
    auto& model = start(fixture.world.desktopID(0, 2));
    model.moveSelected();
    fixture.world.clock.advance(platform::seconds(0.5));
    fixture.world.desktop.closeWindow(notes);
    runUntilIdle(model);

    ASSERT_EQ(titles(model),
              (std::vector<std::string>{"Return needs attention", "Move incomplete"}));
    EXPECT_EQ(model.status().activity()[0].succeeded, false);
    EXPECT_FALSE(model.status().activity()[0].detail.empty());
    EXPECT_EQ(model.status().lastError(), model.status().activity()[1].detail);
    EXPECT_EQ(model.status().lastStatus(), "Check the activity log.");
    ASSERT_TRUE(model.moveTest().undoSnapshot()) << "the undo may try again";
    EXPECT_EQ(model.moveTest().undoSnapshot()->window.id, notes);
}

TEST_F(ModelMove, AWindowTheEngineCannotPlaceMovesNothingAndKeepsTheEarlierUndo) {
    auto& model = start(fixture.world.desktopID(0, 2));
    const WindowSnapshot earlier{.window = AppWindow{.id = 4242, .appName = "Earlier"}};
    model.moveTest().setUndoSnapshot(earlier);
    window().spaces = {fixture.world.desktopID(0, 1), fixture.world.desktopID(0, 2)};

    model.moveSelected();
    runUntilIdle(model);

    EXPECT_EQ(model.status().lastError(),
              "Choose a regular window on a single Desktop. Fullscreen and "
              "all-Desktop windows are excluded.");
    EXPECT_EQ(titles(model), std::vector<std::string>{"Move incomplete"});
    EXPECT_EQ(model.status().activity().front().detail, *model.status().lastError());
    EXPECT_EQ(model.status().lastStatus(), "Check the activity log.");
    EXPECT_EQ(model.moveTest().undoSnapshot(), earlier);
    EXPECT_TRUE(fixture.world.desktop.spaceMoves().empty());
    EXPECT_EQ(report()["events"].back()["title"], "Move incomplete");
}

TEST_F(ModelMove, NothingStartsWhileTheTestCannotRun) {
    auto& model = start(fixture.world.desktopID(0, 1));
    model.moveSelected();
    EXPECT_FALSE(model.status().isBusy()) << "the window is already on the destination";

    model.moveTest().setDestinationID(fixture.world.desktopID(0, 2));
    fixture.world.desktop.setTrusted(false);
    model.moveSelected();
    EXPECT_FALSE(model.status().isBusy()) << "the access is asked first";
    EXPECT_FALSE(model.picture().hasAccessibility());
    EXPECT_TRUE(model.status().activity().empty());
}

} // namespace
} // namespace wynfold
