// The restorer on its own, over the window engine on the simulated desktop and a virtual clock,
// with the features it writes built from their inputs: the checks that refuse a restore, each
// with what it leaves behind, and one run that ends with its outcome published.
#include "Support/EngineWorld.h"
#include "Support/MemoryOnboardingStore.h"
#include "Support/MemorySetupStore.h"
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/GuideState.h"
#include "Wynfold/Model/MoveTest.h"
#include "Wynfold/Model/Navigation.h"
#include "Wynfold/Model/Preferences.h"
#include "Wynfold/Model/RestoreState.h"
#include "Wynfold/Model/Restorer.h"
#include "Wynfold/Model/SetupLibrary.h"
#include "Wynfold/Model/SetupLibraryHost.h"
#include "Wynfold/Model/WorkStatus.h"
#include "Wynfold/Overlay/RestoreOverlayController.h"
#include "WynfoldCore/Guide/OnboardingFile.h"
#include "WynfoldCore/Setups/CapturedAssignment.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

constexpr const char* notesAppID = "org.example.Editor";

// The rest of the app as the setup library sees it: nothing in the way, nothing to read.
struct QuietLibraryHost final : SetupLibraryHost {
    SetupSurroundings surroundings() const override { return {}; }
    SetupReading readWindows() override { return {}; }
    SetupCapture capture() override { return {}; }
    std::vector<SavedScreen> connectedScreens() const override { return {}; }
    bool guideRequirementsMet() const override { return true; }
    void guidePreviewOutdated(const SetupCapture&) override {}
    bool canSeeWindowsNow() const override { return true; }
    std::optional<LiveLayout> readLayout() override { return std::nullopt; }
    void windowsOutOfSight() override {}
    void setupSaved(bool, std::size_t, std::size_t) override {}
    void layoutMovedOn() override {}
};

// One screen with two Desktops and the editor's "Notes" on the first, saved as "Work"; the guide
// put away. Each refresh reads the picture from the engine as the app's refresh does.
struct RestorerParts {
    testing::EngineWorld fixture;
    Preferences preferences{fixture.defaults};
    DesktopPicture picture;
    TaskSlot operation;
    WorkStatus status{fixture.world.clock};
    testing::MemorySetupStore setupStore;
    QuietLibraryHost libraryHost;
    RestoreState state;
    Navigation navigation;
    testing::MemoryOnboardingStore onboardingStore;
    RestoreOverlayController overlay{fixture.world.clock};
    std::unique_ptr<UsageAnalytics> analytics;
    std::unique_ptr<SetupLibrary> library;
    std::unique_ptr<GuideState> guide;
    std::unique_ptr<MoveTest> moveTest;
    std::unique_ptr<Restorer> restorer;
    std::uint32_t notes = 0;
    SavedSetup work;
    int refreshes = 0;
    int reports = 0;
    // Set: the refresh reads no window access, no Desktop movement or no screen.
    bool accessGone = false;
    bool movementGone = false;
    bool screensGone = false;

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
        auto guideRecord = OnboardingFile::encode(OnboardingProgress(clock.date()));
        guideRecord.update({{"isPresented", false}});
        onboardingStore.record = OnboardingFile::decode(guideRecord.dump()).value();
        library = std::make_unique<SetupLibrary>(
            SetupLibrary::Services{.defaults = fixture.defaults,
                                   .store = setupStore,
                                   .status = status,
                                   .clock = clock,
                                   .host = libraryHost,
                                   .nameOrder = LocalizedStandardOrder("en_US")});
        guide = std::make_unique<GuideState>(GuideState::Inputs{
            .store = onboardingStore,
            .clock = clock,
            .picture = picture,
            .navigation = navigation,
            .status = status,
            .analytics = *analytics,
            .accessTrusted = [this] { return !accessGone; },
            .screensHaveSeparateSpaces = [] { return false; },
            .askSystemForAccess = [] {},
            .accessChanged = [this](bool now) { picture.readWindowAccess(now); },
            .accessRemoved = [] {},
            .refresh = [](OnboardingPreview) {},
            .setups = [this]() -> const SetupList& { return library->setups(); },
            .draftName = [] { return std::string("Desk"); },
            .saveSetup = [](const SetupCapture&) -> Result<SavedSetup, std::string> {
                return failure(std::string("not here"));
            },
            .testRestore =
                [this](const SavedSetup& setup) {
                    restorer->restoreSetup(setup, ReviewOptions::whenUnclear,
                                           RestoreOrigin::onboarding);
                }});
        moveTest = std::make_unique<MoveTest>(
            MoveTest::Inputs{.engine = engine,
                             .picture = picture,
                             .operation = operation,
                             .status = status,
                             .log = [](std::string, std::string, bool) {},
                             .checkAccess = [] {},
                             .finished = [] {}});
        restorer =
            std::make_unique<Restorer>(Restorer::Inputs{.engine = engine,
                                                        .clock = clock,
                                                        .analytics = *analytics,
                                                        .operation = operation,
                                                        .chromeProfiles = *fixture.profiles,
                                                        .preferences = preferences,
                                                        .picture = picture,
                                                        .status = status,
                                                        .library = *library,
                                                        .state = state,
                                                        .navigation = navigation,
                                                        .guide = *guide,
                                                        .moveTest = *moveTest,
                                                        .overlay = overlay,
                                                        .refresh = [this] { refresh(); },
                                                        .saveReport = [this] { ++reports; }});
        guide->load();
        refresh();
        work = saveWork();
    }

    void refresh() {
        ++refreshes;
        auto& engine = *fixture.engine;
        picture.readWindowAccess(!accessGone);
        picture.readScreens({.displays = screensGone ? std::vector<Display>() : engine.displays(),
                             .desktopMovement = !movementGone});
        auto windows = engine.windowInventory(
            {.includeAccessibilityDetails = true, .includeExcludedCandidates = false});
        picture.readWindows({.windows = windows ? std::move(*windows) : std::vector<AppWindow>()});
    }

    // "Work" as a save would write it: the editor's window where it is now.
    SavedSetup saveWork() {
        SavedSetup saved{.id = UUID::random(), .name = "Work"};
        for (const auto& window : picture.windows())
            saved.assignments.push_back(
                capturedAssignment(window, fixture.engine->snapshot(window)));
        saved.screens = picture.connectedScreens();
        EXPECT_TRUE(library->persistSetups(library->setups().appending(saved)));
        return saved;
    }

    platform::simulated::SimulatedWindow& window(std::uint32_t id) {
        return *fixture.world.desktop.window(id);
    }

    void runUntilIdle() {
        fixture.world.clock.runUntil([&] { return !status.isBusy(); }, platform::seconds(120));
        ASSERT_FALSE(status.isBusy());
    }
};

struct RestorerWorld : ::testing::Test, RestorerParts {
    void SetUp() override { start(); }
};

TEST(RestorerChecks, EachCheckRefusesWithWhatItLeaves) {
    struct Case {
        std::string name;
        std::function<void(RestorerParts&)> arrange;
        std::optional<std::string> error;
        bool permissionHelp = false;
        // The check runs after the picture was taken again.
        bool refreshed = false;
    };
    const std::vector<Case> cases = {
        {"busy", [](auto& w) { w.status.setIsBusy(true); }},
        {"editor open", [](auto& w) { w.library->setSetupEditor(SetupEditorRequest{}); }},
        {"guide in the way", [](auto& w) { w.guide->showSetupGuide(); }},
        {"setup gone", [](auto& w) { w.work.id = UUID::random(); },
         "This setup is unavailable. Reload your saved setups before restoring."},
        {"setups file unreadable",
         [](auto& w) {
             w.setupStore.unreadable = "The file is damaged.";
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
        const bool busyBefore = world.status.isBusy();
        world.restorer->restoreSetup(world.work, ReviewOptions::whenUnclear, RestoreOrigin::user);
        EXPECT_EQ(world.status.isBusy(), busyBefore) << test.name;
        EXPECT_FALSE(world.state.restoreProgress()) << test.name;
        EXPECT_EQ(world.status.lastError(), test.error) << test.name;
        EXPECT_EQ(world.guide->showPermissionHelp(), test.permissionHelp) << test.name;
        EXPECT_EQ(world.refreshes > refreshesBefore, test.refreshed) << test.name;
        EXPECT_EQ(world.reports, 0) << test.name;
    }
}

TEST_F(RestorerWorld, ARunEndsWithItsOutcomePublished) {
    window(notes).spaces = {fixture.world.desktopID(0, 2)};
    refresh();

    restorer->restoreStoredSetup(work.id);
    EXPECT_TRUE(status.isBusy());
    EXPECT_EQ(status.lastStatus(), "Restoring Work…");
    EXPECT_TRUE(state.restoreProgress());
    EXPECT_FALSE(restorer->canRestoreFromHome()) << "a restore runs";
    runUntilIdle();

    EXPECT_EQ(window(notes).spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    ASSERT_TRUE(state.restoreResult());
    EXPECT_EQ(state.restoreResult()->restored, 1);
    EXPECT_FALSE(state.restoreProgress());
    EXPECT_EQ(library->currentSetupID(), work.id);
    EXPECT_EQ(status.lastStatus(), state.restoreResult()->summary());
    ASSERT_FALSE(status.activity().empty());
    EXPECT_EQ(status.activity().front().title, "Restore finished: Work");
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(restorer->lastRestoreTrace().isFinished());
}

} // namespace
} // namespace wynfold
