// The restorer on its own, over the window engine on the simulated desktop and a virtual clock,
// with the status, restore state and setup library it writes and a host that records the rest:
// the checks that refuse a restore, each with what it leaves behind and the refusal it answers,
// and one run that ends with its outcome published.
#include "Support/EngineWorld.h"
#include "Support/MemorySetupStore.h"
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/Preferences.h"
#include "Wynfold/Model/RestoreState.h"
#include "Wynfold/Model/Restorer.h"
#include "Wynfold/Model/RestorerHost.h"
#include "Wynfold/Model/SetupLibrary.h"
#include "Wynfold/Model/SetupLibraryHost.h"
#include "Wynfold/Model/WorkStatus.h"
#include "WynfoldCore/Guide/OnboardingFile.h"
#include "WynfoldCore/Setups/CapturedAssignment.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Runs a real Restorer against real model parts and fakes only the edges: the desktop, the store
// and the two hosts. RestorerParts owns everything, and PartsRestorerHost passes the restorer's
// calls on to those parts or records them. A test calls start(), changes the desktop or a switch,
// asks for a restore and then reads the status, the restore state and the host's records. A
// restore that passes its checks goes on after the call returns, so the test has to move the clock
// with runUntilIdle() before it looks at the outcome.
constexpr const char* notesAppID = "org.example.Editor";

// The rest of the app as the setup library sees it: nothing in the way, nothing to read.
struct QuietLibraryHost final : SetupLibraryHost {
    WorkspaceSurroundings surroundings() const override { return {}; }
    SetupReading readWindows() override { return {}; }
    SetupCapture capture() override { return {}; }
    std::vector<SavedScreen> connectedScreens() const override { return {}; }
    bool guideRequirementsMet() const override { return true; }
    void guidePreviewOutdated(const SetupCapture&) override {}
    bool canSeeWindowsNow() const override { return true; }
    std::shared_ptr<const LiveLayout> readLayout() override { return nullptr; }
    void windowsOutOfSight() override {}
    void setupSaved(bool, std::size_t, std::size_t) override {}
    void setupUpdateSavedOrUndone() override {}
};

// Declared ahead because the host keeps a reference to the parts while the parts hold the host by
// value. The host methods that reach into the parts are therefore defined below, once
// RestorerParts is complete.
struct RestorerParts;

// The rest of the app as the restorer sees it: the library, restore state and status of the
// parts for what a run stores and reports, and a record of the rest.
struct PartsRestorerHost final : RestorerHost {
    RestorerParts& parts;
    explicit PartsRestorerHost(RestorerParts& parts)
        : parts(parts) {}

    std::optional<SavedSetup> currentSetup(const UUID& id) override;
    void setRestorePhase(RestoreOverlayPhase) override {}
    void setRestorePreparation(std::string) override {}
    void addActivity(std::string title, std::string detail, std::optional<bool> succeeded) override;
    bool opensClosedApps() const override { return false; }
    const SetupList& setups() const override;
    bool setupsReadable() const override;
    Result<void, PersistenceError> storeSetups(SetupList setups) override;
    void storeSetupsBeside(SetupList setups, SetupWriteSettled finished) override;
    void settleSetupWrites() override;
    std::optional<PersistenceError> latestSetupWriteFailure() const override;
    AppReopenRecords& appReopenRecords() override { return reopenRecords; }
    ChromeWindowRequestRecords& chromeWindowRequests() override { return windowRequests; }
    ChromeProfileResolver& chromeProfiles() override;
    void checkWindowAccess() override {}
    void updateRestoreProgress(const std::function<void(RestoreProgress&)>& change) override;
    void setStatus(std::string status) override;
    void countCompletedMove() override {}
    UsageAnalytics& analytics() override;
    void setRestoreReview(std::shared_ptr<RestoreReviewSession>) override {}

    WorkspaceSurroundings surroundings() const override;
    // Reads the optional without a check, so start() has to fill guide before anything asks for
    // the progress or the surroundings.
    const OnboardingProgress& guideProgress() const override { return *guide; }
    void readDesktop() override;
    void openWindowAccessHelp() override { accessHelpOpen = true; }
    // Answering true lets a restore with the onboarding origin go ahead as the guide's test
    // restore.
    bool claimTestRestore(const SavedSetup&) override { return true; }
    void finishTestRestore(const RestoreResult&, const std::optional<std::string>& error) override {
        // An ended test restore without an error is recorded too, as an empty entry, so the number
        // of entries is the number of test restores that ended.
        testRestoreErrors.push_back(error);
    }
    void restoreStarted() override {}
    void beginOverlay(const SavedSetup&) override {}
    void forgetLastMove() override {}
    void setupRestored(const UUID& setupID) override;
    // Counted so that the tests can tell a refused restore, which saves no report, from a run that
    // ended, which saves one.
    void saveReport() override { ++reports; }

    std::optional<OnboardingProgress> guide;
    bool accessHelpOpen = false;
    int reports = 0;
    // The error each ended test restore was handed, the oldest first.
    std::vector<std::optional<std::string>> testRestoreErrors;
    AppReopenRecords reopenRecords;
    ChromeWindowRequestRecords windowRequests;
};

// One screen with two Desktops and the editor's "Notes" on the first, saved as "Work"; the guide
// put away. Each reading of the desktop reads the picture from the engine as the app's refresh
// does.
struct RestorerParts {
    // The order of these members matters: preferences and status are initialised from the fixture,
    // so it comes first. The restorer is declared after the parts it refers to and is therefore
    // destroyed before them.
    testing::EngineWorld fixture;
    Preferences preferences{fixture.defaults};
    DesktopPicture picture;
    TaskSlot operation;
    WorkStatus status{fixture.world.clock};
    testing::MemorySetupStore setupStore;
    QuietLibraryHost libraryHost;
    RestoreState state;
    std::unique_ptr<UsageAnalytics> analytics;
    std::unique_ptr<SetupLibrary> library;
    PartsRestorerHost host{*this};
    std::unique_ptr<Restorer> restorer;
    std::uint32_t notes = 0;
    SavedSetup work;
    // Counts the readings of the desktop. start() already makes one, so a test compares with the
    // count it took just before its call rather than with zero.
    int refreshes = 0;
    // Set: the refresh reads no window access, no Desktop movement or no screen.
    bool accessGone = false;
    // These switches act only inside refresh(). After one is set, the picture still shows the old
    // state until the desktop is read again, which is how a test can tell that a check worked on a
    // new reading.
    bool movementGone = false;
    bool screensGone = false;

    // Builds the world from the bottom up: the simulated screen and window, the engine, then the
    // services that take references to them. Call it once, before any other use of the parts.
    void start() {
        auto& world = fixture.world;
        world.screen("Built-in Display", Rect::make(0, 0, 1440, 900), 2,
                     platform::simulated::ScreenKind::builtIn);
        world.app(notesAppID, "Editor");
        notes = world.window(notesAppID, {.title = "Notes", .frame = Rect::make(50, 60, 800, 600)});
        auto& engine = fixture.startEngine();
        auto& clock = world.clock;
        analytics = std::make_unique<UsageAnalytics>(fixture.defaults, true, clock, BuildInfo{},
                                                     UsageAnalytics::Services::offline());
        // The progress takes a round trip through the file's JSON so that isPresented can be set
        // to false there. A guide that is presented would stand in the way of the restores under
        // test.
        auto guideRecord = OnboardingFile::encode(OnboardingProgress(clock.date()));
        guideRecord.update({{"isPresented", false}});
        host.guide = OnboardingFile::decode(guideRecord.dump()).value();
        library = std::make_unique<SetupLibrary>(
            SetupLibrary::Services{.defaults = fixture.defaults,
                                   .store = setupStore,
                                   .status = status,
                                   .clock = clock,
                                   .host = libraryHost,
                                   .nameOrder = LocalizedStandardOrder("en_US")});
        restorer = std::make_unique<Restorer>(Restorer::Services{.engine = engine,
                                                                 .clock = clock,
                                                                 .analytics = *analytics,
                                                                 .operation = operation,
                                                                 .preferences = preferences,
                                                                 .picture = picture,
                                                                 .status = status,
                                                                 .state = state,
                                                                 .host = host});
        // The picture has to be read before saveWork(), which takes the windows and screens from
        // it. With an empty picture "Work" would be saved without an assignment.
        refresh();
        work = saveWork();
    }

    void refresh() {
        ++refreshes;
        auto& engine = *fixture.engine;
        picture.readWindowAccess(!accessGone);
        // With screensGone the picture gets an empty list while the simulated screen itself stays,
        // so only what the app has read changes.
        picture.readScreens({.displays = screensGone ? std::vector<Display>() : engine.displays(),
                             .desktopMovement = !movementGone});
        auto windows = engine.windowInventory(
            {.includeAccessibilityDetails = true, .includeExcludedCandidates = false});
        // An inventory that fails is taken as no windows at all, so the refresh itself does not
        // stop.
        picture.readWindows({.windows = windows ? std::move(*windows) : std::vector<AppWindow>()});
    }

    // "Work" as a save would write it: the editor's window where it is now.
    SavedSetup saveWork() {
        SavedSetup saved{.id = UUID::random(), .name = "Work"};
        // The picture says which windows there are, and the engine's snapshot of each supplies the
        // details that go into its assignment.
        for (const auto& window : picture.windows())
            saved.assignments.push_back(
                capturedAssignment(window, fixture.engine->snapshot(window)));
        saved.screens = picture.connectedScreens();
        // EXPECT rather than ASSERT, since gtest's fatal assertions need a function that returns
        // void.
        EXPECT_TRUE(library->persistSetups(library->setups().appending(saved)));
        return saved;
    }

    platform::simulated::SimulatedWindow& window(std::uint32_t id) {
        return *fixture.world.desktop.window(id);
    }

    // Moves the virtual clock until the status is no longer busy, for at most 120 virtual seconds.
    // A run that hangs therefore fails the test instead of blocking it.
    void runUntilIdle() {
        fixture.world.clock.runUntil([&] { return !status.isBusy(); }, platform::seconds(120));
        ASSERT_FALSE(status.isBusy());
    }
};

std::optional<SavedSetup> PartsRestorerHost::currentSetup(const UUID& id) {
    // newestSetups() includes a list that was handed over but is not written yet, so the restorer
    // sees its own latest change. find() answers a null pointer for an unknown ID, which becomes
    // an empty optional.
    if (const auto* found = parts.library->newestSetups().find(id))
        return *found;
    return std::nullopt;
}

void PartsRestorerHost::addActivity(std::string title, std::string detail,
                                    std::optional<bool> succeeded) {
    parts.status.add(std::move(title), std::move(detail), succeeded);
}

const SetupList& PartsRestorerHost::setups() const {
    return parts.library->newestSetups();
}

bool PartsRestorerHost::setupsReadable() const {
    return parts.library->setupsReadable();
}

Result<void, PersistenceError> PartsRestorerHost::storeSetups(SetupList setups) {
    return parts.library->persistSetups(std::move(setups));
}

void PartsRestorerHost::storeSetupsBeside(SetupList setups, SetupWriteSettled finished) {
    // The library reports only whether the list was written. The wrapper adds the host and the
    // engine's trace, both looked up when the write settles and not when it was handed over.
    parts.library->persistSetupsBeside(std::move(setups), [this, finished](bool written) {
        finished(written, *this, parts.fixture.engine->trace());
    });
}

void PartsRestorerHost::settleSetupWrites() {
    parts.library->settleSetupWrites();
}

std::optional<PersistenceError> PartsRestorerHost::latestSetupWriteFailure() const {
    return parts.library->latestWriteFailure();
}

ChromeProfileResolver& PartsRestorerHost::chromeProfiles() {
    return *parts.fixture.profiles;
}

void PartsRestorerHost::updateRestoreProgress(const std::function<void(RestoreProgress&)>& change) {
    // Goes through RestoreState::update, which does nothing while no restore runs, so a late
    // change cannot bring a progress back.
    parts.state.update(change);
}

void PartsRestorerHost::setStatus(std::string status) {
    parts.status.say(std::move(status));
}

UsageAnalytics& PartsRestorerHost::analytics() {
    return *parts.analytics;
}

WorkspaceSurroundings PartsRestorerHost::surroundings() const {
    // Worked out from the parts on each call, so a test arranges an obstacle by changing the part
    // itself. The window-access help is left at its default: accessHelpOpen only records that the
    // help was asked for.
    return {.isBusy = parts.status.isBusy(),
            .setupEditorOpen = parts.library->setupEditor().has_value(),
            .reviewOpen = parts.state.restoreReview() != nullptr,
            .guidePresented = guide->isPresented(),
            .hasWindowAccess = parts.picture.hasAccessibility(),
            .desktopMovementAvailable = parts.picture.desktopBackendAvailable()};
}

void PartsRestorerHost::readDesktop() {
    parts.refresh();
}

void PartsRestorerHost::setupRestored(const UUID& setupID) {
    parts.library->setupRestored(setupID);
}

// Lets a TEST_F test name the parts directly. The RestorerChecks tests create RestorerParts
// themselves instead, because they need a world per case or flip a switch before the restore.
struct RestorerWorld : ::testing::Test, RestorerParts {
    void SetUp() override { start(); }
};

TEST(RestorerChecks, EachCheckRefusesWithWhatItLeaves) {
    struct Case {
        std::string name;
        std::function<void(RestorerParts&)> arrange;
        // Serves two checks: the sentence in the refusal and the one in the status. Empty means
        // that the restore is refused without a sentence and no alert opens.
        std::optional<std::string> error;
        bool permissionHelp = false;
        // The check runs after the picture was taken again.
        bool refreshed = false;
    };
    // The first five cases are refused on what is already known and read nothing anew. The last
    // three depend on the desktop and show up only after a new reading.
    const std::vector<Case> cases = {
        {"busy", [](auto& w) { w.status.beginWork(); }},
        {"editor open", [](auto& w) { w.library->openSetupEditor(SetupEditorRequest{}); }},
        {"guide in the way", [](auto& w) { w.host.guide->resume(w.fixture.world.clock.date()); }},
        {"setup gone", [](auto& w) { w.work.id = UUID::random(); },
         "This setup is unavailable. Reload your saved setups before restoring."},
        {"setups file unreadable",
         [](auto& w) {
             w.setupStore.unreadable = "The file is damaged.";
             // Loading again is what makes the library notice the damaged file. It leaves its own
             // error in the status, which the refusal's sentence then has to replace.
             w.library->load();
         },
         "This setup is unavailable. Reload your saved setups before restoring."},
        {"no window access → its help", [](auto& w) { w.accessGone = true; }, std::nullopt, true,
         true},
        {"no Desktop movement", [](auto& w) { w.movementGone = true; },
         "Desktop movement is unavailable in this desktop environment.", false, true},
        {"no screen", [](auto& w) { w.screensGone = true; },
         "Connect a screen before restoring a setup.", false, true},
    };
    for (const auto& test : cases) {
        RestorerParts world;
        world.start();
        test.arrange(world);
        const auto refreshesBefore = world.refreshes;
        // In the busy case this is already true, so the check below asks that a refusal leaves the
        // state as it was, not that the app is idle.
        const bool busyBefore = world.status.isBusy();
        const auto refusal = world.restorer->restoreSetup(world.work, ReviewOptions::whenUnclear,
                                                          RestoreOrigin::user);
        ASSERT_TRUE(refusal) << test.name;
        EXPECT_EQ(refusal->sentence, test.error) << test.name;
        EXPECT_EQ(world.status.isBusy(), busyBefore) << test.name;
        EXPECT_FALSE(world.state.restoreProgress()) << test.name;
        EXPECT_EQ(world.status.lastError(), test.error) << test.name;
        EXPECT_EQ(world.host.accessHelpOpen, test.permissionHelp) << test.name;
        EXPECT_EQ(world.refreshes > refreshesBefore, test.refreshed) << test.name;
        EXPECT_EQ(world.host.reports, 0) << test.name;
    }
}

// The guide shows its test restore's refusal on its own page: the alert stays closed.
TEST(RestorerChecks, TheGuidesTestRestoreGetsItsRefusalBackWithoutAnAlert) {
    RestorerParts world;
    world.start();
    // Set after start(), so "Work" was still saved with its screen and the missing screen is found
    // only by the restore's own reading.
    world.screensGone = true;
    const auto refusal = world.restorer->restoreSetup(world.work, ReviewOptions::whenUnclear,
                                                      RestoreOrigin::onboarding);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->reason, RestoreRefusal::Reason::noScreen);
    EXPECT_EQ(refusal->sentence, "Connect a screen before restoring a setup.");
    EXPECT_EQ(world.status.lastError(), std::nullopt);
}

TEST_F(RestorerWorld, ARunEndsWithItsOutcomePublished) {
    // Moves the window to the second Desktop behind the app's back, while "Work" was saved with it
    // on the first. The restore so has exactly one window to move. The refresh that follows makes
    // the picture show the move.
    window(notes).spaces = {fixture.world.desktopID(0, 2)};
    refresh();

    restorer->restoreStoredSetup(work.id);
    // The call returns with the run still under way: the status is busy and a progress exists, but
    // nothing has ended until the clock moves.
    EXPECT_TRUE(status.isBusy());
    EXPECT_TRUE(state.restoreProgress());
    EXPECT_FALSE(restorer->canRestoreFromHome()) << "a restore runs";
    runUntilIdle();

    // Checked on the simulated desktop itself, so the window really moved and the result below is
    // not merely a claim of one.
    EXPECT_EQ(window(notes).spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    ASSERT_TRUE(state.restoreResult());
    EXPECT_EQ(state.restoreResult()->restored, 1);
    EXPECT_FALSE(state.restoreProgress());
    // A finished run makes its setup the current one, by way of the host's setupRestored.
    EXPECT_EQ(library->currentSetupID(), work.id);
    EXPECT_EQ(status.lastStatus(), state.restoreResult()->summary());
    ASSERT_FALSE(status.activity().empty());
    EXPECT_EQ(status.activity().front().title, "Restore finished: Work");
    EXPECT_EQ(host.reports, 1);
    EXPECT_TRUE(restorer->lastRestoreTrace().isFinished());
}

// A run whose preparation failed answers its sentence: the user's restore shows it in the alert,
// the guide's test restore is handed it for its own page and the alert stays closed.
TEST_F(RestorerWorld, APreparationErrorGoesToWhereTheRestoreWasAskedFor) {
    const std::string unsaved = "The screen destinations could not be saved. Check disk space and "
                                "folder access, then try again.";
    window(notes).spaces = {fixture.world.desktopID(0, 2)};
    refresh();
    // Set only after start() has stored "Work". From here on the store refuses writes, so the run
    // fails while it prepares.
    setupStore.writesFail = true;

    restorer->restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
    runUntilIdle();
    ASSERT_TRUE(state.restoreResult());
    // The restore was accepted and then failed, so the sentence is part of a published result and
    // not of a refusal.
    EXPECT_EQ(state.restoreResult()->preparationError, unsaved);
    EXPECT_EQ(status.lastError(), unsaved);
    EXPECT_TRUE(host.testRestoreErrors.empty());

    // Clears the first run's error. Otherwise the last check could not tell an alert that stayed
    // closed from one left over.
    status.dismissAlert();
    restorer->restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::onboarding);
    runUntilIdle();
    EXPECT_EQ(host.testRestoreErrors, (std::vector<std::optional<std::string>>{unsaved}));
    EXPECT_EQ(status.lastError(), std::nullopt) << "the guide shows it";
}

} // namespace
} // namespace wynfold
