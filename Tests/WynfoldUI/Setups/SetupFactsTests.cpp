// What a setup's card counts as matched while a restore of it waits in its review: the review's
// own windows, which hold the windows the restore reopened, whatever the model's picture holds.
#include "Recovery/CommandWorld.h"
#include "WynfoldUI/Setups/SetupsState.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

TEST(SetupFacts, AReviewedRestoreCountsTheWindowsItReopened) {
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
    EXPECT_EQ(readSetupFacts(*world.model, 1).front().matchedCount, 4);

    world.model->restoreState().restoreReview()->cancel();
    EXPECT_TRUE(world.clock().runUntil([&] { return !world.model->status().isBusy(); },
                                       platform::seconds(60)));
}

} // namespace
} // namespace wynfold::ui
