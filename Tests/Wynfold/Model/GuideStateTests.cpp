// The setup guide on its own, over a record kept in memory and a virtual clock: where it opens
// from the stored record, the operations that undo themselves when the record cannot be stored,
// the save page's outcomes, the test restore, an unreadable record kept aside, and window access
// with its watch and the desktop's helpers.
#include "Platform/Time/VirtualClock.h"
#include "Support/MemoryOnboardingStore.h"
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/GuideState.h"
#include "Wynfold/Model/Navigation.h"
#include "Wynfold/Model/WindowAccess.h"
#include "Wynfold/Model/WorkStatus.h"
#include "WynfoldCore/Guide/OnboardingFile.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

// The desktop's helpers as a test sees them: what was copied, revealed and opened.
struct RecordingGuideShortcuts final : DesktopShortcuts {
    // Each call adds to these lists, so a test can check both how often a helper was reached and
    // with what.
    std::vector<std::string> copied;
    std::vector<std::filesystem::path> revealed;
    int settings = 0;
    bool hasSettingsTool = true;

    bool copyText(const std::string& text) override {
        copied.push_back(text);
        return true;
    }
    bool revealFile(const std::filesystem::path& file) override {
        revealed.push_back(file);
        return true;
    }
    bool canOpenWorkspaceOverview() const override { return true; }
    bool canOpenWorkspaceSettings() const override { return hasSettingsTool; }
    bool openWorkspaceOverview() override { return true; }
    // The `&&` stops before the increment when there is no settings tool, so `settings` counts
    // successful openings and a refused one leaves it as it was. The count starts at 0, which
    // makes `++settings > 0` true.
    bool openWorkspaceSettings() override { return hasSettingsTool && ++settings > 0; }
};

// One screen with two Desktops, window access as `trusted` says, and one window the save page
// would save; usage events allowed, so that the test reads them in the queue.
struct GuideWorld : ::testing::Test {
    // Members are built in the order declared, and `status` below is built from this clock, so the
    // clock has to stay above it.
    platform::VirtualClock clock;
    testing::MemoryOnboardingStore store;
    DesktopPicture picture;
    Navigation navigation;
    WorkStatus status{clock};
    UserDefaults defaults = UserDefaults::inMemory("app.wynfold");
    // Made in SetUp rather than here, because the consent it is built with is written to
    // `defaults` there first.
    std::unique_ptr<UsageAnalytics> analytics;
    // Changing this tells nobody. Window access notices at its next check, so a test follows a
    // change with `access->check()` or lets the clock run while the watcher is on.
    bool trusted = true;
    SetupList setups;
    std::string draftName = "Desk";
    // The windows as they are now. The guide holds what it was last given through `renewPreview`,
    // so changing this afterwards makes the two differ until the next renewal.
    SetupCapture liveCapture{
        .assignments = {SavedAssignment{.id = 7, .bundleID = "org.example.Editor"}}};
    // Set: the save refuses with this sentence.
    std::optional<std::string> saveRefusal;
    // Set: the test restore is refused with this sentence.
    std::optional<std::string> testRestoreRefusal;
    // Counts every call of `readDesktop`, also those that hand the guide no new preview.
    int refreshes = 0;
    int accessRemovals = 0;
    std::vector<SavedSetup> testRestores;
    std::unique_ptr<GuideState> guide;

    // The tests that loop over cases call this again by hand. Each call replaces the analytics
    // object, so a guide that still refers to the old one must be gone by then.
    void SetUp() override {
        (void)defaults.set("shareUsageAnalytics", true);
        (void)defaults.set("usageAnalyticsConsentVersion", std::int64_t{2});
        analytics = std::make_unique<UsageAnalytics>(defaults, true, clock, BuildInfo{},
                                                     UsageAnalytics::Services::offline());
        picture.readScreens(
            {.displays = {Display{.id = "SCREEN",
                                  .name = "Built-in Display",
                                  .desktops = {Desktop{.id = 1, .displayID = "SCREEN"},
                                               Desktop{.id = 2, .displayID = "SCREEN"}}}},
             .desktopMovement = true});
    }

    // The rest of the app as the guide and window access see it.
    struct Host final : GuideHost, WindowAccessSystem {
        // A reference to the fixture, not a copy of its fields: what a test changes between two
        // calls is what the next call answers with.
        GuideWorld& world;
        explicit Host(GuideWorld& world)
            : world(world) {}

        bool isTrusted() const override { return world.trusted; }
        void ask() override {}
        bool screensHaveSeparateSpaces() const override { return false; }
        // The host stands on both sides: the guide's requests come in here and go on to window
        // access, which in turn asks this same object whether it is trusted. `access` must
        // therefore exist before the guide asks for anything.
        void askSystemForAccess() override { world.access->askSystem(); }
        void watchWindowAccess() override { world.access->watch(); }
        // The call is counted first and the preview is renewed under four conditions: a renewal
        // was asked for, the guide is shown, it is on the save step and no work is running. On the
        // welcome step, for example, `refreshes` goes up and the preview stays as it was.
        void readDesktop(OnboardingPreview preview) override {
            ++world.refreshes;
            const auto& record = world.guide->onboarding();
            if (preview == OnboardingPreview::renew && record.isPresented() &&
                record.step() == OnboardingStep::save && !world.status.isBusy())
                world.guide->renewPreview(world.liveCapture);
        }
        const SetupList& setups() const override { return world.setups; }
        std::string draftName() const override { return world.draftName; }
        Result<SavedSetup, std::string> saveSetup(const SetupCapture& previewed) override {
            // A refused save shows the windows as they are now, as the app's save does.
            if (world.saveRefusal) {
                // The new preview reaches the guide before the refusal is returned. In the save
                // page's cases this brings window 8 in place of 7 when the windows changed, and 7
                // again when they did not.
                world.guide->renewPreview(world.liveCapture);
                return failure(*world.saveRefusal);
            }
            // The setup is made from the windows the guide previewed, not from `liveCapture`, so
            // what was shown is what is saved.
            auto saved =
                SavedSetup::created(world.draftName, previewed.assignments, world.clock.date());
            world.setups = world.setups.appending(saved);
            return saved;
        }
        // Returns the sentence of a refusal, or nothing when there is none. The setup is noted
        // before the refusal is looked at, so `testRestores` also holds attempts that were
        // refused.
        std::optional<std::string> startTestRestore(const SavedSetup& setup) override {
            world.testRestores.push_back(setup);
            if (world.testRestoreRefusal)
                return world.testRestoreRefusal;
            // Work begins only if the guide could claim the restore. After a failed claim the
            // status stays idle, and still no refusal is returned. Nothing here ends the work: the
            // test calls `endWork` itself, after `finishTestRestore`.
            if (world.guide->claimTestRestore(setup))
                world.status.beginWork();
            return std::nullopt;
        }
    } host{*this};
    // Declared last and so destroyed first, while the host, clock, picture and status it was given
    // still exist.
    std::unique_ptr<WindowAccess> access;

    // The guide as the app starts it: built on its host beside window access, wired as the
    // model wires them, then loaded from its store.
    GuideState& start() {
        // The signal connected below reports later changes of access, so the picture has to be
        // told the starting value directly.
        picture.readWindowAccess(trusted);
        access = std::make_unique<WindowAccess>(WindowAccess::Services{
            .system = host, .clock = clock, .picture = picture, .status = status});
        guide = std::make_unique<GuideState>(GuideState::Services{.store = store,
                                                                  .clock = clock,
                                                                  .picture = picture,
                                                                  .navigation = navigation,
                                                                  .status = status,
                                                                  .analytics = *analytics,
                                                                  .host = host});
        // Connected before the guide's own slot. Qt calls slots in the order they were connected,
        // so the picture already has the new access when `windowAccessChanged` runs.
        QObject::connect(access.get(), &WindowAccess::accessChanged,
                         [this](bool now) { picture.readWindowAccess(now); });
        QObject::connect(access.get(), &WindowAccess::accessChanged, guide.get(),
                         &GuideState::windowAccessChanged);
        QObject::connect(access.get(), &WindowAccess::accessRemoved, [this] { ++accessRemovals; });
        // A grant found by the watcher reads the desktop again, which is the extra refresh the
        // watcher's test counts.
        QObject::connect(access.get(), &WindowAccess::grantedWhileWatched,
                         [this] { host.readDesktop(OnboardingPreview::renew); });
        // Loading comes last: the host reaches the guide through the `guide` member, which must be
        // set, and the signals must be connected before the guide starts to act.
        guide->load();
        return *guide;
    }

    // Starts the guide and walks it to its save page with the window previewed.
    GuideState& startOnSavePage() {
        // A new record opens on the welcome step, and with access granted two steps forward lead
        // to the save step. The view comes after them because the host hands over a preview only
        // while the record is on that step.
        auto& started = start();
        started.onboardingNext();
        started.onboardingNext();
        started.onboardingViewed();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_EQ(started.onboarding().step(), OnboardingStep::save);
        EXPECT_TRUE(started.onboardingPreview());
        return started;
    }

    // A stored record: a new one with `changes` applied to its stored form.
    void storeRecord(const nlohmann::json& changes) {
        // Going through the stored form lets a test name just the keys it cares about: `{{"step",
        // "desktops"}}` replaces the step and leaves the other fields of a new record. The result
        // is put straight into the store, so `store.writes` stays at 0.
        auto stored = OnboardingFile::encode(OnboardingProgress(clock.date()));
        stored.update(changes);
        store.record = OnboardingFile::decode(stored.dump()).value();
    }

    // Counts the events waiting in the queue of the current analytics object. Nothing takes the
    // place of a difference here: a test that wants the events of one action compares the count
    // before and after it.
    std::int64_t count(WynfoldAnalyticsEvent event) const {
        return std::ranges::count(analytics->pending(), event,
                                  &UsageAnalytics::PendingEvent::event);
    }
};

TEST_F(GuideWorld, TheStoredRecordDecidesWhereTheGuideOpens) {
    const SavedSetup kept{.id = UUID::random(),
                          .name = "Kept",
                          .savedAt = Date{700000000},
                          .assignments = {SavedAssignment{.id = 1, .displayID = "SCREEN"}}};
    // An id that no setup in the list has, as if the setup had been deleted after the record was
    // written.
    const std::string deletedID = UUID::random().uuidString();
    struct Case {
        const char* name;
        std::optional<nlohmann::json> stored; // changes to a new record; absent: none stored
        OnboardingStep step;
        bool presented;
        bool resumedEvent;
    };
    // The two result records differ in whether their setup is still in the list: the kept one
    // opens on its result, the deleted one goes back to the save step. A resumed event is expected
    // just for a stored record that is both shown and not completed, which leaves out the first
    // case and the last two.
    const Case cases[] = {
        {"nothing stored", std::nullopt, OnboardingStep::welcome, true, false},
        {"on desktops", nlohmann::json{{"step", "desktops"}}, OnboardingStep::save, true, true},
        {"setup deleted",
         nlohmann::json{{"step", "result"}, {"savedSetupID", deletedID}, {"savedWindowCount", 2}},
         OnboardingStep::save, true, true},
        {"setup kept",
         nlohmann::json{
             {"step", "result"}, {"savedSetupID", kept.id.uuidString()}, {"savedWindowCount", 1}},
         OnboardingStep::result, true, true},
        {"hidden", nlohmann::json{{"step", "access"}, {"isPresented", false}},
         OnboardingStep::access, false, false},
        {"completed", nlohmann::json{{"step", "result"}, {"completedAt", 700000000.0}},
         OnboardingStep::result, true, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The guide refers to the store and the analytics object, so it goes before both are
        // replaced below.
        guide.reset();
        store = {};
        setups = {kept};
        trusted = false;
        // Must come before `start`, which passes the new analytics object to the guide.
        SetUp();
        if (test.stored)
            storeRecord(*test.stored);
        const auto& opened = start();
        EXPECT_EQ(opened.onboarding().step(), test.step);
        EXPECT_EQ(opened.onboarding().isPresented(), test.presented);
        EXPECT_EQ(count(WynfoldAnalyticsEvent::onboardingResumed), test.resumedEvent ? 1 : 0);
        EXPECT_EQ(opened.onboardingError(), std::nullopt);
        EXPECT_EQ(store.writes, 0) << "loading writes nothing";
    }
}

TEST_F(GuideWorld, SkipAndDoneStayUndoneWhenTheRecordCannotBeStored) {
    auto& guide = startOnSavePage();
    guide.saveOnboardingSetup();
    ASSERT_EQ(guide.onboarding().step(), OnboardingStep::result);
    // `auto` makes a copy here, so the comparison below is with the record as it was and not with
    // the guide's own changing one.
    const auto before = guide.onboarding();
    store.refusesWrites = true;
    const auto unwritable = testing::MemoryOnboardingStore::refusedWrite().description();

    guide.deferOnboarding();
    EXPECT_TRUE(guide.onboarding().isPresented());
    EXPECT_EQ(guide.onboarding(), before) << "no deferred event kept";
    EXPECT_EQ(guide.onboardingError(), unwritable);

    guide.finishOnboarding();
    EXPECT_TRUE(guide.onboarding().isPresented());
    EXPECT_EQ(guide.onboarding().completedAt(), std::nullopt);
    EXPECT_EQ(navigation.selectedSection(), AppSection::home) << "unchanged from the start";
    // The usage events wait for the record as well: neither refused call has put one in the queue.
    EXPECT_EQ(count(WynfoldAnalyticsEvent::onboardingDeferred), 0);
    EXPECT_EQ(count(WynfoldAnalyticsEvent::onboardingCompleted), 0);

    // The same call goes through once the store accepts writes. A count of exactly 1 afterwards
    // shows that the refused attempt left no event to be sent later.
    store.refusesWrites = false;
    guide.finishOnboarding();
    EXPECT_FALSE(guide.onboarding().isPresented());
    EXPECT_EQ(navigation.selectedSection(), AppSection::home);
    EXPECT_EQ(count(WynfoldAnalyticsEvent::onboardingCompleted), 1);
}

TEST_F(GuideWorld, TheSavePageSaysWhyNothingWasSaved) {
    struct Case {
        const char* name;
        // Runs when the guide is already on the save page with its preview, so a change made here
        // falls between the preview and the save.
        std::function<void(GuideWorld&)> arrange;
        std::optional<std::string> error;
        // An error does not imply an event: a missing preview shows its sentence but sends
        // nothing.
        const char* failureReason; // of the usage event; none when there is none
    };
    const Case cases[] = {
        {"saved", [](GuideWorld&) {}, std::nullopt, nullptr},
        {"no window access", [](GuideWorld& world) { world.trusted = false; },
         "Review window access and screen settings, then try again.", "requirements"},
        {"no preview", [](GuideWorld& world) { world.guide->renewPreview(std::nullopt); },
         "Review the window preview, then save your setup.", nullptr},
        {"the windows changed",
         [](GuideWorld& world) {
             world.saveRefusal = "Your windows changed. Review the updated preview, then save "
                                 "again.";
             // The guide still previews window 7 at this point. It learns of 8 when the host
             // refuses the save.
             world.liveCapture.assignments.front().id = 8;
         },
         "Your windows changed. Review the updated preview, then save again.", "preview_changed"},
        {"the same windows",
         [](GuideWorld& world) { world.saveRefusal = "Setups cannot be saved right now."; },
         "Setups cannot be saved right now.", "save"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        guide.reset();
        store = {};
        setups = {};
        trusted = true;
        saveRefusal.reset();
        // The case with changed windows leaves 8 behind, and each case has to start from the same
        // window.
        liveCapture.assignments.front().id = 7;
        SetUp();
        // This local name hides the fixture's pointer of the same name. Both lead to the same
        // object, which is the one the cases change through `world.guide`.
        auto& guide = startOnSavePage();
        test.arrange(*this);
        const auto failuresBefore = count(WynfoldAnalyticsEvent::onboardingSaveFailed);
        // Makes window access notice the `trusted = false` of the second case. For the other cases
        // access has not changed.
        access->check();

        guide.saveOnboardingSetup();

        EXPECT_EQ(guide.onboardingError(), test.error);
        EXPECT_EQ(guide.onboarding().step(),
                  test.error ? OnboardingStep::save : OnboardingStep::result);
        EXPECT_EQ(setups.size(), test.error ? 0u : 1u);
        EXPECT_EQ(count(WynfoldAnalyticsEvent::onboardingSaveFailed) - failuresBefore,
                  test.failureReason ? 1 : 0);
        if (test.failureReason) {
            // The failure must be the last event in the queue, and its properties must be the
            // reason and nothing else.
            EXPECT_EQ(analytics->pending().back().properties.values(),
                      (nlohmann::json{{"reason", test.failureReason}}));
        }
    }
}

TEST_F(GuideWorld, TheTestRestoreIsClaimedStoredAndEndsWithTheRestoresError) {
    auto& guide = startOnSavePage();
    guide.saveOnboardingSetup();
    ASSERT_TRUE(guide.onboardingSetup());

    // The request goes to the host's `startTestRestore`, which claims the restore from the guide
    // and begins work. That is why the record is running and the status busy when this returns.
    guide.tryFirstRestore();
    ASSERT_EQ(testRestores.size(), 1u);
    EXPECT_EQ(testRestores.front().id, guide.onboardingSetup()->id);
    EXPECT_EQ(guide.onboarding().firstRestore(), FirstRestoreState::running);
    EXPECT_EQ(store.record->firstRestore(), FirstRestoreState::running);
    // The status is still busy from the first attempt, so this one must not reach the host, where
    // it would be noted as a second entry.
    guide.tryFirstRestore();
    EXPECT_EQ(testRestores.size(), 1u) << "nothing while busy";

    guide.finishTestRestore(RestoreResult{.total = 1, .failed = 1},
                            "One window could not be placed.");
    // Ends the work the host began at the claim. Without it the status would stay busy and the
    // later attempt in this test would do nothing.
    status.endWork();
    EXPECT_EQ(guide.onboarding().firstRestore(), FirstRestoreState::needsAttention);
    EXPECT_EQ(guide.onboardingError(), "One window could not be placed.");
    EXPECT_EQ(status.lastError(), std::nullopt) << "shown by the guide alone";
    EXPECT_EQ(store.record->firstRestore(), FirstRestoreState::needsAttention);

    // A record that cannot be stored keeps no trace of an attempt.
    store.refusesWrites = true;
    const auto before = guide.onboarding();
    EXPECT_FALSE(guide.claimTestRestore(*guide.onboardingSetup()));
    EXPECT_EQ(guide.onboarding(), before);

    // A refusal of the restore itself lands in the guide's error line, not in the alert.
    store.refusesWrites = false;
    testRestoreRefusal = "Connect a screen before restoring a setup.";
    // The host returns the refusal before it claims anything, so no work begins and there is none
    // to end.
    guide.tryFirstRestore();
    EXPECT_EQ(guide.onboardingError(), "Connect a screen before restoring a setup.");
    EXPECT_EQ(status.lastError(), std::nullopt);
}

TEST_F(GuideWorld, ReopeningTheGuideResumesItOnTheSetupsPage) {
    auto& guide = startOnSavePage();
    guide.saveOnboardingSetup();
    guide.finishOnboarding();
    ASSERT_FALSE(guide.onboarding().isPresented());
    // Moves away from the setups page, so that the later check can tell that reopening selected
    // it.
    navigation.setSelectedSection(AppSection::settings);

    status.beginWork();
    guide.showSetupGuide();
    EXPECT_FALSE(guide.onboarding().isPresented()) << "nothing while busy";
    EXPECT_EQ(navigation.selectedSection(), AppSection::settings);
    status.endWork();

    guide.showSetupGuide();
    EXPECT_TRUE(guide.onboarding().isPresented());
    EXPECT_EQ(guide.onboarding().step(), OnboardingStep::welcome)
        << "a completed guide starts again";
    EXPECT_EQ(navigation.selectedSection(), AppSection::setups);
    EXPECT_TRUE(store.record->isPresented());
    EXPECT_EQ(store.record->events().back().kind, OnboardingEvent::Kind::resumed);
    ASSERT_EQ(count(WynfoldAnalyticsEvent::onboardingResumed), 1);
    EXPECT_EQ(analytics->pending().back().properties.values(),
              (nlohmann::json{{"step", "welcome"}}));

    // A record that cannot be stored still shows the guide, with the error and no event; the
    // picture of the desktop is read again all the same.
    guide.deferOnboarding();
    store.refusesWrites = true;
    // Taken just before the call, because earlier steps have read the desktop too.
    const auto refreshesBefore = refreshes;
    guide.showSetupGuide();
    EXPECT_TRUE(guide.onboarding().isPresented());
    EXPECT_EQ(guide.onboardingError(),
              testing::MemoryOnboardingStore::refusedWrite().description());
    EXPECT_EQ(count(WynfoldAnalyticsEvent::onboardingResumed), 1);
    EXPECT_EQ(refreshes, refreshesBefore + 1);
}

TEST_F(GuideWorld, AnExistingSetupIsAdoptedOnlyFromTheSavePage) {
    const auto desk = SavedSetup::created("Desk", liveCapture.assignments, clock.date());
    setups = {desk};
    auto& guide = start();
    // Starting the guide may already have queued events, so the test compares with the number
    // after it.
    const auto eventsBefore = analytics->pending().size();
    // Differs from the name of the setup, which is "Desk", so the record shows which of the two
    // was written.
    draftName = "Draft";

    guide.useExistingSetup(desk);
    EXPECT_EQ(guide.onboarding().step(), OnboardingStep::welcome)
        << "away from the save page nothing changes";
    EXPECT_EQ(guide.onboarding().savedSetupID(), std::nullopt);
    EXPECT_EQ(store.record->draftName, "Draft") << "but the record is written";

    guide.onboardingNext();
    guide.onboardingNext();
    ASSERT_EQ(guide.onboarding().step(), OnboardingStep::save);
    guide.useExistingSetup(desk);
    EXPECT_EQ(guide.onboarding().step(), OnboardingStep::result);
    EXPECT_EQ(guide.onboardingSetup(), desk);
    EXPECT_EQ(store.record->savedSetupID(), desk.id);
    EXPECT_EQ(store.record->events().back().kind, OnboardingEvent::Kind::existingSetupSelected);
    EXPECT_EQ(analytics->pending().size(), eventsBefore) << "no usage event";
}

TEST_F(GuideWorld, AnUnreadableRecordWaitsForTheGuidesMessageAndIsThenKeptAside) {
    store.unreadable = OnboardingFileError{.kind = OnboardingFileError::Kind::unreadable,
                                           .detail = "memory",
                                           .cause = "It is not a guide record."};
    auto& guide = start();
    // Kept as text of its own, so the later comparison does not depend on the store still holding
    // the error.
    const auto told = store.unreadable->description();
    EXPECT_EQ(guide.onboardingError(), told);
    EXPECT_EQ(guide.onboarding().step(), OnboardingStep::welcome) << "the guide starts afresh";

    // The step moves in memory only. Showing the guide's page, by `onboardingViewed`, is what
    // counts as having told the user.
    guide.onboardingNext();
    EXPECT_EQ(store.writes, 0) << "nothing replaces the record before the guide said why";
    EXPECT_TRUE(store.unreadable);

    // The first view tries to put the old record aside and fails. The write is held back and the
    // error now differs from the first sentence.
    store.refusesKeeping = true;
    guide.onboardingViewed();
    EXPECT_EQ(store.writes, 0) << "nothing replaces a record that could not be kept";
    EXPECT_NE(guide.onboardingError(), told);

    // With keeping possible again, the step back puts the old record aside and writes, and the
    // view writes once more, which makes two.
    store.refusesKeeping = false;
    guide.onboardingBack();
    guide.onboardingViewed();
    EXPECT_EQ(store.writes, 2) << "the step back and the view";
    EXPECT_EQ(store.kept, "onboarding (unreadable).json");
    EXPECT_EQ(guide.onboardingError(), std::nullopt) << "the step back cleared the error";
}

TEST_F(GuideWorld, TheUnreadableRecordIsKeptButTheErrorStaysTheSentenceAlone) {
    store.unreadable = OnboardingFileError{.kind = OnboardingFileError::Kind::unreadable,
                                           .detail = "memory",
                                           .cause = "It is not a guide record."};
    auto& guide = start();
    // Written out in full to show that neither the detail "memory" nor the cause given above
    // appears in what the user reads.
    const std::string told =
        "The setup guide could not resume. You can start it again. Your saved setups are "
        "unchanged.";
    EXPECT_EQ(guide.onboardingError(), told);

    guide.onboardingViewed();

    EXPECT_EQ(store.kept, "onboarding (unreadable).json");
    EXPECT_EQ(guide.onboardingError(), told) << "where it was kept is not added";
    EXPECT_EQ(store.writes, 1);
}

TEST_F(GuideWorld, AGrantNobodyAskedForSendsNoGrantEvent) {
    trusted = false;
    start();

    // Access appears without a call of `requestAccessibility`. The record notes the permission all
    // the same, while the usage event is left out.
    trusted = true;
    access->check();

    EXPECT_TRUE(picture.hasAccessibility());
    EXPECT_EQ(store.record->events().back().kind, OnboardingEvent::Kind::permissionAllowed);
    EXPECT_EQ(count(WynfoldAnalyticsEvent::permissionGranted), 0);
    EXPECT_EQ(status.lastStatus(), "Window access confirmed by this desktop environment.");

    trusted = false;
    access->check();
    EXPECT_FALSE(picture.hasAccessibility());
    EXPECT_EQ(accessRemovals, 1);
    EXPECT_EQ(status.lastStatus(), "Window access was removed. Enable it to move windows again.");
    access->check();
    EXPECT_EQ(accessRemovals, 1) << "only a change counts";
}

TEST_F(GuideWorld, TheWatcherChecksEverySecondUntilTheGrantAndLeavesNothingBehind) {
    trusted = false;
    auto& guide = start();
    guide.requestAccessibility();
    EXPECT_TRUE(guide.permissionRequested());
    EXPECT_EQ(access->watcher().checksMade(), 1) << "the first check at once";
    // One check at the request and one for each second that passes: 1 + 10 = 11.
    clock.advance(platform::seconds(10));
    EXPECT_EQ(access->watcher().checksMade(), 11);

    guide.requestAccessibility();
    EXPECT_EQ(access->watcher().checksMade(), 1) << "a new request counts afresh";
    // Without a limit there would be 1 + 200 = 201 checks by now, so the watch must have stopped
    // by itself.
    clock.advance(platform::seconds(200));
    EXPECT_EQ(access->watcher().checksMade(), PermissionWatcher::checkLimit);
    EXPECT_FALSE(access->watcher().isRunning());

    guide.requestAccessibility();
    // Set after the request, whose immediate check still found no access. The check one second
    // later is the one that finds the grant.
    trusted = true;
    const auto refreshesBefore = refreshes;
    clock.advance(platform::seconds(1));
    EXPECT_FALSE(access->watcher().isRunning()) << "the grant ends the watch";
    EXPECT_EQ(refreshes, refreshesBefore + 1) << "with a new picture";
    EXPECT_FALSE(guide.permissionRequested());
    EXPECT_EQ(count(WynfoldAnalyticsEvent::permissionGranted), 1);

    // The removal has to be noticed first, so that the next request starts a watch instead of
    // finding access already there.
    trusted = false;
    access->check();
    guide.requestAccessibility();
    ASSERT_TRUE(access->watcher().isRunning());
    // Its next check is forgotten with window access (a check left behind would touch freed
    // memory here, which the sanitizer reports).
    access.reset();
    // Two seconds go past the time at which the next check was due.
    clock.advance(platform::seconds(2));
}

TEST_F(GuideWorld, TheDesktopsHelpersAreReachedThroughTheGuide) {
    RecordingGuideShortcuts shortcuts;
    trusted = false;
    auto& guide = start();
    EXPECT_FALSE(guide.canOpenWorkspaceSettings()) << "none before the views install them";
    guide.setDesktopShortcuts(&shortcuts);

    guide.copyAppPath();
    // ASSERT, because `front()` below must not be called on an empty list.
    ASSERT_EQ(shortcuts.copied.size(), 1u);
    EXPECT_EQ(guide.permissionError(),
              "App path copied. In the file picker, press Ctrl+L and paste it.");
    guide.revealCurrentApp();
    EXPECT_EQ(shortcuts.revealed.front(), shortcuts.copied.front());

    guide.requestAccessibility();
    EXPECT_EQ(shortcuts.settings, 1) << "the window manager's settings are where access lives";
    EXPECT_EQ(status.lastStatus(), "Allow window access.");
    // The request can no longer open the settings, so the guide falls back to a sentence telling
    // the user what to do.
    shortcuts.hasSettingsTool = false;
    guide.requestAccessibility();
    EXPECT_EQ(guide.permissionError(),
              "Open your desktop’s settings and check that its window manager is running.");

    trusted = true;
    access->check();
    EXPECT_EQ(guide.permissionError(), std::nullopt) << "the grant clears the hint";
    // `shortcuts` ends with this test body but the guide lives on in the fixture, so its pointer
    // is taken back here.
    guide.setDesktopShortcuts(nullptr);
}

} // namespace
} // namespace wynfold
