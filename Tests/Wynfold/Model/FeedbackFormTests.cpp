// The feedback form on its own: opening it with fresh diagnostics from the picture it is given,
// and handing the draft to the mail app or the clipboard, each reported in one notice.
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/FeedbackForm.h"
#include "Wynfold/Model/Navigation.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Holds what a form is made from, so that a test can change the build or the host before make()
// and look at the navigation afterwards.
struct FeedbackFormWorld : ::testing::Test {
    BuildInfo build{
        .shortVersion = "1.4", .buildNumber = "212", .supportAddress = "feedback@example.org"};
    DesktopPicture picture;
    Navigation navigation;
    // Answers the form's question whether the settings can be shown. Tests that need a refusal set
    // mayShow to false.
    struct SettingsHost final : FeedbackFormHost {
        bool mayShow = true;
        bool settingsMayShow() const override { return mayShow; }
    } host;
    // Declared last, so it is destroyed first, while the picture, navigation and host it was made
    // with still exist.
    std::unique_ptr<FeedbackForm> form;

    // One built-in screen with two Desktops, window access and Desktop movement.
    void SetUp() override {
        // These values come back in the diagnostics text: one screen, two Desktops and available
        // movement.
        picture.readScreens(
            {.displays = {Display{.id = "D1",
                                  .name = "Built-in Display",
                                  .isBuiltIn = true,
                                  .desktops = {Desktop{.id = 1, .displayID = "D1", .index = 1},
                                               Desktop{.id = 2, .displayID = "D1", .index = 2}}}},
             .desktopMovement = true});
        // Window access is read separately from the screens and becomes the line "Window access:
        // Allowed".
        picture.readWindowAccess(true);
    }

    // Called by each test instead of SetUp(), because some change the build or the host first. The
    // reference lasts as long as the form member holds this form; a second call would replace it.
    FeedbackForm& make() {
        form = std::make_unique<FeedbackForm>(
            FeedbackForm::Services{.build = build,
                                   .operatingSystem = "Simulated OS 1.0",
                                   .picture = picture,
                                   .navigation = navigation,
                                   .host = host});
        return *form;
    }

    // Three windows, two restored and no failures given, which leaves 3 - 2 = 1 for the "Not
    // attempted" line.
    static RestoreResult stoppedRestore() {
        return RestoreResult{.total = 3, .restored = 2, .cancelled = true};
    }
};

TEST_F(FeedbackFormWorld, OpeningWithoutAResultKeepsTheTopicAndDescribesTheApp) {
    auto& form = make();
    // The draft is edited as a copy and handed back through edit(). Kind and message are both set,
    // to show that a later show() keeps them.
    auto draft = form.feedbackDraft();
    draft.kind = FeedbackKind::idea;
    draft.message = "Tabs, please.";
    form.edit(draft);
    // Leaves a notice behind, so that the check after show() proves it was cleared and not just
    // absent.
    form.copyFeedbackEmail([](const std::string&) { return true; });

    form.show();

    EXPECT_EQ(form.feedbackDraft().kind, FeedbackKind::idea);
    EXPECT_EQ(form.feedbackDraft().message, "Tabs, please.");
    // Opening gathers the diagnostics but does not switch them on; attaching them is left to the
    // user.
    EXPECT_FALSE(form.feedbackDraft().includeDiagnostics);
    // Stops the test here if there are no diagnostics, because the next check dereferences them.
    ASSERT_TRUE(form.feedbackDraft().diagnostics);
    EXPECT_EQ(form.feedbackDraft().diagnostics->text,
              "Wynfold: 1.4 (212)\nSystem: Simulated OS 1.0\nWindow access: Allowed\n"
              "Desktop movement: Available\nConnected screens: 1\nDesktops: 2");
    EXPECT_EQ(form.feedbackNotice(), std::nullopt);
    EXPECT_EQ(navigation.settingsSection(), SettingsSection::help);
    EXPECT_EQ(navigation.selectedSection(), AppSection::settings);
    EXPECT_TRUE(form.showsFeedback());

    form.close();
    EXPECT_FALSE(form.showsFeedback());
    EXPECT_EQ(form.feedbackDraft().message, "Tabs, please.") << "the draft waits for next time";
}

TEST_F(FeedbackFormWorld, OpeningForARestoreReportsABugWithItsCountsButLeavesTheChoiceToAttach) {
    auto& form = make();
    form.show(stoppedRestore());

    EXPECT_EQ(form.feedbackDraft().kind, FeedbackKind::problem);
    EXPECT_FALSE(form.feedbackDraft().includeDiagnostics);
    // Comparing the end alone shows that the restore result follows the description of the app,
    // set off by an empty line.
    EXPECT_TRUE(form.feedbackDraft().diagnostics->text.ends_with(
        "\n\nRestore result\nSaved windows: 3\nRestored: 2\nNot attempted: 1\n"
        "Restore stopped: Yes"));

    // The next opening without a result describes that moment only.
    form.show();
    // The topic stays a problem because opening without a result keeps the draft's kind, while the
    // diagnostics are built anew and lose the restore part.
    EXPECT_EQ(form.feedbackDraft().kind, FeedbackKind::problem);
    EXPECT_EQ(form.feedbackDraft().diagnostics->text.find("Restore result"), std::string::npos);
}

TEST_F(FeedbackFormWorld, ABuildWithoutVersionFallsBack) {
    // Replaced before make(), with version and build number left at their defaults, so the first
    // diagnostics line needs the fallback text.
    build = BuildInfo{.supportAddress = "feedback@example.org"};
    auto& form = make();
    form.show();
    EXPECT_TRUE(
        form.feedbackDraft().diagnostics->text.starts_with("Wynfold: Development (local)\n"));
}

TEST_F(FeedbackFormWorld, NothingOpensWhileSettingsCannotShow) {
    host.mayShow = false;
    auto& form = make();
    // A copy that fails leaves a notice. A successful opening would clear it, so finding it
    // unchanged below shows that show() did nothing.
    form.copyFeedbackEmail([](const std::string&) { return false; });
    const auto notice = form.feedbackNotice();

    form.show(stoppedRestore());

    // Equal to a default draft as a whole, so neither the problem kind nor any diagnostics were
    // set from the restore result.
    EXPECT_EQ(form.feedbackDraft(), FeedbackEmail{});
    EXPECT_EQ(form.feedbackNotice(), notice);
    EXPECT_EQ(navigation.selectedSection(), AppSection::home);
    EXPECT_FALSE(form.showsFeedback());
}

TEST_F(FeedbackFormWorld, EditingTheDraftDropsTheNoticeAboutTheOldOne) {
    auto& form = make();
    form.copyFeedbackEmail([](const std::string&) { return true; });
    // Without a notice at this point, the empty one after edit() would prove nothing.
    ASSERT_TRUE(form.feedbackNotice());

    form.edit(FeedbackEmail{.message = "More"});

    EXPECT_EQ(form.feedbackDraft().message, "More");
    EXPECT_EQ(form.feedbackNotice(), std::nullopt);
}

TEST_F(FeedbackFormWorld, OpeningTheDraftReportsEachOutcomeOnceTheMailAppAnswered) {
    auto& form = make();
    std::vector<std::string> opened;
    std::function<void(bool)> answer;
    // Keeps the callback instead of calling it, so the test decides when the mail app answers and
    // can check the notice before and after.
    const auto handOff = [&](const std::string& link, std::function<void(bool)> done) {
        opened.push_back(link);
        answer = std::move(done);
    };

    form.openFeedbackEmail(handOff);
    // Subject and body are percent-encoded: a space becomes %20, the comma %2C and a line break
    // %0A. The body is the greeting of an unedited draft.
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:feedback@example.org?subject=Wynfold%20"
                                               "question&body=Hi%20Wynfold%2C%0A%0A"});
    EXPECT_EQ(form.feedbackNotice(), std::nullopt) << "nothing is said before the opener answers";
    answer(true);
    EXPECT_EQ(form.feedbackNotice(), "Email draft opened. Review and send it in your email app.");

    // The opener started but found no mail app; until it says so, the last notice stands.
    form.openFeedbackEmail(handOff);
    EXPECT_EQ(form.feedbackNotice(), "Email draft opened. Review and send it in your email app.");
    answer(false);
    EXPECT_EQ(form.feedbackNotice(), "Could not open an email app. Copy the email and send it "
                                     "to feedback@example.org.");

    auto draft = form.feedbackDraft();
    // The letter x needs no encoding, so the 9000 characters of the message alone make the link
    // too long.
    draft.message = std::string(9000, 'x');
    form.edit(draft);
    form.openFeedbackEmail(handOff);
    // Still two links: the opener was not called for the long draft, and the notice appears
    // without waiting for an answer.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(form.feedbackNotice(), "This draft is too long to open directly. Copy the email "
                                     "and paste it into your email app.");
    EXPECT_EQ(form.feedbackDraft(), draft);
}

TEST_F(FeedbackFormWorld, CopyingTheDraftReportsEachOutcome) {
    auto& form = make();
    auto draft = form.feedbackDraft();
    // The same length that is too long for a link, to show that copying has no such limit.
    draft.message = std::string(9000, 'x');
    form.edit(draft);
    std::string clipboard;

    form.copyFeedbackEmail([&](const std::string& text) {
        clipboard = text;
        return true;
    });
    // The copied text is plain, not encoded: recipient and subject on a line each, an empty line,
    // then the whole message.
    EXPECT_EQ(clipboard, "To: feedback@example.org\nSubject: Wynfold question\n\n" + draft.message);
    EXPECT_EQ(form.feedbackNotice(), "Email copied. Paste it into your email app and send it to "
                                     "feedback@example.org.");

    // The clipboard function reports failure by returning false, and the new notice replaces the
    // one from the successful copy.
    form.copyFeedbackEmail([](const std::string&) { return false; });
    EXPECT_EQ(form.feedbackNotice(),
              "Could not copy the email. Select the message and copy it manually.");
}

TEST_F(FeedbackFormWorld, WithoutASupportAddressOnlyCopyingWorks) {
    // Cleared before make(), so the form is built without an address.
    build.supportAddress.clear();
    auto& form = make();
    // This opener fails the test if it is called at all. The form also gives no notice, since no
    // attempt was made.
    form.openFeedbackEmail([](const std::string&, std::function<void(bool)>) {
        ADD_FAILURE() << "no link without an address";
    });
    EXPECT_EQ(form.feedbackNotice(), std::nullopt);

    std::string clipboard;
    form.copyFeedbackEmail([&](const std::string& text) {
        clipboard = text;
        return true;
    });
    // The "To:" line is left out entirely, not written empty, and the text starts with the
    // subject.
    EXPECT_EQ(clipboard, "Subject: Wynfold question\n\nHi Wynfold,\n\n");
    EXPECT_EQ(form.feedbackNotice(),
              "Email copied, without a recipient: this copy of Wynfold has no feedback address. "
              "Paste it into a report to whoever provides your copy.");
}

} // namespace
} // namespace wynfold
