// A whole restore run through the pipeline on the simulated desktop, with a recording host: what
// it answers when its preparation fails, and the window memory it writes beside its moves,
// settled however the run ends.
#include "Support/EngineWorld.h"
#include "Support/RecordedRestoreRun.h"
#include "Support/RecordingRestoreHost.h"
#include "Support/RunTask.h"
#include "Support/TestAppIDs.h"
#include "Wynfold/Restore/RestorePipeline.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace wynfold {
namespace {

using testing::editorID;
using testing::RecordingRestoreHost;
using testing::runToEnd;

// One screen with two Desktops; two editor windows on the first, saved on the second.
struct RestorePipeline : ::testing::Test {
    testing::EngineWorld fixture;
    std::unique_ptr<RecordingRestoreHost> host;
    SavedSetup setup{.id = UUID::random(), .name = "Work"};

    void SetUp() override {
        auto& world = fixture.world;
        world.screen("Built-in Display", Rect::make(0, 0, 1440, 900), 2,
                     platform::simulated::ScreenKind::builtIn);
        world.app(editorID, "Editor");
        auto& engine = fixture.startEngine();
        const auto display = engine.displays().front();
        for (std::uint32_t number = 1; number <= 2; ++number) {
            const auto frame = Rect::make(100 * number, 100, 600, 400);
            world.window(editorID, {.title = "Window " + std::to_string(number),
                                    .frame = Rect::make(40, 40, 500, 300),
                                    .desktop = 1});
            setup.assignments.push_back(SavedAssignment{
                .id = number,
                .bundleID = editorID,
                .appName = "Editor",
                .displayID = display.id,
                .desktopIndex = 2,
                .windowSize = frame.size,
                .windowPlacement =
                    SavedWindowPlacement{.frame = frame, .usableFrame = display.usableFrame},
                .windowTitle = "Window " + std::to_string(number)});
        }
        host = std::make_unique<RecordingRestoreHost>(world.clock, *fixture.profiles,
                                                      SetupList{setup});
    }

    // The whole run, each review answered with what it proposes, as the sheet's "Restore" does.
    testing::TaskOutcome<RestoreOutcome> run(ReviewOptions review = ReviewOptions::whenUnclear,
                                             std::stop_token token = {}) {
        auto& engine = *fixture.engine;
        auto outcome = testing::start(runRestorePipeline(
            *host, engine, testing::readDesktop(engine), setup, review, std::move(token)));
        host->answerReviews = [](RestoreReviewSession& shown) {
            shown.answer(shown.request().initial);
        };
        host->runAnsweringReviews(fixture.world.clock, [&] { return outcome->finished; });
        return *outcome;
    }
};

TEST_F(RestorePipeline, AFailedPreparationAnswersItsSentenceAndAStoppedRunNone) {
    host->writesFail = true;
    const auto failed = run();
    ASSERT_TRUE(failed.value);
    EXPECT_FALSE(failed.value->wasPrepared);
    const std::string unsaved = "The screen destinations could not be saved. Check disk space "
                                "and folder access, then try again.";
    EXPECT_EQ(failed.value->error, unsaved);
    EXPECT_EQ(failed.value->result.preparationError, unsaved);

    std::stop_source stop;
    stop.request_stop();
    const auto stopped = run(ReviewOptions::whenUnclear, stop.get_token());
    ASSERT_TRUE(stopped.value);
    EXPECT_TRUE(stopped.value->result.cancelled);
    EXPECT_EQ(stopped.value->error, std::nullopt);
}

// The disk fills after a first run remembered where the Desktops went; the second run finds new
// windows for the saved ones and cannot write them down. Each window says so in an entry of its
// own; the result counts windows and nothing else.
TEST_F(RestorePipeline, EachMatchThatCouldNotBeRememberedIsToldInAnEntryOfItsOwn) {
    host->engine = fixture.engine.get();
    ASSERT_TRUE(run().value);
    const auto restored = fixture.engine->windowInventory({});
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->size(), 2u);
    for (const auto& window : *restored) {
        fixture.world.desktop.closeWindow(window.id);
        fixture.world.window(
            editorID, {.title = window.title, .frame = Rect::make(40, 40, 500, 300), .desktop = 1});
    }
    host->writesFail = true;
    host->activity.clear();

    const auto outcome = run();

    ASSERT_TRUE(outcome.value);
    const auto& result = outcome.value->result;
    EXPECT_EQ(outcome.value->error, std::nullopt);
    EXPECT_EQ(result.restored, 2);
    EXPECT_EQ(result.summary(), "2 restored · 0 already in place");
    std::vector<ActivityEntry> unremembered;
    std::ranges::copy_if(host->activity, std::back_inserter(unremembered),
                         [](const ActivityEntry& entry) {
                             return entry.title == "Window match could not be remembered";
                         });
    ASSERT_EQ(unremembered.size(), 2u);
    for (const auto& entry : unremembered) {
        EXPECT_EQ(entry.detail, "The window was restored, but you may need to choose it again "
                                "next time. Check disk space and folder access.");
        EXPECT_EQ(entry.succeeded, false);
    }
}

// An error thrown through the run after a window's memory began to be written beside the next
// move: the run settles the write on its way out, so nothing settled later reaches the run that
// is gone (under the sanitizers, a use of its freed trace ends the test). Every window reviewed,
// so that the moves come after the preparation, which would take the error for its own.
TEST_F(RestorePipeline, ARunLeftByAnErrorSettlesTheWriteItBegan) {
    host->failsWhileWriting = true;

    const auto outcome = run(ReviewOptions::everyWindow);

    ASSERT_TRUE(outcome.finished);
    EXPECT_TRUE(outcome.error) << "the host's error leaves the run";
    EXPECT_FALSE(host->writingBeside()) << "settled on the way out";
    ASSERT_FALSE(host->writes().empty());
    EXPECT_TRUE(host->writes().back().front().assignments.front().lastMatchedWindow)
        << "the first window's match was written";
    host->settleSetupWrites();
    EXPECT_EQ(host->heldSetups(), host->writes().back());
}

} // namespace
} // namespace wynfold
