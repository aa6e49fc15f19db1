// The setup guide as the model wires it: a first run from the welcome page to a restored
// layout, resuming from onboarding.json, the guide following the setups it points at, the
// save's refusals in the guide's error line, and removed access stopping the test restore.
#include "Support/ModelWorld.h"
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "WynfoldCore/Guide/OnboardingFile.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;
using testing::readFile;

// Reduces the waiting analytics events to their kinds, keeping their order and any repeats, so
// that a test can count one kind.
std::vector<WynfoldAnalyticsEvent> events(WynfoldModel& model) {
    std::vector<WynfoldAnalyticsEvent> kinds;
    for (const auto& pending : model.analytics().pending())
        kinds.push_back(pending.event);
    return kinds;
}

// Reads the file anew at each call, so a test compares what is on disk and not what the model
// holds in memory. Text that is not JSON makes the parse throw, which fails the test.
nlohmann::json storedGuide(const ModelWorld& fixture) {
    return nlohmann::json::parse(readFile(fixture.dataFolder() / "onboarding.json"));
}

class ModelGuide : public ::testing::Test {
protected:
    ModelWorld fixture;
    std::uint32_t editor = 0;

    // Does not start the model: the tests first decide on window access and on a stored guide,
    // both of which the start takes into account.
    void SetUp() override {
        fixture.allowAnalytics();
        fixture.oneScreenTwoDesktops();
        editor = fixture.open(ModelWorld::editorID, "Notes", 1);
        fixture.open(ModelWorld::terminalID, "Shell", 2);
    }

    // Looks the model up at each call, since a test may reset it and start another; a reference
    // kept across that would dangle. Valid only once the model has been started.
    WynfoldModel& model() { return *fixture.model; }

    // Starts the model and walks the guide to its save page with the windows previewed.
    void startOnSavePage() {
        // Needs window access. The first step leads from the welcome page to the access page, and
        // the second gets past that page only with access granted.
        fixture.startModel();
        model().guide().onboardingNext();
        model().guide().onboardingNext();
        model().guide().onboardingViewed();
        ASSERT_EQ(model().guide().onboarding().step(), OnboardingStep::save);
        // Saving from the guide compares the windows with this preview, so the tests that go on to
        // save depend on it.
        ASSERT_TRUE(model().guide().onboardingPreview());
    }

    void runUntilIdle() {
        // Stops as soon as the work ends, or after 120 seconds on the virtual clock. The check
        // below turns a restore that is still running by then into a failure.
        fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                     platform::seconds(120));
        ASSERT_FALSE(model().status().isBusy());
    }
};

TEST_F(ModelGuide, AFirstRunEndsInARestoredLayoutAndResumesWhereItWasLeft) {
    // Taken away before the start, so that the access page really holds the guide up.
    fixture.world.desktop.setTrusted(false);
    fixture.startModel();
    EXPECT_FALSE(std::filesystem::exists(fixture.dataFolder() / "onboarding.json"))
        << "nothing is written before a guide operation";

    model().guide().onboardingViewed();
    model().guide().onboardingNext();
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::access);
    model().guide().onboardingNext();
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::access) << "no access yet";

    model().guide().requestAccessibility();
    // The grant comes 2.5 seconds from now, and the 3 seconds below carry the clock past it. The
    // model has to notice it by itself, as the test calls no check.
    fixture.world.desktop.setTrustedAfter(platform::seconds(2.5), true);
    fixture.world.clock.advance(platform::seconds(3));
    EXPECT_TRUE(model().picture().hasAccessibility());
    EXPECT_FALSE(model().windowAccess().watcher().isRunning()) << "the grant ends the watch";
    model().guide().onboardingNext();
    EXPECT_EQ(storedGuide(fixture)["step"], "save");

    // A restart here comes back on the save page.
    fixture.model.reset();
    // The world and its data folder outlive the first model, so the new one has the stored step
    // "save" to go by.
    fixture.startModel();
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::save);
    model().guide().onboardingViewed();

    model().library().setSetupName("Desk");
    model().guide().saveOnboardingSetup();
    ASSERT_EQ(model().guide().onboarding().step(), OnboardingStep::result);
    ASSERT_TRUE(model().guide().onboardingSetup());
    EXPECT_EQ(model().guide().onboardingSetup()->name, "Desk");
    EXPECT_EQ(model().guide().onboarding().firstRestore(), FirstRestoreState::ready);

    // Moves the window off its saved frame, so that the restore has something to put back.
    fixture.world.desktop.window(editor)->frame = Rect::make(30, 60, 640, 480);
    model().guide().tryFirstRestore();
    // The restore takes virtual time, so the call returns while it is still running. The record
    // already says "running" on disk, before the outcome is known.
    EXPECT_TRUE(model().status().isBusy());
    EXPECT_EQ(storedGuide(fixture)["firstRestore"], "running");
    runUntilIdle();
    EXPECT_EQ(model().guide().onboarding().firstRestore(), FirstRestoreState::restored);
    EXPECT_EQ(storedGuide(fixture)["firstRestore"], "restored");

    model().guide().finishOnboarding();
    EXPECT_FALSE(model().guide().onboarding().isPresented());
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::home);
    // The stored list spans both runs: "started" comes from before the restart and "resumed" from
    // after it. The loop checks that the kinds are present, not their order or number.
    std::vector<std::string> kinds;
    const auto stored = storedGuide(fixture);
    for (const auto& event : stored["events"])
        kinds.push_back(event["kind"]);
    for (const char* kind :
         {"started", "viewed", "advanced", "permissionRequested", "permissionAllowed", "resumed",
          "saveAttempted", "setupSaved", "completed"})
        EXPECT_NE(std::ranges::find(kinds, kind), kinds.end()) << kind;
}

TEST_F(ModelGuide, OnboardingJsonOfAnotherVersionStartsAfreshAndLoadingWritesNothing) {
    // With access granted the start's permission check writes the record. Without it, loading is
    // tested by itself and the file can be compared before and after.
    fixture.world.desktop.setTrusted(false);
    // The step is one that would be resumed in a valid record, so ending up on the welcome page
    // shows that the whole record was passed over.
    fixture.storeGuide({{"version", 2}, {"step", "save"}});
    const auto stored = storedGuide(fixture);
    fixture.startModel();

    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::welcome);
    EXPECT_TRUE(model().guide().onboarding().isPresented());
    EXPECT_EQ(std::ranges::count(events(model()), WynfoldAnalyticsEvent::onboardingResumed), 0);
    // Another version is no error to the user, whereas a file that cannot be read does leave a
    // message.
    EXPECT_EQ(model().guide().onboardingError(), std::nullopt);
    EXPECT_EQ(storedGuide(fixture), stored) << "loading writes nothing";
}

TEST_F(ModelGuide, DeletingTheGuidesSetupTakesTheGuideBackToItsSavePage) {
    startOnSavePage();
    model().guide().saveOnboardingSetup();
    ASSERT_EQ(model().guide().onboarding().step(), OnboardingStep::result);

    // Removed through the library and not through the guide, which has to notice that the setup it
    // points at is gone.
    model().library().removeSetup(model().guide().onboarding().savedSetupID().value());

    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::save);
    EXPECT_EQ(model().guide().onboarding().savedSetupID(), std::nullopt);
    EXPECT_EQ(model().guide().onboarding().firstRestore(), std::nullopt);
    EXPECT_EQ(storedGuide(fixture)["step"], "save") << "stored at once, not at the next write";
    // The key is left out altogether, not stored as null.
    EXPECT_FALSE(storedGuide(fixture).contains("savedSetupID"));

    // From there a new save leads to the result page again.
    model().guide().onboardingViewed();
    model().guide().saveOnboardingSetup();
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::result);
}

TEST_F(ModelGuide, RemovingAnySetupWritesTheGuideRecord) {
    startOnSavePage();
    model().guide().saveOnboardingSetup();
    const auto guides = model().guide().onboarding().savedSetupID().value();
    const auto other = model().library().saveSetup("Spare").value();
    // Changes the draft name in memory alone. The check below makes sure that it is not on disk
    // yet, so its turning up there later is due to the removal.
    model().library().setSetupName("Evening");
    ASSERT_NE(storedGuide(fixture)["draftName"], "Evening");

    model().library().removeSetup(other.id);

    EXPECT_EQ(storedGuide(fixture)["draftName"], "Evening") << "written with the draft name";
    EXPECT_EQ(model().guide().onboarding().savedSetupID(), guides) << "the guide's setup stays";
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::result);
}

TEST_F(ModelGuide, SaveFailuresLandInTheGuidesErrorLine) {
    startOnSavePage();
    // The preview still shows Notes. Saving now would store a layout other than the one on the
    // page, so the guide refuses and stays where it is.
    fixture.world.desktop.closeWindow(editor);
    model().guide().saveOnboardingSetup();
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::save);
    EXPECT_EQ(model().guide().onboardingError(),
              "Your windows changed. Review the updated preview, then save again.");
    EXPECT_EQ(model().status().lastError(), std::nullopt) << "moved into the guide";
    ASSERT_FALSE(model().analytics().pending().empty());
    // Compares the whole set of properties, so an additional one, such as the setup's name, would
    // fail here.
    EXPECT_EQ(model().analytics().pending().back().properties.values(),
              (nlohmann::json{{"reason", "preview_changed"}}));

    // A second refusal for another reason: its message takes the place of the first in the guide's
    // line.
    fixture.world.desktop.setTrusted(false);
    model().guide().saveOnboardingSetup();
    EXPECT_EQ(model().guide().onboardingError(),
              "Review window access and screen settings, then try again.");
}

TEST_F(ModelGuide, RemovedAccessStopsTheTestRestore) {
    startOnSavePage();
    model().guide().saveOnboardingSetup();
    fixture.world.desktop.window(editor)->frame = Rect::make(30, 60, 640, 480);
    model().guide().tryFirstRestore();
    ASSERT_TRUE(model().status().isBusy());

    fixture.world.desktop.setTrusted(false);
    // Checks directly instead of advancing the clock, so the restore is still under way when the
    // loss of access is found.
    model().windowAccess().check();
    EXPECT_EQ(model().status().lastStatus(),
              "Window access was removed. Enable it to move windows again.");
    // The stopped restore still has to come to its end on the clock before its outcome and result
    // can be read.
    runUntilIdle();
    EXPECT_EQ(model().guide().onboarding().firstRestore(), FirstRestoreState::needsAttention);
    // The first half guards the dereference in the second: a missing result fails the check
    // instead of being read.
    EXPECT_TRUE(model().restoreState().restoreResult() &&
                model().restoreState().restoreResult()->cancelled);
}

} // namespace
} // namespace wynfold
