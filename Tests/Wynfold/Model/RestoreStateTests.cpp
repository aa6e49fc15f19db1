// The restore as the views see it, on its own: a progress changed in place is announced only
// while a restore runs, and a review session taken away before it ended is cancelled, so that
// the run awaiting it stops, while the end of the open session is announced too.
#include "Wynfold/Model/RestoreState.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

const SavedSetup restoredDesk{.id = UUID::random(), .name = "Desk"};

TEST(RestoreState, ProgressChangesInPlaceOnlyWhileARestoreRuns) {
    RestoreState state;
    QSignalSpy changed(&state, &RestoreState::restoreProgressChanged);

    state.update([](RestoreProgress& progress) { progress.completed = 1; });
    EXPECT_FALSE(state.restoreProgress()) << "nothing is made while no restore runs";
    EXPECT_EQ(changed.count(), 0);

    state.begin(RestoreProgress::starting(restoredDesk));
    state.update([](RestoreProgress& progress) { progress.completed = 1; });
    EXPECT_EQ(state.restoreProgress()->completed, 1);
    EXPECT_EQ(changed.count(), 2);

    state.begin(*state.restoreProgress());
    EXPECT_EQ(changed.count(), 2) << "an equal progress notifies nobody";
}

TEST(RestoreState, AReviewTakenAwayBeforeItEndedIsCancelledAndItsEndIsAnnounced) {
    RestoreState state;
    QSignalSpy changed(&state, &RestoreState::restoreReviewChanged);
    const auto first = std::make_shared<RestoreReviewSession>(RestoreReviewRequest{});
    const auto second = std::make_shared<RestoreReviewSession>(RestoreReviewRequest{});

    state.openReview(first);
    state.openReview(second);
    ASSERT_TRUE(first->outcome());
    EXPECT_EQ(first->outcome()->kind, RestoreReviewOutcome::Kind::cancelled);
    EXPECT_FALSE(second->outcome());
    EXPECT_EQ(changed.count(), 2);

    ASSERT_TRUE(second->answer({}));
    EXPECT_EQ(changed.count(), 3) << "the sheet learns that the open session ended";
    state.closeReview();
    EXPECT_EQ(second->outcome()->kind, RestoreReviewOutcome::Kind::answered)
        << "a session that ended keeps its outcome";
    EXPECT_EQ(changed.count(), 4);
}

} // namespace
} // namespace wynfold
