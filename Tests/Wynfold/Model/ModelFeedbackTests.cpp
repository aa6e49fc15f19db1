// The feedback form's model operations: opening the form with fresh diagnostics, and handing the
// draft to the mail app or the clipboard, each reported in one notice.
#include "Support/ModelWorld.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;

struct ModelFeedback : ::testing::Test {
    ModelWorld fixture;
    WynfoldModel* model = nullptr;

    void SetUp() override { fixture.oneScreenTwoDesktops(); }

    WynfoldModel& start() {
        model = &fixture.startModel();
        return *model;
    }

    static RestoreResult stoppedRestore() {
        return RestoreResult{.total = 3, .restored = 2, .cancelled = true};
    }
};

TEST_F(ModelFeedback, OpeningWithoutAResultKeepsTheTopicAndDescribesTheApp) {
    auto& model = start();
    auto draft = model.feedback().feedbackDraft();
    draft.kind = FeedbackKind::idea;
    draft.message = "Tabs, please.";
    model.feedback().setFeedbackDraft(draft);
    model.feedback().setFeedbackNotice("Email copied.");

    model.showFeedback();

    EXPECT_EQ(model.feedback().feedbackDraft().kind, FeedbackKind::idea);
    EXPECT_EQ(model.feedback().feedbackDraft().message, "Tabs, please.");
    EXPECT_FALSE(model.feedback().feedbackDraft().includeDiagnostics);
    ASSERT_TRUE(model.feedback().feedbackDraft().diagnostics);
    EXPECT_EQ(model.feedback().feedbackDraft().diagnostics->text,
              "Wynfold: 1.4 (212)\nSystem: Simulated OS 1.0\nWindow access: Allowed\n"
              "Desktop movement: Available\nConnected screens: 1\nDesktops: 2");
    EXPECT_EQ(model.feedback().feedbackNotice(), std::nullopt);
    EXPECT_EQ(model.navigation().settingsSection(), SettingsSection::help);
    EXPECT_EQ(model.navigation().selectedSection(), AppSection::settings);
    EXPECT_TRUE(model.feedback().showsFeedback());
}

TEST_F(ModelFeedback, OpeningForARestoreReportsABugWithItsCountsButLeavesTheChoiceToAttach) {
    auto& model = start();
    model.showFeedback(stoppedRestore());

    EXPECT_EQ(model.feedback().feedbackDraft().kind, FeedbackKind::problem);
    EXPECT_FALSE(model.feedback().feedbackDraft().includeDiagnostics);
    EXPECT_TRUE(model.feedback().feedbackDraft().diagnostics->text.ends_with(
        "\n\nRestore result\nSaved windows: 3\nRestored: 2\nNot attempted: 1\n"
        "Restore stopped: Yes"));

    // The next opening without a result describes that moment only.
    model.showFeedback();
    EXPECT_EQ(model.feedback().feedbackDraft().kind, FeedbackKind::problem);
    EXPECT_EQ(model.feedback().feedbackDraft().diagnostics->text.find("Restore result"),
              std::string::npos);
}

TEST_F(ModelFeedback, ABuildWithoutVersionFallsBack) {
    fixture.build = BuildInfo{.supportAddress = "feedback@example.org"};
    auto& model = start();
    model.showFeedback();
    EXPECT_TRUE(model.feedback().feedbackDraft().diagnostics->text.starts_with(
        "Wynfold: Development (local)\n"));
}

TEST_F(ModelFeedback, NothingOpensWhileADialogIsInTheWay) {
    const std::function<void(WynfoldModel&)> dialogs[] = {
        [](WynfoldModel& model) {
            model.library().setSetupEditor(
                SetupEditorRequest{.mode = SetupEditorRequest::Mode::create});
        },
        [](WynfoldModel& model) {
            model.restoreState().setRestoreReview(
                std::make_shared<RestoreReviewSession>(RestoreReviewRequest{}));
        },
        [](WynfoldModel& model) { model.guide().setShowPermissionHelp(true); },
    };
    for (const auto& open : dialogs) {
        ModelWorld world;
        world.oneScreenTwoDesktops();
        auto& model = world.startModel();
        model.feedback().setFeedbackNotice("Email copied.");
        open(model);

        model.showFeedback(stoppedRestore());

        EXPECT_EQ(model.feedback().feedbackDraft(), FeedbackEmail{});
        EXPECT_EQ(model.feedback().feedbackNotice(), "Email copied.");
        EXPECT_EQ(model.navigation().selectedSection(), AppSection::home);
        EXPECT_FALSE(model.feedback().showsFeedback());
    }
}

TEST_F(ModelFeedback, OpeningTheDraftReportsEachOutcomeOnceTheMailAppAnswered) {
    auto& model = start();
    std::vector<std::string> opened;
    std::function<void(bool)> answer;
    const auto handOff = [&](const std::string& link, std::function<void(bool)> done) {
        opened.push_back(link);
        answer = std::move(done);
    };

    model.feedback().openFeedbackEmail(handOff);
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:feedback@example.org?subject=Wynfold%20"
                                               "question&body=Hi%20Wynfold%2C%0A%0A"});
    EXPECT_EQ(model.feedback().feedbackNotice(), "Opening your email app…")
        << "nothing is said to have opened before the mail app took the draft";
    answer(true);
    EXPECT_EQ(model.feedback().feedbackNotice(),
              "Email draft opened. Review and send it in your email app.");

    // The opener started but found no mail app.
    model.feedback().openFeedbackEmail(handOff);
    answer(false);
    EXPECT_EQ(model.feedback().feedbackNotice(),
              "Could not open an email app. Copy the email and send it "
              "to feedback@example.org.");

    auto draft = model.feedback().feedbackDraft();
    draft.message = std::string(9000, 'x');
    model.feedback().setFeedbackDraft(draft);
    model.feedback().openFeedbackEmail(handOff);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(model.feedback().feedbackNotice(),
              "This draft is too long to open directly. Copy the email "
              "and paste it into your email app.");
    EXPECT_EQ(model.feedback().feedbackDraft(), draft);
}

TEST_F(ModelFeedback, CopyingTheDraftReportsEachOutcome) {
    auto& model = start();
    auto draft = model.feedback().feedbackDraft();
    draft.message = std::string(9000, 'x');
    model.feedback().setFeedbackDraft(draft);
    std::string clipboard;

    model.feedback().copyFeedbackEmail([&](const std::string& text) {
        clipboard = text;
        return true;
    });
    EXPECT_EQ(clipboard, "To: feedback@example.org\nSubject: Wynfold question\n\n" + draft.message);
    EXPECT_EQ(model.feedback().feedbackNotice(),
              "Email copied. Paste it into your email app and send it to "
              "feedback@example.org.");

    model.feedback().copyFeedbackEmail([](const std::string&) { return false; });
    EXPECT_EQ(model.feedback().feedbackNotice(),
              "Could not copy the email. Select the message and copy it manually.");
}

TEST_F(ModelFeedback, WithoutASupportAddressOnlyCopyingWorks) {
    fixture.build.supportAddress.clear();
    auto& model = start();
    model.feedback().openFeedbackEmail([](const std::string&, std::function<void(bool)>) {
        ADD_FAILURE() << "no link without an address";
    });
    EXPECT_EQ(model.feedback().feedbackNotice(), std::nullopt);

    std::string clipboard;
    model.feedback().copyFeedbackEmail([&](const std::string& text) {
        clipboard = text;
        return true;
    });
    EXPECT_EQ(clipboard, "Subject: Wynfold question\n\nHi Wynfold,\n\n");
    EXPECT_EQ(model.feedback().feedbackNotice(), "Email copied. Paste it into your email app.");
}

} // namespace
} // namespace wynfold
