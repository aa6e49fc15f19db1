// What a setup's card counts as matched: the windows the restore would take, so that a window of
// a program started with another command is not counted for a closed one; and while a restore of
// the setup waits in its review, still the matches of the model's picture, whatever the review
// pairs.
#include "Recovery/CommandWorld.h"
#include "WynfoldUI/Setups/SetupsState.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

TEST(SetupFacts, AnOpenReviewLeavesTheCountToThePicturesMatches) {
    testing::CommandWorld world;
    const auto setup = world.model->library().saveSetup("Terminals").value();
    world.close({"Term-A", "Term-B", "Term-C"});
    ASSERT_EQ(readSetupFacts(*world.model, 1).front().matchedCount, 1) << "only the clock is open";

    world.model->restorer().restoreSetup(setup, ReviewOptions::everyWindow, RestoreOrigin::user);
    ASSERT_TRUE(world.clock().runUntil(
        [&] { return world.model->restoreState().restoreReview() != nullptr; },
        platform::seconds(300)));

    const auto& request = world.model->restoreState().restoreReview()->request();
    EXPECT_EQ(request.initial.windows.size(), 4u) << "the review pairs every saved window";
    EXPECT_EQ(
        readSetupFacts(*world.model, 1).front().matchedCount,
        static_cast<std::int64_t>(world.model->picture().windowMatches(setup).matches.size()));

    world.model->restoreState().restoreReview()->cancel();
    EXPECT_TRUE(world.clock().runUntil([&] { return !world.model->status().isBusy(); },
                                       platform::seconds(60)));
}

TEST(SetupFacts, AWindowOfAnotherCommandIsNotCountedForAClosedOne) {
    // The saved clock is closed and another, started with other arguments, is open: the restore
    // starts the saved one, and the card counts three of four.
    testing::CommandWorld world;
    const auto setup = world.model->library().saveSetup("Terminals").value();
    world.places["Clock2"] = {1, Rect::make(500, 500, 300, 200)};
    world.desktop().start(
        {.executable = testing::clockProgram, .arguments = {"xclock", "-title", "Clock2"}});
    world.clock().advance(platform::seconds(1));
    world.close({"xclock"});

    const auto before = world.desktop().commandLineReads();
    EXPECT_EQ(readSetupFacts(*world.model, 1).front().matchedCount, 3);
    EXPECT_EQ(world.model->picture().windowMatches(setup).matches.size(), 3u)
        << "the Desktop plan counts the same windows";
    EXPECT_EQ(world.desktop().commandLineReads() - before, 4)
        << "each terminal's and the clock's process once for the reading";
    readSetupFacts(*world.model, 1);
    EXPECT_EQ(world.desktop().commandLineReads() - before, 4) << "nothing again on a redraw";
}

} // namespace
} // namespace wynfold::ui
