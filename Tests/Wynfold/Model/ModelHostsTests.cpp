// The model's host adapters, one test each: what a feature asks of its host reaches the feature
// or service of the model that answers it.
#include "Support/ModelWorld.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;

// Starts the model on a simulated desktop with one open window, then drives a feature or a host
// adapter and reads the effect on the other side. The adapters are small objects built around the
// model, so a test makes one where it needs it and compares its answers with what the model's own
// features report. SetUp stores no guide progress, so the tests begin with the guide open as on a
// first start, and expectations about what is in the way have to allow for that.
class ModelHosts : public ::testing::Test {
protected:
    ModelWorld fixture;

    void SetUp() override {
        // The screen and the window come before the model, because starting it takes the first
        // picture of the desktop.
        fixture.oneScreenTwoDesktops();
        fixture.open(ModelWorld::editorID, "Notes", 1);
        fixture.startModel();
    }

    WynfoldModel& model() { return *fixture.model; }
};

// What each feature has open reaches the one value the features judge "in the way" by.
TEST_F(ModelHosts, TheSurroundingsNameWhatEachFeatureHasOpen) {
    // An open guide holds back an update but not the settings, unlike the editor, a review and the
    // window-access help below.
    EXPECT_TRUE(model().surroundings().guidePresented) << "the guide opens on a first start";
    EXPECT_TRUE(model().isWorkspaceBusyForUpdate());
    EXPECT_TRUE(model().canShowSettings()) << "the guide is no sheet";
    // Puts the guide away so that the cases below start with nothing in the way, and a flag found
    // set can only come from what the case opened.
    model().guide().deferOnboarding();
    const WorkspaceSurroundings quiet = model().surroundings();
    EXPECT_FALSE(quiet.anythingInTheWay());
    EXPECT_TRUE(model().canShowSettings());

    // One thing to open, the flag of the surroundings that must report it, and whether it keeps
    // the settings from showing. The flag is a pointer to a member, so the same one can be read
    // from the model and from both hosts.
    struct Case {
        const char* name;
        std::function<void(WynfoldModel&)> open;
        bool WorkspaceSurroundings::*reported;
        bool hidesSettings;
    };
    const std::vector<Case> cases = {
        {"work", [](auto& m) { m.status().beginWork(); }, &WorkspaceSurroundings::isBusy, false},
        {"the editor", [](auto& m) { m.library().openSetupEditor(SetupEditorRequest{}); },
         &WorkspaceSurroundings::setupEditorOpen, true},
        {"a review",
         [](auto& m) {
             m.restoreState().openReview(
                 std::make_shared<RestoreReviewSession>(RestoreReviewRequest{}));
         },
         &WorkspaceSurroundings::reviewOpen, true},
        {"the window-access help", [](auto& m) { m.guide().openWindowAccessHelp(); },
         &WorkspaceSurroundings::windowAccessHelpShown, true},
    };
    for (const auto& test : cases) {
        test.open(model());
        EXPECT_TRUE(model().surroundings().*test.reported) << test.name;
        EXPECT_TRUE(model().isWorkspaceBusyForUpdate()) << test.name;
        // Running work expects true here, since it blocks an update but leaves the settings
        // available; the other three cases expect false.
        EXPECT_EQ(model().canShowSettings(), !test.hidesSettings) << test.name;
        ModelSetupHost setupHost(model());
        ModelRestorerHost restorerHost(model());
        EXPECT_TRUE(setupHost.surroundings().*test.reported) << test.name;
        EXPECT_TRUE(restorerHost.surroundings().*test.reported) << test.name;
        // All four are ended whichever one was opened, so each pass hands a quiet model to the
        // next.
        model().status().endWork();
        model().library().closeSetupEditor();
        model().restoreState().closeReview();
        model().guide().closeWindowAccessHelp();
    }
}

TEST_F(ModelHosts, TheGuidesHostReachesTheLibraryWindowAccessAndTheRestorer) {
    ModelGuideHost host(model());
    model().library().setSetupName("Desk");
    EXPECT_EQ(host.draftName(), "Desk");
    EXPECT_TRUE(host.screensHaveSeparateSpaces()) << "as the simulated desktop reports it";

    const auto saved = host.saveSetup(model().captureSetup());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(host.setups().size(), 1u);
    // Comparing addresses shows that the host hands out the library's own list, not a copy that
    // could fall behind it.
    EXPECT_EQ(&host.setups(), &model().library().setups());

    host.watchWindowAccess();
    // The count covers the watcher's whole life, so 1 means that starting the watch checks at once
    // and that nothing checked before.
    EXPECT_EQ(model().windowAccess().watcher().checksMade(), 1);

    // The guide is still open on its first page: the test restore is refused without a sentence
    // and starts nothing.
    EXPECT_EQ(host.startTestRestore(*saved), std::nullopt);
    EXPECT_FALSE(model().status().isBusy());
}

TEST_F(ModelHosts, TheRestorersHostReachesTheStateStatusLibraryAndGuide) {
    ModelRestorerHost host(model());
    host.setStatus("Placing Notes…");
    EXPECT_EQ(model().status().lastStatus(), "Placing Notes…");

    const auto session = std::make_shared<RestoreReviewSession>(RestoreReviewRequest{});
    host.setRestoreReview(session);
    // Shared pointers compare by address, so this asks for the very same session; passing null
    // below takes the review away.
    EXPECT_EQ(model().restoreState().restoreReview(), session);
    host.setRestoreReview(nullptr);
    EXPECT_FALSE(model().restoreState().restoreReview());

    // The same host is asked before and after the editor opens, which shows that it reads the
    // surroundings at each call.
    EXPECT_FALSE(host.surroundings().setupEditorOpen);
    model().library().openSetupEditor(SetupEditorRequest{});
    EXPECT_TRUE(host.surroundings().setupEditorOpen);
    EXPECT_EQ(&host.guideProgress(), &model().guide().onboarding());

    host.openWindowAccessHelp();
    EXPECT_TRUE(model().guide().showPermissionHelp());
    const auto movesBefore = model().moveTest().completedMoves();
    host.countCompletedMove();
    EXPECT_EQ(model().moveTest().completedMoves(), movesBefore + 1);
}

TEST_F(ModelHosts, TheSmallHostsReachWindowAccessAndTheSettingsQuestion) {
    // Access goes away after the model has started. The backend adapter sees that at once, while
    // the model's picture still holds its earlier reading until something checks again.
    fixture.world.desktop.setTrusted(false);
    BackendWindowAccess system(fixture.world.desktop);
    EXPECT_FALSE(system.isTrusted());

    ModelMoveTestHost moveTestHost(model());
    ASSERT_TRUE(model().picture().hasAccessibility());
    moveTestHost.checkWindowAccess();
    EXPECT_FALSE(model().picture().hasAccessibility()) << "the move test's check reads it anew";

    ModelFeedbackFormHost feedbackHost(model());
    // The guide is still open here and does not matter to the question; the window-access help
    // opened next does.
    EXPECT_TRUE(feedbackHost.settingsMayShow());
    model().guide().openWindowAccessHelp();
    EXPECT_FALSE(feedbackHost.settingsMayShow());
}

} // namespace
} // namespace wynfold
