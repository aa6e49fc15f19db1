// What the Home page asks of the app model: whether a restore may start from it, and the restore
// of a stored setup by its id, as the setup stands when the restore is asked for.
#include "Support/ModelWorld.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Desktop movement as a new reading of the same screens finds it.
void readDesktopMovement(WynfoldModel& model, bool available) {
    auto& picture = model.picture();
    // The displays and the shared-Desktops setting are handed back as the picture has them, so
    // movement is the one thing that differs.
    picture.readScreens({.displays = picture.displays(),
                         .desktopsShared = picture.desktopsShared(),
                         .desktopMovement = available});
}

using testing::ModelWorld;

struct ModelHome : ::testing::Test {
    ModelWorld fixture;
    std::uint32_t notes = 0;

    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        notes = fixture.open(ModelWorld::editorID, "Notes", 1);
        fixture.storeGuide({{"isPresented", false}});
        auto& model = fixture.startModel();
        // Fills Home's overview at once, without waiting for the first poll. No setup has been
        // saved yet, and the overview does not need one. Without a screen in it, a restore could
        // not start from Home.
        model.library().refreshSetupChanges();
    }

    WynfoldModel& model() { return *fixture.model; }
};

TEST_F(ModelHome, ARestoreMayStartFromHomeOnlyWhenNothingIsInTheWay) {
    ASSERT_FALSE(model().picture().homeScreens().empty());
    // The starting point of the table: with nothing in the way the answer is yes, so a later no
    // comes from the row being tried.
    EXPECT_TRUE(model().restorer().canRestoreFromHome());
    // Each change blocks the restore; its partner takes it back.
    using Change = std::function<void(WynfoldModel&)>;
    const std::tuple<const char*, Change, Change> blockers[] = {
        {"a restore or move runs", [](WynfoldModel& m) { m.status().beginWork(); },
         [](WynfoldModel& m) { m.status().endWork(); }},
        {"no window access", [](WynfoldModel& m) { m.picture().readWindowAccess(false); },
         [](WynfoldModel& m) { m.picture().readWindowAccess(true); }},
        {"no Desktop movement", [](WynfoldModel& m) { readDesktopMovement(m, false); },
         [](WynfoldModel& m) { readDesktopMovement(m, true); }},
        {"no screen in the overview", [](WynfoldModel& m) { m.picture().clearOverview(); },
         [](WynfoldModel& m) {
             // Builds the overview again from the displays and windows the picture still holds,
             // since clearing it did not remove those.
             m.picture().showOverview(m.picture().displays(), m.picture().windows());
         }},
        {"the setup editor is open",
         [](WynfoldModel& m) { m.library().openSetupEditor(SetupEditorRequest{}); },
         [](WynfoldModel& m) { m.library().closeSetupEditor(); }},
        {"a review waits",
         [](WynfoldModel& m) {
             m.restoreState().openReview(
                 std::make_shared<RestoreReviewSession>(RestoreReviewRequest{}));
         },
         [](WynfoldModel& m) { m.restoreState().closeReview(); }},
        {"the guide is shown", [](WynfoldModel& m) { m.guide().showSetupGuide(); },
         [](WynfoldModel& m) { m.guide().deferOnboarding(); }},
    };
    // The check after unblocking shows that the row's change alone was to blame, and it leaves a
    // clear start for the next row. SCOPED_TRACE names the row in a failure.
    for (const auto& [what, block, unblock] : blockers) {
        SCOPED_TRACE(what);
        block(model());
        EXPECT_FALSE(model().restorer().canRestoreFromHome());
        unblock(model());
        EXPECT_TRUE(model().restorer().canRestoreFromHome());
    }
}

TEST_F(ModelHome, ARestoreByIdTakesTheSetupAsItIsStoredNow) {
    // A copy that keeps the name "Work" through the rename below. The new name in the progress and
    // the result can therefore come only from looking the setup up by its id.
    const auto work = model().library().saveSetup("Work").value();
    // Puts Notes on the second Desktop, away from its saved place, so the restore has a move to
    // make.
    fixture.world.desktop.window(notes)->spaces = {fixture.world.desktopID(0, 2)};
    ASSERT_TRUE(model().library().renameSetup(work.id, "Work, renamed"));

    model().restorer().restoreStoredSetup(work.id);
    // Asserted, because the progress is dereferenced next and exists while the restore runs.
    ASSERT_TRUE(model().status().isBusy());
    EXPECT_EQ(model().restoreState().restoreProgress()->name, "Work, renamed");
    fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                 platform::seconds(120));
    EXPECT_EQ(model().restoreState().restoreResult()->name, "Work, renamed");
    // Back on the first Desktop, where it was when the setup was saved: the rename changed the
    // name and left the layout alone.
    EXPECT_EQ(fixture.world.desktop.window(notes)->spaces,
              std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});

    // An id that no stored setup has: no work begins, and the user is told why.
    model().restorer().restoreStoredSetup(UUID::random());
    EXPECT_FALSE(model().status().isBusy());
    EXPECT_EQ(model().status().lastError(),
              "This setup is unavailable. Reload your saved setups before restoring.");
}

} // namespace
} // namespace wynfold
