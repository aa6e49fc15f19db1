// The review's window rows in a real restore on the simulated desktop: a row offers only the
// windows the restore takes for its saved window, so that whichever of them the user picks is
// restored. A terminal started with another command is never offered for a saved one, whether
// the review asks about a closed terminal or about every window.
#include "Recovery/CommandWorld.h"
#include "WynfoldUI/Review/WindowChoicePlan.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using platform::seconds;
using testing::CommandWorld;
using testing::terminalWithTitle;

struct Example {
    const char* name;
    ReviewOptions review;
    // Term-A is closed and two terminals titled like it are open; else it stays open.
    bool termAClosed;
    std::size_t offered; // windows the row of Term-A offers
};

const Example examples[] = {
    {"a closed terminal with two like it open", ReviewOptions::whenUnclear, true, 2},
    {"every window reviewed, the terminal open", ReviewOptions::everyWindow, false, 1},
};

// The world of the example, with a terminal running top beside the saved ones, and its restore
// waiting in the review.
struct ReviewedRestore {
    CommandWorld world;
    SavedSetup setup;
    std::uint32_t termA = 0;

    explicit ReviewedRestore(const Example& example) {
        setup = world.model->library().saveSetup("Terminals").value();
        termA = CommandWorld::savedWindow(setup, "Term-A").id;
        world.places["Top"] = {1, Rect::make(500, 500, 300, 200)};
        world.desktop().start({.executable = testing::terminalProgram,
                               .arguments = {"xterm", "-T", "Top", "-e", "top"}});
        if (example.termAClosed) {
            world.close({"Term-A"});
            world.desktop().start(terminalWithTitle("Term-A"));
            world.desktop().start(terminalWithTitle("Term-A"));
        }
        world.clock().advance(seconds(1));
        world.model->refresh(OnboardingPreview::keep);
        world.model->restorer().restoreSetup(setup, example.review, RestoreOrigin::user);
        EXPECT_TRUE(world.clock().runUntil(
            [&] { return world.model->restoreState().restoreReview() != nullptr; }, seconds(300)));
    }

    const RestoreReviewRequest& request() const {
        return world.model->restoreState().restoreReview()->request();
    }
    const SavedAssignment& row() const {
        return *std::ranges::find(request().setup.assignments, termA, &SavedAssignment::id);
    }
    // The picker entries of Term-A's row that name a window.
    std::vector<PickerOption> offered() const {
        auto options = windowChoicePlan(row(), request(), request().initial).options;
        std::erase_if(options, [](const PickerOption& option) {
            return option.value == "skip" || option.value == "choose";
        });
        return options;
    }
};

TEST(ReviewWindowRows, ARowOffersOnlyWindowsOfItsCommandAndEachOfThemIsRestored) {
    for (const auto& example : examples) {
        SCOPED_TRACE(example.name);
        std::size_t offered = 0;
        {
            ReviewedRestore restore(example);
            ASSERT_TRUE(restore.world.model->restoreState().restoreReview());
            const auto options = restore.offered();
            offered = options.size();
            EXPECT_EQ(offered, example.offered);
            for (const auto& option : options)
                EXPECT_TRUE(option.title.starts_with("Term-A · Window ")) << option.title;
            restore.world.model->restoreState().restoreReview()->cancel();
            ASSERT_TRUE(restore.world.clock().runUntil(
                [&] { return !restore.world.model->status().isBusy(); }, seconds(60)));
        }
        // Each offered window, picked, is the one the restore places.
        for (std::size_t pick = 0; pick < offered; ++pick) {
            SCOPED_TRACE(pick);
            ReviewedRestore restore(example);
            ASSERT_TRUE(restore.world.model->restoreState().restoreReview());
            const auto options = restore.offered();
            ASSERT_EQ(options.size(), offered);
            auto choices = restore.request().initial;
            selectWindow(choices, restore.termA, options[pick].value);
            restore.world.model->restoreState().restoreReview()->answer(choices);
            ASSERT_TRUE(restore.world.clock().runUntil(
                [&] { return !restore.world.model->status().isBusy(); }, seconds(300)));

            const auto& result = *restore.world.model->restoreState().restoreResult();
            const auto& line = CommandWorld::line(result, restore.termA);
            EXPECT_TRUE(line.category == RestoreResultCategory::restored ||
                        line.category == RestoreResultCategory::alreadyInPlace)
                << line.reason;
            EXPECT_EQ(result.restored + result.unchanged, 4);
        }
    }
}

} // namespace
} // namespace wynfold::ui
