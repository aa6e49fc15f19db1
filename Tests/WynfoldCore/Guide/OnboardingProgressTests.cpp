// The guide record decides every page change, logs what the user did, and repairs what a stored
// record brings back.
#include "Guide/OnboardingFixtures.h"
#include "WynfoldCore/Guide/OnboardingProgress.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::guideStart;
using testing::storedGuide;
using Kind = OnboardingEvent::Kind;
using Step = OnboardingStep;
using nlohmann::json;

// parse returns an empty value for malformed text, so these literals must stay well formed to be
// dereferenced.
const UUID setupA = *UUID::parse("A0B1C2D3-E4F5-4617-8829-3A4B5C6D7E8F");
const UUID setupB = *UUID::parse("5B0F6A1E-8C3D-4E2A-9F1B-7C6D5E4F3A21");
// Differs from guideStart, so an event recorded by a test can be told from the started event.
constexpr Date later{2000};

// A system on which everything the guide asks for is in place.
constexpr OnboardingFacts ready{
    .access = true, .backend = true, .desktopCount = 2, .separateSpaces = true, .screenCount = 2};

// Reduces the log to its kinds, for tests that care about the order of events and not about their
// pages or times.
std::vector<Kind> kinds(const OnboardingProgress& progress) {
    std::vector<Kind> result;
    for (const auto& event : progress.events())
        result.push_back(event.kind);
    return result;
}

// A guide on its result page with `setupA` (3 windows) saved.
OnboardingProgress onResultPage() {
    // setupSaved is ignored elsewhere, so the record is put on the save page first and the call
    // then moves it to the result page.
    auto progress = storedGuide({{"step", "save"}});
    progress.setupSaved(setupA, 3, OnboardingProgress::SetupOrigin::saved, later);
    return progress;
}

TEST(OnboardingProgress, NewRecordIsShownOnWelcomeWithOneStartedEvent) {
    const OnboardingProgress progress(guideStart);
    EXPECT_EQ(progress.version, 1);
    EXPECT_EQ(progress.draftName, "My setup");
    EXPECT_EQ(progress.step(), Step::welcome);
    EXPECT_TRUE(progress.isPresented());
    EXPECT_FALSE(progress.savedSetupID());
    EXPECT_EQ(progress.savedWindowCount(), 0);
    EXPECT_FALSE(progress.completedAt());
    EXPECT_FALSE(progress.firstRestore());
    EXPECT_FALSE(progress.permissionRequestPending());
    // Compares the whole log, so a new record must hold this event and no other.
    EXPECT_EQ(progress.events(),
              (std::vector<OnboardingEvent>{{Kind::started, Step::welcome, guideStart}}));
    // Two records made at the same time still get different session IDs.
    EXPECT_NE(progress.sessionID, OnboardingProgress(guideStart).sessionID);
}

TEST(OnboardingProgress, ViewedIsDroppedOnlyRightAfterAViewedOfTheSamePage) {
    OnboardingProgress progress(guideStart);
    progress.record(Kind::viewed, later);
    // Repeats the kind and page of the last event, so it is dropped.
    progress.record(Kind::viewed, later);
    EXPECT_EQ(kinds(progress), (std::vector{Kind::started, Kind::viewed}));

    // showAccess and back change the page without logging, so the log grows by the two views
    // alone: started and one view before, four events after.
    progress.showAccess();
    progress.record(Kind::viewed, later);
    progress.back();
    progress.record(Kind::viewed, later);
    EXPECT_EQ(progress.events().size(), 4u) << "welcome, access, welcome: three views";

    progress.record(Kind::advanced, later);
    // The latest view was also of welcome, but an advanced event now lies between, so this one is
    // kept and the log reaches six.
    progress.record(Kind::viewed, later);
    EXPECT_EQ(kinds(progress).back(), Kind::viewed) << "only the last event is compared";
    EXPECT_EQ(progress.events().size(), 6u);
}

TEST(OnboardingProgress, LogKeepsTheNewestHundredEvents) {
    OnboardingProgress progress(guideStart);
    // The started event and 99 more, timed 1 to 99, fill the log to exactly 100. The same kind
    // repeats freely here; only viewed events are thinned out.
    for (int i = 1; i < 100; ++i)
        progress.record(Kind::saveAttempted, Date{double(i)});
    ASSERT_EQ(progress.events().size(), 100u);

    // Event 101 pushes out the oldest one, so the front moves from the started event to the one
    // timed 1.
    progress.record(Kind::saveFailed, later);
    EXPECT_EQ(progress.events().size(), 100u);
    EXPECT_EQ(progress.events().front().time, Date{1}) << "the started event went first";
    EXPECT_EQ(progress.events().back(), (OnboardingEvent{Kind::saveFailed, Step::welcome, later}));
}

TEST(OnboardingProgress, PermissionEventsSetAndClearThePendingRequest) {
    OnboardingProgress progress(guideStart);
    progress.record(Kind::permissionRequested, later);
    EXPECT_EQ(progress.permissionRequestPending(), true);
    // A missing permission does not settle the request; it stays pending until permissionAllowed
    // is recorded.
    progress.record(Kind::permissionMissing, later);
    EXPECT_EQ(progress.permissionRequestPending(), true);
    progress.record(Kind::permissionAllowed, later);
    EXPECT_EQ(progress.permissionRequestPending(), false);
}

TEST(OnboardingProgress, NextMovesOnlyWhenThePageAllowsIt) {
    // Access is left out and so not granted: enough to leave welcome, but not the access page.
    const OnboardingFacts noAccess{.backend = true, .desktopCount = 1, .screenCount = 1};
    // Two screens without separateSpaces, which blocks the way on from the Desktop page.
    const OnboardingFacts twoScreensShared{
        .access = true, .backend = true, .desktopCount = 2, .screenCount = 2};
    struct Case {
        Step from;
        OnboardingFacts facts;
        std::optional<Step> to; // absent: nothing happens and nothing is recorded
    };
    // With everything in place the access page leads straight to save, past the Desktop page. The
    // save and result pages never advance this way, even with the ready facts: saving a setup is
    // what leads from one to the other.
    const Case cases[] = {
        {Step::welcome, noAccess, Step::access},
        {Step::access, noAccess, std::nullopt},
        {Step::access, ready, Step::save},
        {Step::desktops, ready, Step::save},
        {Step::desktops, twoScreensShared, std::nullopt},
        {Step::desktops, {.access = true, .backend = true, .screenCount = 1}, std::nullopt},
        {Step::save, ready, std::nullopt},
        {Step::result, ready, std::nullopt},
    };
    for (const auto& c : cases) {
        // Started from stored text because the operations alone do not reach every page in the
        // table.
        auto progress = storedGuide({{"step", rawValue(c.from)}});
        // The whole record is compared with this copy, so a refused advance may change neither the
        // page nor the log nor any other field.
        const auto before = progress;
        EXPECT_EQ(progress.canAdvance(c.facts), c.to.has_value()) << rawValue(c.from);
        progress.advance(c.facts, later);
        if (!c.to) {
            EXPECT_EQ(progress, before) << rawValue(c.from);
            continue;
        }
        EXPECT_EQ(progress.step(), *c.to) << rawValue(c.from);
        EXPECT_EQ(progress.events().back(), (OnboardingEvent{Kind::advanced, c.from, later}))
            << "the event carries the page that was left";
    }
}

TEST(OnboardingProgress, BackWalksTowardsWelcomeWithoutRecording) {
    // Welcome is the end of the walk and stays put. Save goes back to access and not to the
    // Desktop page, just as advance goes from access to save.
    const std::pair<Step, Step> cases[] = {{Step::welcome, Step::welcome},
                                           {Step::access, Step::welcome},
                                           {Step::desktops, Step::access},
                                           {Step::save, Step::access},
                                           {Step::result, Step::save}};
    for (const auto& [from, to] : cases) {
        auto progress = storedGuide({{"step", rawValue(from)}});
        progress.back();
        EXPECT_EQ(progress.step(), to) << rawValue(from);
        // The one event is the started event that storedGuide's record came with.
        EXPECT_EQ(progress.events().size(), 1u);
    }
}

TEST(OnboardingProgress, SkipHidesTheGuideOnItsPage) {
    auto progress = storedGuide({{"step", "save"}});
    progress.deferFlow(later);
    EXPECT_FALSE(progress.isPresented());
    // The page is kept, so a later resume opens the guide where it was left.
    EXPECT_EQ(progress.step(), Step::save);
    EXPECT_EQ(progress.events().back(), (OnboardingEvent{Kind::deferred, Step::save, later}));
}

TEST(OnboardingProgress, ResumeStartsACompletedGuideOverAndKeepsAnUnfinishedOnesPage) {
    // Has no completedAt, which is what makes resume keep the page.
    auto unfinished = storedGuide({{"step", "save"}, {"isPresented", false}});
    unfinished.resume(later);
    EXPECT_TRUE(unfinished.isPresented());
    EXPECT_EQ(unfinished.events().back(), (OnboardingEvent{Kind::resumed, Step::save, later}));

    auto completed = storedGuide({{"step", "result"}, {"isPresented", false}, {"completedAt", 5}});
    completed.resume(later);
    EXPECT_TRUE(completed.isPresented());
    // Starting over keeps the earlier completion, so the record still tells that the guide was
    // once finished.
    EXPECT_EQ(completed.completedAt(), Date{5});
    // The event carries welcome, not result, so the page is reset before the event is recorded.
    EXPECT_EQ(completed.events().back(), (OnboardingEvent{Kind::resumed, Step::welcome, later}));
}

TEST(OnboardingProgress, SavingMovesToTheResultPageOnlyFromTheSavePageWithWindows) {
    // A setup with windows is offered here, so the page alone is the reason for refusing it.
    auto onAccess = storedGuide({{"step", "access"}});
    const auto accessBefore = onAccess;
    onAccess.setupSaved(setupA, 3, OnboardingProgress::SetupOrigin::saved, later);
    EXPECT_EQ(onAccess, accessBefore);

    // Carries the outcome of an earlier test restore, which the next accepted setup must replace
    // with ready.
    auto progress = storedGuide({{"step", "save"}, {"firstRestore", "needsAttention"}});
    const auto saveBefore = progress;
    progress.setupSaved(setupA, 0, OnboardingProgress::SetupOrigin::saved, later);
    EXPECT_EQ(progress, saveBefore) << "a setup without windows is not taken";

    // The origin picks the kind of event: existing gives existingSetupSelected. The event carries
    // the save page although the record has moved on to result.
    progress.setupSaved(setupA, 3, OnboardingProgress::SetupOrigin::existing, later);
    EXPECT_EQ(progress.step(), Step::result);
    EXPECT_EQ(progress.savedSetupID(), setupA);
    EXPECT_EQ(progress.savedWindowCount(), 3);
    EXPECT_EQ(progress.firstRestore(), FirstRestoreState::ready);
    EXPECT_EQ(progress.events().back(),
              (OnboardingEvent{Kind::existingSetupSelected, Step::save, later}));
}

TEST(OnboardingProgress, DoneNeedsTheSavedSetupAndNoRunningTestRestore) {
    auto running = onResultPage();
    // Without a successful claim nothing would be running, and the refusal below would not be
    // tested.
    ASSERT_TRUE(running.beginFirstRestore(setupA));
    const auto runningBefore = running;
    running.finish({setupA}, later);
    EXPECT_EQ(running, runningBefore);

    auto deleted = onResultPage();
    const auto deletedBefore = deleted;
    // The list holds the setups that exist. Only setupB is in it, as if the guide's own setup had
    // been deleted, so the guide is not completed.
    deleted.finish({setupB}, later);
    EXPECT_EQ(deleted, deletedBefore);

    auto done = onResultPage();
    done.finish({setupA, setupB}, later);
    EXPECT_FALSE(done.isPresented());
    // Finishing hides the guide but leaves it on the result page; going back to welcome is up to
    // resume.
    EXPECT_EQ(done.step(), Step::result);
    EXPECT_EQ(done.completedAt(), later);
    EXPECT_EQ(done.events().back().kind, Kind::completed);
}

TEST(OnboardingProgress, SecondDoneKeepsTheFirstCompletion) {
    auto progress = onResultPage();
    progress.finish({setupA}, later);
    progress.resume(Date{3000});
    // Reopened at welcome: walk back to the result page with the same setup.
    progress.advance(ready, Date{3000});
    // The advance before leads from welcome to access and this one to save, the page setupSaved
    // needs.
    progress.advance(ready, Date{3000});
    progress.setupSaved(setupA, 3, OnboardingProgress::SetupOrigin::existing, Date{3000});
    // Counted after the walk, which logs events of its own, so the check below sees only what the
    // second finish adds.
    const auto eventsBefore = progress.events().size();

    // Still has to hide the guide, although the completion time of 2000 is kept over 4000.
    progress.finish({setupA}, Date{4000});
    EXPECT_FALSE(progress.isPresented());
    EXPECT_EQ(progress.completedAt(), later);
    EXPECT_EQ(progress.events().size(), eventsBefore) << "no second completed event";
}

TEST(OnboardingProgress, ReconcileRepairsAStoredRecordWithoutRecording) {
    // A restore stored as running has no end to wait for, so it becomes needsAttention; left as it
    // was, finish and beginFirstRestore would both go on refusing. The Desktop page is turned into
    // save, while the setup, which still exists, is kept.
    auto interrupted = storedGuide({{"step", "desktops"},
                                    {"firstRestore", "running"},
                                    {"savedSetupID", setupA.uuidString()},
                                    {"savedWindowCount", 2}});
    interrupted.reconcile({setupA});
    EXPECT_EQ(interrupted.step(), Step::save);
    EXPECT_EQ(interrupted.firstRestore(), FirstRestoreState::needsAttention);
    EXPECT_EQ(interrupted.savedSetupID(), setupA);

    auto orphaned = storedGuide({{"step", "result"},
                                 {"firstRestore", "restored"},
                                 {"savedSetupID", setupA.uuidString()},
                                 {"savedWindowCount", 2},
                                 {"isPresented", false},
                                 {"completedAt", 5}});
    // setupA is not in the list, so its ID, window count and restore outcome are cleared together,
    // and the result page, which needs a saved setup, gives way to save.
    orphaned.reconcile({setupB});
    EXPECT_EQ(orphaned.step(), Step::save);
    EXPECT_FALSE(orphaned.savedSetupID());
    EXPECT_EQ(orphaned.savedWindowCount(), 0);
    EXPECT_FALSE(orphaned.firstRestore());
    // Repair neither reopens a hidden guide nor forgets that it was completed.
    EXPECT_FALSE(orphaned.isPresented());
    EXPECT_EQ(orphaned.completedAt(), Date{5});
    EXPECT_EQ(orphaned.events().size(), 1u);
}

TEST(OnboardingProgress, TestRestoreIsClaimedOnceForTheGuidesOwnSetup) {
    auto progress = onResultPage();
    // A refused claim leaves the record as usable as before: the same record is claimed for setupA
    // further down.
    EXPECT_FALSE(progress.beginFirstRestore(setupB));

    auto hidden = onResultPage();
    // Still on the result page with the right setup, so being hidden is the only reason for the
    // refusal.
    hidden.deferFlow(later);
    EXPECT_FALSE(hidden.beginFirstRestore(setupA));

    auto onSave = onResultPage();
    // Leads from result to save, where no test restore can be started.
    onSave.back();
    EXPECT_FALSE(onSave.beginFirstRestore(setupA));

    EXPECT_TRUE(progress.beginFirstRestore(setupA));
    // The first claim holds until finishFirstRestore settles it, so a second start cannot overlap
    // it.
    EXPECT_FALSE(progress.beginFirstRestore(setupA));
    EXPECT_EQ(progress.firstRestore(), FirstRestoreState::running);

    progress.finishFirstRestore(RestoreResult{.name = "Desk", .total = 3, .restored = 3});
    EXPECT_EQ(progress.firstRestore(), FirstRestoreState::restored);
    // Three failures out of three would mean needsAttention if this late result were taken.
    progress.finishFirstRestore(RestoreResult{.name = "Desk", .total = 3, .failed = 3});
    EXPECT_EQ(progress.firstRestore(), FirstRestoreState::restored)
        << "only a running test restore is settled";
    EXPECT_TRUE(progress.beginFirstRestore(setupA)) << "a finished test restore may run again";
}

TEST(OnboardingProgress, SavingNeedsASeparateDesktopListPerScreenOnlyWithSeveralScreens) {
    struct Case {
        OnboardingFacts facts;
        bool canSave;
    };
    // The second row differs from ready only in lacking separateSpaces, and with two screens that
    // is enough to refuse. The third lacks it too but has one screen, so it passes. The other rows
    // each take one thing away from the third: the Desktops, the access or the backend.
    const Case cases[] = {
        {ready, true},
        {{.access = true, .backend = true, .desktopCount = 2, .screenCount = 2}, false},
        {{.access = true, .backend = true, .desktopCount = 1, .screenCount = 1}, true},
        {{.access = true, .backend = true, .desktopCount = 0, .screenCount = 1}, false},
        {{.access = false, .backend = true, .desktopCount = 1, .screenCount = 1}, false},
        {{.access = true, .backend = false, .desktopCount = 1, .screenCount = 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OnboardingProgress::canSave(c.facts), c.canSave)
            << c.facts.desktopCount << " Desktops, " << c.facts.screenCount << " screens";
}

} // namespace
} // namespace wynfold
