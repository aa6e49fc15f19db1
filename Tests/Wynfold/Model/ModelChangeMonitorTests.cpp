// Watching the current setup on the simulated desktop: the 3-second poll on the virtual clock,
// the two-readings rule, the checks that are skipped and what they leave of the Home overview, the
// picture that the poll leaves to the refresh, and the checks of a save's and a preview's refresh.
#include "Support/ModelWorld.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::seconds;
using testing::ModelWorld;

// Notes (Editor) on the first Desktop and Shell (Terminal) on the second, saved as "Work", the
// current setup; the guide is out of the way.
struct ChangeMonitor : ::testing::Test {
    // The world owns the model, and `model` below only borrows it, so the pointer is good for as
    // long as this member lives.
    ModelWorld fixture;
    WynfoldModel* model = nullptr;
    std::uint32_t notes = 0;
    // Held by value as it was when SetUp saved it. Later moves on the desktop do not touch it, so
    // matching the picture with it compares against the starting layout.
    SavedSetup work;

    // The order matters. The windows must be open before the save, so that "Work" holds both of
    // them, and the guide's file must be in place before the start that reads it.
    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        notes = fixture.open(ModelWorld::editorID, "Notes");
        fixture.open(ModelWorld::terminalID, "Shell", 2);
        // A guide on show counts as an open dialog, and the poll compares nothing behind one, so
        // the tests of readings need it hidden from the start.
        fixture.storeGuide({{"isPresented", false}});
        model = &fixture.startModel();
        work = model->library().saveSetup("Work").value();
    }

    // Advancing by the default 3 seconds gives one reading. A shorter step lets a test stop just
    // before a reading is due, and no real time is spent waiting.
    void poll(double duration = 3) { fixture.world.clock.advance(seconds(duration)); }

    // Puts Notes on the second Desktop, or back on the first.
    void moveNotes(int desktop) {
        // Replaces the window's whole list, so that Notes is on exactly one Desktop. The screen is
        // counted from 0 and the Desktop from 1. Just the simulated desktop changes here; the
        // model learns of it at its next reading.
        fixture.world.desktop.window(notes)->spaces = {fixture.world.desktopID(0, desktop)};
    }

    // Updates "Work" with the windows as they are and undoes that: the notice says so.
    void leaveANotice() {
        // Passing the id updates the stored setup; without it the same name would be refused as
        // taken. A failing ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(model->library().saveSetup("Work", work.id));
        ASSERT_TRUE(model->library().undoSetupUpdate());
        ASSERT_EQ(model->library().menuBarNotice(), "Update undone for Work.");
    }

    // What the latest reading found by itself. It can be `changed` while currentSetupHasChanges()
    // is still false, so the tests look at both to tell a single reading from a change that is
    // shown.
    std::optional<SetupComparison> lastReading() const {
        return model->library().setupChangeTracker().comparison();
    }
};

TEST_F(ChangeMonitor, AChangeShowsAfterTwoChangedReadingsThreeSecondsApart) {
    poll();
    EXPECT_EQ(lastReading(), SetupComparison::matching);
    EXPECT_EQ(model->library().setupChangeTracker().setupID(), work.id);

    leaveANotice();
    // Published by hand without a restore having run, so that there is a result which the change
    // must leave alone while it clears the notice.
    const RestoreResult inPlace{.name = "Work", .total = 2, .unchanged = 2};
    model->restoreState().publish(inPlace);
    // The windows still match here, so the count of changed readings starts with the poll after
    // the move.
    poll();
    moveNotes(2);
    poll();
    EXPECT_EQ(lastReading(), SetupComparison::changed);
    EXPECT_FALSE(model->library().currentSetupHasChanges()) << "one changed reading is not enough";
    EXPECT_TRUE(model->library().menuBarNotice());

    // The second changed reading is due 3 seconds after the first. At 2.9 seconds it has not been
    // taken, and the 0.1 below completes the interval.
    poll(2.9);
    EXPECT_FALSE(model->library().currentSetupHasChanges());
    poll(0.1);
    EXPECT_TRUE(model->library().currentSetupHasChanges());
    EXPECT_FALSE(model->library().menuBarNotice()) << "the notice goes when the change shows";
    EXPECT_EQ(model->restoreState().restoreResult(), inPlace)
        << "the last restore's result stays until the user acts on it";

    // Withdrawing a change takes one matching reading, where showing it took two changed ones.
    moveNotes(1);
    poll();
    EXPECT_FALSE(model->library().currentSetupHasChanges());
}

// The poll's fresh screens and windows serve its check and Home's overview; the picture the
// window list and the setup cards read waits for a refresh.
TEST_F(ChangeMonitor, APollRenewsHomesOverviewButNotThePictureTheCardsRead) {
    // Evaluated anew at each call, against the picture's windows as they are then and not against
    // the simulated desktop.
    const auto matched = [&] { return model->picture().windowMatches(work).matches.size(); };
    ASSERT_EQ(matched(), 2u);
    const auto windows = model->picture().windows();
    const auto displays = model->picture().displays();
    // Adds up the window counts over the screens, Desktops and apps. At the start that is 1 for
    // Notes and 1 for Shell, 2 in total; with Notes closed, 1 is left.
    const auto overviewWindows = [&] {
        std::int64_t count = 0;
        for (const auto& screen : model->picture().homeScreens())
            for (const auto& desktop : screen.desktops)
                for (const auto& app : desktop.apps)
                    count += app.windowCount;
        return count;
    };
    ASSERT_EQ(overviewWindows(), 2);

    fixture.world.desktop.closeWindow(notes);
    // Two polls, because the closed window has to be missing in two readings before the change
    // shows.
    poll();
    poll();

    EXPECT_TRUE(model->library().currentSetupHasChanges());
    EXPECT_EQ(overviewWindows(), 1) << "Home's overview follows the poll";
    EXPECT_EQ(model->picture().windows(), windows) << "the picture does not";
    EXPECT_EQ(model->picture().displays(), displays);
    EXPECT_EQ(matched(), 2u);

    // An explicit refresh brings the picture up to date: its windows, and with them the matches of
    // "Work", go from 2 to 1.
    model->refresh(OnboardingPreview::keep);
    EXPECT_EQ(model->picture().windows().size(), 1u);
    EXPECT_EQ(matched(), 1u);
}

// The readings run changed, matching, changed. The matching one in the middle sets the count back,
// so the last one is again the first of two, although two changed readings were taken in total.
TEST_F(ChangeMonitor, ALayoutChangedForOneReadingOnlyNeverShows) {
    moveNotes(2);
    poll();
    moveNotes(1);
    poll();
    moveNotes(2);
    poll();
    EXPECT_EQ(lastReading(), SetupComparison::changed);
    EXPECT_FALSE(model->library().currentSetupHasChanges());
}

TEST_F(ChangeMonitor, BusyTheMonitorStaysQuietAndStartsOverAfterwards) {
    moveNotes(2);
    poll();
    // One changed reading has been taken by now. If it outlived the work, the first poll after
    // endWork() would be the second and would show the change at once.
    model->status().beginWork();
    poll();
    poll();
    // Equality with a newly made tracker means that the reading from before the work is forgotten,
    // not merely left uncounted.
    EXPECT_EQ(model->library().setupChangeTracker(), SetupChangeTracker{});
    EXPECT_FALSE(model->library().currentSetupHasChanges());

    model->status().endWork();
    poll();
    EXPECT_FALSE(model->library().currentSetupHasChanges()) << "two readings are needed again";
    poll();
    EXPECT_TRUE(model->library().currentSetupHasChanges());
}

TEST_F(ChangeMonitor, OpenDialogsCompareNothingAndKeepTheHomeOverview) {
    poll();
    // A copy taken while Notes is on the first Desktop. As Notes moves before the dialogs open, an
    // overview rebuilt during one of them would differ from it.
    const auto overview = model->picture().homeScreens();
    ASSERT_EQ(overview.size(), 1u);
    ASSERT_EQ(overview[0].desktops.size(), 2u);
    EXPECT_EQ(overview[0].desktops[0].apps.front().name, "Editor");

    moveNotes(2);
    // Called with true an entry opens its dialog, and with false it closes it again, so that one
    // dialog at a time is in the way.
    const std::function<void(bool)> dialogs[] = {
        [&](bool open) {
            if (open)
                model->library().openSetupEditor(SetupEditorRequest{});
            else
                model->library().closeSetupEditor();
        },
        [&](bool open) {
            if (open)
                model->restoreState().openReview(
                    std::make_shared<RestoreReviewSession>(RestoreReviewRequest{}));
            else
                model->restoreState().closeReview();
        },
        [&](bool open) {
            if (open)
                model->guide().openWindowAccessHelp();
            else
                model->guide().closeWindowAccessHelp();
        },
        [&](bool open) {
            if (open)
                model->guide().showSetupGuide();
            else
                model->guide().deferOnboarding();
        },
    };
    // The clock stands still between closing one dialog and opening the next. No poll falls in the
    // gap, and the overview from the start has to last through the whole loop.
    for (const auto& show : dialogs) {
        show(true);
        poll();
        poll();
        EXPECT_EQ(model->library().setupChangeTracker(), SetupChangeTracker{});
        EXPECT_EQ(model->picture().homeScreens(), overview);
        show(false);
    }
}

// A save and an update's preview read the desktop as a refresh does, and a refresh checks the
// current setup: the save's check is the second changed reading in a row; the preview's, with the
// editor open, compares nothing and starts the tracking over.
TEST_F(ChangeMonitor, ASaveAndAnUpdatePreviewCheckTheSetupAsARefreshDoes) {
    // This poll supplies the first changed reading. The clock is not advanced after it, so what
    // follows comes from the save and the preview and not from a later poll.
    moveNotes(2);
    poll();
    ASSERT_FALSE(model->library().currentSetupHasChanges());

    // The name is taken, so nothing is stored, yet the desktop has been read by the time the save
    // is refused.
    const auto refused = model->library().saveSetup("Work");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "A setup with that name already exists. Choose another name.");
    EXPECT_TRUE(model->library().currentSetupHasChanges()) << "the save read it changed again";

    // The request opens the setup editor, whose content is then handed to prepareSetupUpdate().
    // Without this step the dereference below would have no editor to read.
    ASSERT_TRUE(model->library().requestSetupUpdate(work.id));
    model->library().prepareSetupUpdate(*model->library().setupEditor());
    EXPECT_TRUE(model->library().setupUpdatePreview());
    EXPECT_EQ(model->library().setupChangeTracker(), SetupChangeTracker{});
}

TEST_F(ChangeMonitor, LosingWindowAccessEmptiesTheHomeOverview) {
    // Gives the tracker a changed reading first; otherwise its being empty at the end would prove
    // nothing.
    moveNotes(2);
    poll();
    ASSERT_FALSE(model->picture().homeScreens().empty());
    fixture.world.desktop.setTrusted(false);
    poll();
    EXPECT_TRUE(model->picture().homeScreens().empty());
    EXPECT_EQ(model->library().setupChangeTracker(), SetupChangeTracker{});
    EXPECT_TRUE(model->picture().hasAccessibility())
        << "the poll asks the system, it does not refresh";
}

TEST_F(ChangeMonitor, UnreadableWindowsGiveNoJudgementAndNoOverview) {
    moveNotes(2);
    poll();
    auto& editor = *fixture.world.desktop.app(ModelWorld::editorID);
    // Just the Editor's own window list fails. The refresh then names that app as unavailable,
    // which tells this case from the unreadable system-wide list further down.
    editor.windowListError = platform::AXError::cannotComplete;
    model->refresh(OnboardingPreview::keep);
    ASSERT_EQ(model->engine().lastDetailedInventory().unavailableApps,
              std::set<std::string>{"Editor"});
    poll();
    poll();
    EXPECT_EQ(lastReading(), SetupComparison::unavailable);
    // Notes was read as changed once before the error. The two unavailable readings since then
    // must not serve as the second changed one.
    EXPECT_FALSE(model->library().currentSetupHasChanges());
    EXPECT_TRUE(model->picture().homeScreens().empty());

    // The second cause on its own: the Editor answers again, but the system's window list cannot
    // be read. No app is named as unavailable this time, and the reading still gives no judgement.
    editor.windowListError = platform::AXError::success;
    fixture.world.desktop.setWindowListReadable(false);
    model->refresh(OnboardingPreview::keep);
    ASSERT_TRUE(model->engine().lastDetailedInventory().unavailableApps.empty());
    poll();
    EXPECT_EQ(lastReading(), SetupComparison::unavailable);
}

TEST_F(ChangeMonitor, TheCurrentSetupIsTheChosenOneOrTheOnlyOne) {
    // A setup saved and deleted again leaves none chosen.
    const auto forget = [&](const std::string& name) {
        // Saving makes the new setup the chosen one, so removing it takes the choice away too.
        // "Work" does not become the chosen one again by itself.
        model->library().removeSetup(model->library().saveSetup(name).value().id);
        ASSERT_FALSE(model->library().currentSetupID());
    };
    forget("Spare");
    poll();
    EXPECT_EQ(model->library().setupChangeTracker().setupID(), work.id)
        << "the only setup is compared";

    // "Home" is chosen once saved. Saving and removing "Spare" a second time clears that choice
    // and leaves two setups with none chosen.
    const auto home = model->library().saveSetup("Home").value();
    forget("Spare");
    poll();
    EXPECT_EQ(model->library().setupChangeTracker(), SetupChangeTracker{})
        << "two setups, none chosen";
    EXPECT_FALSE(model->picture().homeScreens().empty()) << "the overview does not need a setup";
    EXPECT_EQ(home.id, model->library().setups().back().id);
}

TEST(ChangeMonitorStart, AChosenSetupThatIsGoneIsNotCompared) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    fixture.open(ModelWorld::editorID, "Notes");
    // Two setups on disk, so that the rule for an only setup cannot step in for the stored choice,
    // whose random id belongs to neither of them.
    fixture.storeSetups(
        {SavedSetup::created("Work", {}, Date{}), SavedSetup::created("Home", {}, Date{})});
    (void)CurrentSetupSelection::store(UUID::random(), fixture.defaults);
    fixture.storeGuide({{"isPresented", false}});
    auto& model = fixture.startModel();
    // Time for two polls, at 3 and at 6 seconds, enough for a change to show if a setup were
    // compared.
    fixture.world.clock.advance(seconds(6));
    EXPECT_EQ(model.library().setupChangeTracker(), SetupChangeTracker{});
    EXPECT_FALSE(model.picture().homeScreens().empty());
}

TEST_F(ChangeMonitor, ProbeWindowsNeverCount) {
    fixture.world.app(WynfoldModel::probeBundleID, "Wynfold Probe");
    // Opened after "Work" was saved, so the setup knows nothing of this window. It shares the
    // second Desktop with Shell.
    fixture.open(WynfoldModel::probeBundleID, "Probe", 2);
    poll();
    poll();
    EXPECT_EQ(lastReading(), SetupComparison::matching);
    for (const auto& desktop : model->picture().homeScreens().front().desktops)
        for (const auto& app : desktop.apps)
            EXPECT_NE(app.bundleID, WynfoldModel::probeBundleID);
}

TEST_F(ChangeMonitor, StartingAgainReplacesThePoll) {
    moveNotes(2);
    // The model's start has already set the poll going. If this call added a second one, the next
    // 3 seconds would bring two changed readings and the change would show a poll too early.
    model->library().startSetupChangeMonitoring();
    poll();
    EXPECT_EQ(lastReading(), SetupComparison::changed);
    EXPECT_FALSE(model->library().currentSetupHasChanges())
        << "one reading every 3 seconds, not two";
    poll();
    EXPECT_TRUE(model->library().currentSetupHasChanges());
}

} // namespace
} // namespace wynfold
