// The setup guide through the app model: a first run from the welcome page to a restored
// layout, resuming from onboarding.json, the operations that undo themselves when the record
// cannot be stored, the guide following the setups it points at, and window access with its
// watcher and the desktop's helpers.
#include "Support/ModelWorld.h"
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "WynfoldCore/Guide/OnboardingFile.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;
using testing::readFile;

// The desktop's helpers as a test sees them: what was copied, revealed and opened.
struct RecordingShortcuts final : DesktopShortcuts {
    std::vector<std::string> copied;
    std::vector<std::filesystem::path> revealed;
    int overviews = 0;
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
    bool openWorkspaceOverview() override { return ++overviews > 0; }
    bool openWorkspaceSettings() override { return hasSettingsTool && ++settings > 0; }
};

std::vector<WynfoldAnalyticsEvent> events(WynfoldModel& model) {
    std::vector<WynfoldAnalyticsEvent> kinds;
    for (const auto& pending : model.analytics().pending())
        kinds.push_back(pending.event);
    return kinds;
}

nlohmann::json storedGuide(const ModelWorld& fixture) {
    return nlohmann::json::parse(readFile(fixture.dataFolder() / "onboarding.json"));
}

// Makes every later write of onboarding.json fail: a folder takes the file's place.
void blockGuideWrites(const ModelWorld& fixture) {
    const auto file = fixture.dataFolder() / "onboarding.json";
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "blocked");
}

// The guide's sentence when a write meets the folder `blockGuideWrites` put in the file's place,
// then why.
std::string blockedGuideWrite(const ModelWorld& fixture) {
    return "Could not save guide progress. Check available disk space and folder access, then "
           "try again. The file could not be written: " +
           (fixture.dataFolder() / "onboarding.json").string() + " (Is a directory).";
}

class ModelGuide : public ::testing::Test {
protected:
    ModelWorld fixture;
    std::uint32_t editor = 0;

    void SetUp() override {
        fixture.allowAnalytics();
        fixture.oneScreenTwoDesktops();
        editor = fixture.open(ModelWorld::editorID, "Notes", 1);
        fixture.open(ModelWorld::terminalID, "Shell", 2);
    }

    WynfoldModel& model() { return *fixture.model; }

    // Starts the model and walks the guide to its save page with the windows previewed.
    void startOnSavePage() {
        fixture.startModel();
        model().onboardingNext();
        model().onboardingNext();
        model().onboardingViewed();
        ASSERT_EQ(model().guide().onboarding().step(), OnboardingStep::save);
        ASSERT_TRUE(model().onboardingPreview());
    }

    void runUntilIdle() {
        fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                     platform::seconds(120));
        ASSERT_FALSE(model().status().isBusy());
    }
};

TEST_F(ModelGuide, AFirstRunEndsInARestoredLayoutAndResumesWhereItWasLeft) {
    fixture.world.desktop.setTrusted(false);
    fixture.startModel();
    EXPECT_FALSE(std::filesystem::exists(fixture.dataFolder() / "onboarding.json"))
        << "nothing is written before a guide operation";

    model().onboardingViewed();
    model().onboardingNext();
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::access);
    model().onboardingNext();
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::access) << "no access yet";

    model().requestAccessibility();
    fixture.world.desktop.setTrustedAfter(platform::seconds(2.5), true);
    fixture.world.clock.advance(platform::seconds(3));
    EXPECT_TRUE(model().picture().hasAccessibility());
    EXPECT_FALSE(model().permissionWatcher().isRunning()) << "the grant ends the watch";
    model().onboardingNext();
    EXPECT_EQ(storedGuide(fixture)["step"], "save");

    // A restart here comes back on the save page.
    fixture.model.reset();
    fixture.startModel();
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::save);
    model().onboardingViewed();

    model().library().setSetupName("Desk");
    model().saveOnboardingSetup();
    ASSERT_EQ(model().guide().onboarding().step(), OnboardingStep::result);
    ASSERT_TRUE(model().onboardingSetup());
    EXPECT_EQ(model().onboardingSetup()->name, "Desk");
    EXPECT_EQ(model().guide().onboarding().firstRestore(), FirstRestoreState::ready);

    fixture.world.desktop.window(editor)->frame = Rect::make(30, 60, 640, 480);
    model().tryFirstRestore();
    EXPECT_TRUE(model().status().isBusy());
    EXPECT_EQ(storedGuide(fixture)["firstRestore"], "running");
    runUntilIdle();
    EXPECT_EQ(model().guide().onboarding().firstRestore(), FirstRestoreState::restored);
    EXPECT_EQ(storedGuide(fixture)["firstRestore"], "restored");

    model().finishOnboarding();
    EXPECT_FALSE(model().guide().onboarding().isPresented());
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::home);
    std::vector<std::string> kinds;
    const auto stored = storedGuide(fixture);
    for (const auto& event : stored["events"])
        kinds.push_back(event["kind"]);
    for (const char* kind :
         {"started", "viewed", "advanced", "permissionRequested", "permissionAllowed", "resumed",
          "saveAttempted", "setupSaved", "completed"})
        EXPECT_NE(std::ranges::find(kinds, kind), kinds.end()) << kind;
}

TEST_F(ModelGuide, TheStoredRecordDecidesWhereTheGuideOpens) {
    const SavedSetup kept{.id = UUID::random(),
                          .name = "Kept",
                          .savedAt = Date{700000000},
                          .assignments = {SavedAssignment{.id = 1, .displayID = "SCREEN"}}};
    const std::string deletedID = UUID::random().uuidString();
    struct Case {
        const char* name;
        std::optional<nlohmann::json> stored; // changes to a new record; absent: no file
        OnboardingStep step;
        bool presented;
        bool resumedEvent;
    };
    const Case cases[] = {
        {"no file", std::nullopt, OnboardingStep::welcome, true, false},
        {"another version", nlohmann::json{{"version", 2}, {"step", "save"}},
         OnboardingStep::welcome, true, false},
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
        ModelWorld world;
        world.oneScreenTwoDesktops();
        world.world.desktop.setTrusted(false);
        world.allowAnalytics();
        world.storeSetups({kept});
        if (test.stored)
            world.storeGuide(*test.stored);
        auto& model = world.startModel();
        EXPECT_EQ(model.guide().onboarding().step(), test.step) << test.name;
        EXPECT_EQ(model.guide().onboarding().isPresented(), test.presented) << test.name;
        EXPECT_EQ(std::ranges::count(events(model), WynfoldAnalyticsEvent::onboardingResumed),
                  test.resumedEvent ? 1 : 0)
            << test.name;
        EXPECT_EQ(model.guide().onboardingError(), std::nullopt) << test.name;
        EXPECT_EQ(std::filesystem::exists(world.dataFolder() / "onboarding.json"),
                  test.stored.has_value())
            << test.name << ": loading writes nothing";
    }
}

TEST_F(ModelGuide, SkipAndDoneStayUndoneWhenTheRecordCannotBeStored) {
    startOnSavePage();
    model().saveOnboardingSetup();
    ASSERT_EQ(model().guide().onboarding().step(), OnboardingStep::result);
    const auto before = model().guide().onboarding();
    blockGuideWrites(fixture);
    const auto unwritable = blockedGuideWrite(fixture);

    model().deferOnboarding();
    EXPECT_TRUE(model().guide().onboarding().isPresented());
    EXPECT_EQ(model().guide().onboarding(), before) << "no deferred event kept";
    EXPECT_EQ(model().guide().onboardingError(), unwritable);

    model().finishOnboarding();
    EXPECT_TRUE(model().guide().onboarding().isPresented());
    EXPECT_EQ(model().guide().onboarding().completedAt(), std::nullopt);
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::home)
        << "unchanged from the start";
    EXPECT_EQ(std::ranges::count(events(model()), WynfoldAnalyticsEvent::onboardingDeferred), 0);
    EXPECT_EQ(std::ranges::count(events(model()), WynfoldAnalyticsEvent::onboardingCompleted), 0);
}

TEST_F(ModelGuide, DeletingTheGuidesSetupTakesTheGuideBackToItsSavePage) {
    startOnSavePage();
    model().saveOnboardingSetup();
    ASSERT_EQ(model().guide().onboarding().step(), OnboardingStep::result);

    model().library().removeSetup(model().guide().onboarding().savedSetupID().value());

    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::save);
    EXPECT_EQ(model().guide().onboarding().savedSetupID(), std::nullopt);
    EXPECT_EQ(model().guide().onboarding().firstRestore(), std::nullopt);
    EXPECT_EQ(storedGuide(fixture)["step"], "save") << "stored at once, not at the next write";
    EXPECT_FALSE(storedGuide(fixture).contains("savedSetupID"));

    // From there a new save leads to the result page again.
    model().onboardingViewed();
    model().saveOnboardingSetup();
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::result);
}

TEST_F(ModelGuide, SaveFailuresLandInTheGuidesErrorLine) {
    startOnSavePage();
    fixture.world.desktop.closeWindow(editor);
    model().saveOnboardingSetup();
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::save);
    EXPECT_EQ(model().guide().onboardingError(),
              "Your windows changed. Review the updated preview, then save again.");
    EXPECT_EQ(model().status().lastError(), std::nullopt) << "moved into the guide";
    ASSERT_FALSE(model().analytics().pending().empty());
    EXPECT_EQ(model().analytics().pending().back().properties.values(),
              (nlohmann::json{{"reason", "preview_changed"}}));

    fixture.world.desktop.setTrusted(false);
    model().saveOnboardingSetup();
    EXPECT_EQ(model().guide().onboardingError(),
              "Review window access and screen settings, then try again.");
}

TEST_F(ModelGuide, ReopeningTheGuideResumesItOnTheSetupsPage) {
    startOnSavePage();
    model().saveOnboardingSetup();
    model().finishOnboarding();
    ASSERT_FALSE(model().guide().onboarding().isPresented());
    model().navigation().setSelectedSection(AppSection::settings);
    const auto resumedEvents = [&] {
        return std::ranges::count(events(model()), WynfoldAnalyticsEvent::onboardingResumed);
    };

    model().status().setIsBusy(true);
    model().showSetupGuide();
    EXPECT_FALSE(model().guide().onboarding().isPresented()) << "nothing while busy";
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::settings);
    model().status().setIsBusy(false);

    model().showSetupGuide();
    EXPECT_TRUE(model().guide().onboarding().isPresented());
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::welcome)
        << "a completed guide starts again";
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::setups);
    EXPECT_EQ(storedGuide(fixture)["isPresented"], true);
    EXPECT_EQ(storedGuide(fixture)["events"].back()["kind"], "resumed");
    ASSERT_EQ(resumedEvents(), 1);
    EXPECT_EQ(model().analytics().pending().back().properties.values(),
              (nlohmann::json{{"step", "welcome"}}));

    // A record that cannot be stored still shows the guide, with the error and no event; the
    // picture of the desktop is read again all the same.
    model().deferOnboarding();
    blockGuideWrites(fixture);
    const auto added = fixture.open(ModelWorld::terminalID, "Build", 1);
    model().showSetupGuide();
    EXPECT_TRUE(model().guide().onboarding().isPresented());
    EXPECT_EQ(model().guide().onboardingError(), blockedGuideWrite(fixture));
    EXPECT_EQ(resumedEvents(), 1);
    EXPECT_NE(std::ranges::find(model().picture().windows(), added, &AppWindow::id),
              model().picture().windows().end());
}

TEST_F(ModelGuide, AnExistingSetupIsAdoptedOnlyFromTheSavePage) {
    fixture.startModel();
    const auto desk = model().library().saveSetup("Desk").value();
    const auto eventsBefore = events(model()).size();
    model().library().setSetupName("Draft");

    model().useExistingSetup(desk);
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::welcome)
        << "away from the save page nothing changes";
    EXPECT_EQ(model().guide().onboarding().savedSetupID(), std::nullopt);
    EXPECT_EQ(storedGuide(fixture)["draftName"], "Draft") << "but the record is written";

    model().onboardingNext();
    model().onboardingNext();
    ASSERT_EQ(model().guide().onboarding().step(), OnboardingStep::save);
    model().useExistingSetup(desk);
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::result);
    EXPECT_EQ(model().onboardingSetup(), desk);
    EXPECT_EQ(storedGuide(fixture)["savedSetupID"], desk.id.uuidString());
    EXPECT_EQ(storedGuide(fixture)["events"].back()["kind"], "existingSetupSelected");
    EXPECT_EQ(events(model()).size(), eventsBefore) << "no usage event";
}

TEST_F(ModelGuide, AGrantNobodyAskedForSendsNoGrantEvent) {
    fixture.world.desktop.setTrusted(false);
    fixture.startModel();
    ASSERT_FALSE(model().picture().hasAccessibility());

    fixture.world.desktop.setTrusted(true);
    model().checkPermissionStatus();

    EXPECT_TRUE(model().picture().hasAccessibility());
    EXPECT_EQ(storedGuide(fixture)["events"].back()["kind"], "permissionAllowed");
    EXPECT_EQ(std::ranges::count(events(model()), WynfoldAnalyticsEvent::permissionGranted), 0);
}

TEST_F(ModelGuide, TheWatcherChecksEverySecondAndLeavesNothingBehindWhenStopped) {
    fixture.world.desktop.setTrusted(false);
    fixture.startModel();
    model().requestAccessibility();
    EXPECT_EQ(model().permissionWatcher().checksMade(), 1) << "the first check at once";
    fixture.world.clock.advance(platform::seconds(10));
    EXPECT_EQ(model().permissionWatcher().checksMade(), 11);

    model().requestAccessibility();
    EXPECT_EQ(model().permissionWatcher().checksMade(), 1) << "a new request counts afresh";
    fixture.world.clock.advance(platform::seconds(200));
    EXPECT_EQ(model().permissionWatcher().checksMade(), PermissionWatcher::checkLimit);
    EXPECT_FALSE(model().permissionWatcher().isRunning());

    model().requestAccessibility();
    ASSERT_TRUE(model().permissionWatcher().isRunning());
    // Its next check is forgotten with the model (a check left behind would touch freed memory
    // here, which the sanitizer reports).
    fixture.model.reset();
    fixture.world.clock.advance(platform::seconds(2));
}

TEST_F(ModelGuide, RemovedAccessStopsTheTestRestore) {
    startOnSavePage();
    model().saveOnboardingSetup();
    fixture.world.desktop.window(editor)->frame = Rect::make(30, 60, 640, 480);
    model().tryFirstRestore();
    ASSERT_TRUE(model().status().isBusy());

    fixture.world.desktop.setTrusted(false);
    model().checkPermissionStatus();
    EXPECT_EQ(model().status().lastStatus(),
              "Window access was removed. Enable it to move windows again.");
    runUntilIdle();
    EXPECT_EQ(model().guide().onboarding().firstRestore(), FirstRestoreState::needsAttention);
    EXPECT_TRUE(model().restoreState().restoreResult() &&
                model().restoreState().restoreResult()->cancelled);
}

TEST_F(ModelGuide, TheDesktopsHelpersAreReachedThroughTheModel) {
    RecordingShortcuts shortcuts;
    fixture.world.desktop.setTrusted(false);
    fixture.startModel();
    EXPECT_FALSE(model().guide().canOpenWorkspaceSettings())
        << "none before the views install them";
    model().guide().setDesktopShortcuts(&shortcuts);

    model().guide().copyAppPath();
    ASSERT_EQ(shortcuts.copied.size(), 1u);
    EXPECT_EQ(model().guide().permissionError(),
              "App path copied. In the file picker, press Ctrl+L and paste it.");
    model().guide().revealCurrentApp();
    EXPECT_EQ(shortcuts.revealed.front(), shortcuts.copied.front());

    model().requestAccessibility();
    EXPECT_EQ(shortcuts.settings, 1) << "the window manager's settings are where access lives";
    shortcuts.hasSettingsTool = false;
    model().requestAccessibility();
    EXPECT_EQ(model().guide().permissionError(),
              "Open your desktop’s settings and check that its window manager is running.");

    fixture.world.desktop.setTrusted(true);
    model().checkPermissionStatus();
    EXPECT_EQ(model().guide().permissionError(), std::nullopt) << "the grant clears the hint";
    model().guide().setDesktopShortcuts(nullptr);
}

} // namespace
} // namespace wynfold
