// The model's questions about the workspace, watched for their answers: a change that moves an
// answer tells once, however many answers it moved; a change of a watched feature that moves
// none stays quiet; the guide's preview and setup count as changed when what they are made of
// changed, without building or reading them.
#include "Support/ModelWorld.h"
#include "Wynfold/Model/WorkspaceQuestions.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;

// Runs a whole model on a simulated workspace and counts how often its collected answers are
// announced as changed. Two stored setups, which share their single assignment but not their id or
// name, let a test edit the one the guide uses and the one it does not. Each test acts through a
// feature of the model, such as the guide, the library or the status, then compares the running
// signal count and reads the answers again.
SavedSetup questionedSetup(std::string name) {
    return SavedSetup{.id = UUID::random(),
                      .name = std::move(name),
                      .savedAt = Date::fromUnixSeconds(1710425130),
                      .assignments = {SavedAssignment{.id = 1,
                                                      .bundleID = ModelWorld::editorID,
                                                      .appName = "Editor",
                                                      .displayID = "S1",
                                                      .desktopIndex = 1}}};
}

// The model is started in `SetUp`, so the pointer and the spy stay empty until then. The spy is
// declared after the world and is therefore destroyed before it.
struct WorkspaceQuestionsWatch : ::testing::Test {
    ModelWorld fixture;
    WynfoldModel* model = nullptr;
    // Optional because a spy needs its sender at construction, and the questions exist only once
    // the model has started.
    std::optional<QSignalSpy> changes;
    const SavedSetup desk = questionedSetup("Desk");
    const SavedSetup mail = questionedSetup("Mail");

    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        // Setups are stored before the model starts, and the spy is attached last, so the counts
        // leave out whatever the start itself announces.
        fixture.storeSetups({desk, mail});
        model = &fixture.startModel();
        changes.emplace(&model->questions(), &WorkspaceQuestions::changed);
    }

    const WorkspaceAnswers& answers() const { return model->questions().answers(); }
};

TEST_F(WorkspaceQuestionsWatch, ChangesThatMoveAnAnswerTellOnceEachAndTheRestStayQuiet) {
    // The answers must be true at first, or finding them false later would show no change.
    ASSERT_TRUE(answers().canShowSettings);
    ASSERT_TRUE(answers().canSaveSetup);

    model->status().say("Nothing the questions read");
    EXPECT_EQ(changes->count(), 0);

    // Two of the answers checked here turn false through one call, yet the count rises by one
    // only.
    model->guide().openWindowAccessHelp();
    EXPECT_EQ(changes->count(), 1);
    EXPECT_FALSE(answers().canShowSettings);
    EXPECT_FALSE(answers().canUpdateSetupFromMenu);
    model->guide().openWindowAccessHelp();
    EXPECT_EQ(changes->count(), 1) << "the same answer again";

    // Access gone moves `canSaveSetup`, `canRestoreFromHome` and `canSaveOnboarding` at once.
    model->picture().readWindowAccess(false);
    EXPECT_EQ(changes->count(), 2);
    EXPECT_FALSE(answers().canSaveSetup);
    EXPECT_FALSE(answers().canRestoreFromHome);
    EXPECT_FALSE(answers().canSaveOnboarding);
}

TEST_F(WorkspaceQuestionsWatch, ThePreviewChangesWithWhatItIsBuiltFromWhileTheGuideHoldsWindows) {
    model->library().setSetupName("Without windows held");
    EXPECT_EQ(changes->count(), 0) << "no preview either way";

    // From here the guide holds captured windows, so there is a preview that a new draft name can
    // change.
    model->guide().renewPreview(SetupCapture{.assignments = desk.assignments});
    EXPECT_EQ(changes->count(), 1);
    model->library().setSetupName("Named again");
    EXPECT_EQ(changes->count(), 2) << "the preview carries the draft name";

    model->guide().renewPreview(std::nullopt);
    EXPECT_EQ(changes->count(), 3) << "the preview is gone";
    // With the windows let go, the draft name no longer reaches any answer and the count stays at
    // 3.
    model->library().setSetupName("Once more");
    EXPECT_EQ(changes->count(), 3);
}

TEST_F(WorkspaceQuestionsWatch, TheGuidesSetupChangesWhenItIsEditedNotWhenAnotherSetupIs) {
    model->guide().onboardingNext();
    model->guide().onboardingNext();
    ASSERT_EQ(model->guide().onboarding().step(), OnboardingStep::save);
    // Drops what the two steps to the save page announced, so the counts below begin with the
    // choice of the setup.
    changes->clear();
    model->guide().useExistingSetup(desk);
    ASSERT_EQ(changes->count(), 1);
    ASSERT_TRUE(answers().onboardingSetup);
    EXPECT_EQ(answers().onboardingSetup->name, "Desk");

    // This setup is in the library too, but the guide does not use it, so the count stays at 1.
    ASSERT_TRUE(model->library().renameSetup(mail.id, "Mail and notes"));
    EXPECT_EQ(changes->count(), 1);

    ASSERT_TRUE(model->library().renameSetup(desk.id, "Desk at home"));
    EXPECT_EQ(changes->count(), 2);
    // The guide was handed `desk` with its old name, so the new name can only come from the edit
    // made in the library.
    EXPECT_EQ(answers().onboardingSetup->name, "Desk at home");

    // Removing the setup in use empties the answer, which counts as a change like any other.
    model->library().removeSetup(desk.id);
    EXPECT_EQ(changes->count(), 3);
    EXPECT_FALSE(answers().onboardingSetup);
}

} // namespace
} // namespace wynfold
