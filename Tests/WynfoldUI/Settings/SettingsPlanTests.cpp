// The Settings page's decisions as tables: the launch-at-login card, the screen tip, the
// enabled controls of the Restore and Help sections, the FAQ's one open question, and the texts
// that tell how Desktops and window access work here.
#include "WynfoldUI/Settings/FAQ.h"
#include "WynfoldUI/Settings/LoginItemCardPlan.h"
#include "WynfoldUI/Settings/SectionPlans.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace wynfold::ui {
namespace {

// Checks functions that turn a few plain facts into what the Settings page shows. A table row
// pairs its facts with the whole expected plan or text, and a member left out of a designated
// initializer takes its default value. The FAQ tests walk the groups built for an FAQBuild, and
// faqQuestion picks one question out of them by its id for the tests that compare answers. The
// texts are compared in full except for one answer, where only the ending counts.
TEST(LoginItemCardPlan, ByStatus) {
    // The accent is set here and not on the notFound line. In the table this line goes with a
    // switch that is already on, so waiting for approval reads as switched on, and the button
    // title changes to the one that leads to the approval.
    const LoginItemStatusLine approval{
        .text = "Allow Wynfold in your desktop’s startup applications to finish enabling this.",
        .symbol = "exclamationmark.circle",
        .accent = true};
    // This line is what separates notFound from notRegistered below: both leave the switch at its
    // default and have the same button title, but only notFound explains what turning it on will
    // do.
    const LoginItemStatusLine notFound{
        .text = "Turn on to register this copy of Wynfold with this desktop environment.",
        .symbol = "info.circle"};
    // The button to the autostart folder is always there, also before any entry is.
    const std::pair<LoginItemStatus, LoginItemCardPlan> cases[] = {
        {LoginItemStatus::enabled, {.switchOn = true, .buttonTitle = "Open autostart folder…"}},
        {LoginItemStatus::requiresApproval,
         {.switchOn = true,
          .statusLine = approval,
          .buttonTitle = "Allow in Startup Applications…"}},
        {LoginItemStatus::notRegistered, {.buttonTitle = "Open autostart folder…"}},
        {LoginItemStatus::notFound,
         {.statusLine = notFound, .buttonTitle = "Open autostart folder…"}},
    };
    // The second and third arguments say that no change is running and no error is held, so the
    // rows cover the settled card only. The status is printed as a number so that a failure names
    // its row.
    for (const auto& [status, plan] : cases)
        EXPECT_EQ(loginItemCardPlan(status, false, std::nullopt), plan) << static_cast<int>(status);
}

TEST(LoginItemCardPlan, WhileUpdatingAndAfterAFailure) {
    // The table above gives notFound a status line when settled, so the missing line here shows
    // that a running change hides it. A status without a line, such as enabled, could not show
    // that.
    const auto updating = loginItemCardPlan(LoginItemStatus::notFound, true, std::nullopt);
    EXPECT_FALSE(updating.controlsEnabled);
    EXPECT_TRUE(updating.showsProgress);
    EXPECT_FALSE(updating.switchOn);
    EXPECT_EQ(updating.statusLine, std::nullopt);

    // With the change over, the error joins the status line instead of replacing it, and the
    // controls work again so that the switch can be tried once more.
    const auto failed = loginItemCardPlan(LoginItemStatus::notFound, false,
                                          "Couldn’t enable Launch at login. The disk is full.");
    EXPECT_EQ(failed.errorLine, "Couldn’t enable Launch at login. The disk is full.");
    EXPECT_TRUE(failed.statusLine);
    EXPECT_TRUE(failed.controlsEnabled);
}

TEST(SettingsSections, ScreenTipAndEnabledControls) {
    // A row holds the number of displays, whether the screens have separate Desktops, and the
    // expected result. The tip needs at least two displays that share their Desktops: {2, false}
    // shows it, while {1, false} and {2, true} do not.
    const std::tuple<std::size_t, bool, bool> tips[] = {
        {0, false, false}, {1, false, false}, {2, false, true}, {3, false, true}, {2, true, false},
    };
    for (const auto& [displays, separate, shown] : tips)
        EXPECT_EQ(showsScreenTip(displays, separate), shown) << displays << separate;

    // The preview button follows the overlay, whatever the animation switch says.
    const std::pair<RestoreSectionFacts, RestoreSectionPlan> restore[] = {
        {{.isBusy = false, .isPreviewing = false},
         {.controlsEnabled = true, .previewTitle = "Preview animation"}},
        {{.isBusy = false, .isPreviewing = true},
         {.controlsEnabled = true, .previewTitle = "Stop preview"}},
        {{.isBusy = true, .isPreviewing = false},
         {.controlsEnabled = false, .previewTitle = "Preview animation"}},
        {{.isBusy = true, .isPreviewing = true},
         {.controlsEnabled = false, .previewTitle = "Stop preview"}},
    };
    // The pair is copied, not bound by reference, because the table is const and the facts are
    // completed here. One display and separate Desktops each rule out the screen tip in the table
    // above, so the rows differ only in the busy and preview flags.
    for (auto [facts, plan] : restore) {
        facts.displayCount = 1;
        facts.screensHaveSeparateDesktops = true;
        EXPECT_EQ(restoreSectionPlan(facts), plan) << facts.isBusy << facts.isPreviewing;
    }

    // Feedback follows canShowSettings alone and stays enabled while busy, as the second row
    // shows. The setup guide is held back by a busy workspace or an open setup editor: the last
    // two rows differ only in setupEditorOpen, and the guide's button flips with it.
    const std::pair<HelpSectionFacts, HelpSectionPlan> help[] = {
        {{.canShowSettings = true, .isBusy = false, .setupEditorOpen = false},
         {.sendFeedbackEnabled = true, .openSetupGuideEnabled = true}},
        {{.canShowSettings = true, .isBusy = true, .setupEditorOpen = false},
         {.sendFeedbackEnabled = true, .openSetupGuideEnabled = false}},
        {{.canShowSettings = false, .isBusy = false, .setupEditorOpen = true},
         {.sendFeedbackEnabled = false, .openSetupGuideEnabled = false}},
        {{.canShowSettings = false, .isBusy = false, .setupEditorOpen = false},
         {.sendFeedbackEnabled = false, .openSetupGuideEnabled = true}},
    };
    for (const auto& [facts, plan] : help)
        EXPECT_EQ(helpSectionPlan(facts), plan)
            << facts.canShowSettings << facts.isBusy << facts.setupEditorOpen;
}

TEST(FAQ, OneQuestionOpenAtATime) {
    // The arguments below are the question now open, the question that was toggled, and whether it
    // was opened. The empty optional serves both as a starting state and as an expected result.
    const std::optional<std::string> none;
    EXPECT_EQ(expandedQuestionAfter(none, "updates", true), "updates");
    // Opening one closes the other, in any group.
    EXPECT_EQ(expandedQuestionAfter("saved-content", "updates", true), "updates");
    // Closing the open one leaves none; a late close of another changes nothing.
    EXPECT_EQ(expandedQuestionAfter("updates", "updates", false), none);
    // Opening one question closes another, so the close of the old one can be reported after the
    // new one is already current. If that report cleared the state, the question just opened would
    // collapse again.
    EXPECT_EQ(expandedQuestionAfter("updates", "saved-content", false), "updates");
}

TEST(FAQ, GroupsHaveUniqueQuestionsAndEveryActionATitle) {
    std::set<std::string> ids;
    std::size_t questions = 0;
    // The default FAQBuild is used, so the ids and answers checked here are those of a build with
    // no facts set.
    for (const auto& group : faqGroups(FAQBuild{}))
        for (const auto& question : group.questions) {
            // The set drops repeats while the counter does not: ten questions with one id used
            // twice would give nine ids against ten questions. Unique ids matter because the open
            // question is tracked by id and faqQuestion stops at its first match.
            ids.insert(question.id);
            ++questions;
            EXPECT_FALSE(question.answer.empty());
        }
    EXPECT_EQ(ids.size(), questions);
    // The titles are listed by hand, not looped over, so a new action needs its own line here to
    // be covered.
    EXPECT_EQ(title(FAQAction::restore), "Open restore settings");
    EXPECT_EQ(title(FAQAction::permissions), "Check window access");
    EXPECT_EQ(title(FAQAction::updates), "Open update settings");
    EXPECT_EQ(title(FAQAction::activity), "View activity");
}

// Looks through the groups in order and returns the first question with this id, by value, so the
// result outlives the groups walked here. An unknown id records a failure and yields an empty
// question, and the calling test runs on.
FAQQuestion faqQuestion(const FAQBuild& build, const std::string& id) {
    for (const auto& group : faqGroups(build))
        for (const auto& question : group.questions)
            if (question.id == id)
                return question;
    // The fatal gtest macros return without a value and would not compile in a function that
    // returns one, so the failure is recorded and the return follows separately.
    ADD_FAILURE() << "no question " << id;
    return {};
}

TEST(FAQ, AnswersPointOnlyAtWhatTheBuildHas) {
    // The updates text and its action belong to the question "updates", while reportStep is only
    // the end of the answer to "window-not-restored". The build text just labels failures.
    struct Case {
        std::string build;
        FAQBuild facts;
        std::string updates;
        std::optional<FAQAction> updatesAction;
        std::string reportStep;
    };
    const std::vector<Case> cases = {
        {"with an update feed and an address",
         {.updatesConfigured = true, .supportAddress = "feedback@example.org"},
         "Use Check for updates in the tray, or open General settings. Available updates, "
         "release notes, and installation stay inside the app. Automatic checks are optional. "
         "Your saved setups are stored separately from the app and are kept when an update "
         "replaces it.",
         FAQAction::updates,
         "Use Report this problem in the details to email Wynfold."},
        {"without either",
         {},
         "This copy of Wynfold is updated the way you installed it: through your package "
         "manager, or by building a newer version. It does not check for updates itself. Your "
         "saved setups are stored separately from the app and are kept when an update replaces "
         "it.",
         std::nullopt,
         "Use Report this problem in the details to copy a report with the restore’s details."},
    };
    for (const auto& test : cases) {
        // The label is attached to each failure in this round, including one recorded inside
        // faqQuestion, which does not know which build it was called for.
        SCOPED_TRACE(test.build);
        const auto updates = faqQuestion(test.facts, "updates");
        EXPECT_EQ(updates.answer, test.updates);
        EXPECT_EQ(updates.action, test.updatesAction);
        // Only the ending is compared, so the steps before it may change freely, but the report
        // step has to stay last.
        EXPECT_TRUE(
            faqQuestion(test.facts, "window-not-restored").answer.ends_with(test.reportStep));
    }
}

// The texts that name parts of the desktop say them in its words, and change nothing else; a
// workspace spans every screen on X11 and nothing is enabled per copy of the program: the texts
// say what holds here.
TEST(SettingsTexts, SayWhatHoldsOnThisDesktop) {
    struct Case {
        std::string where;
        std::string text;
        std::string expected;
    };
    // Two rows take howDesktopsAreRestored by position, 0 for the order and 2 for the cleanup, so
    // reordering that list breaks them. The FAQ rows use the default build.
    const Case cases[] = {
        {"the Restore section on Desktop order", std::string(howDesktopsAreRestored()[0]),
         "Wynfold follows each saved Desktop even when this desktop environment changes its "
         "order. Automatic Desktop reordering can stay on; Desktop numbers may change."},
        {"the Restore section's screen tip", std::string(screenTipText),
         "Give each screen its own Desktops in your window manager’s workspace settings. This "
         "desktop environment may require you to log out before the change takes effect."},
        {"the FAQ on Desktops to create", faqQuestion({}, "missing-desktops").answer,
         "No. Wynfold uses available Desktops and creates any that are needed to keep your saved "
         "app groups together. It follows saved Desktops even when this desktop environment "
         "changes their order, so their displayed numbers may change."},
        {"the FAQ on closed apps", faqQuestion({}, "closed-apps").answer,
         "Yes, by default. Change Open closed apps in Restore settings, or override it for one "
         "setup from that setup’s options menu. Wynfold also reopens recognized Chromium and "
         "Google Chrome profiles saved with the setup. Each app controls which documents and "
         "tabs reopen."},
        {"the FAQ on extra Desktops", faqQuestion({}, "extra-desktops").answer,
         "After a successful restore, Wynfold removes extra empty Desktops on the screens used by "
         "the setup. A Desktop stays if it contains windows or Wynfold cannot confirm that "
         "removing it is safe. The last Desktop also stays. Other apps are left open. The "
         "restore result reports extra Desktops kept because they contain windows or could not "
         "be checked."},
        {"the Restore section on Desktop cleanup", std::string(howDesktopsAreRestored()[2]),
         "After a successful restore, extra empty Desktops on the screens used by your setup are "
         "removed. Desktops with windows stay, and the restore result tells you which ones were "
         "kept. The last Desktop is kept."},
        {"the FAQ on window access", faqQuestion({}, "window-access").answer,
         "Open Permissions to check window access and see the steps for your window manager. If "
         "access is already there but windows are still unavailable, the same page includes "
         "steps to repair it."},
    };
    // Whole strings are compared, down to the curly apostrophes, so a change of wording has to be
    // made here as well.
    for (const auto& test : cases)
        EXPECT_EQ(test.text, test.expected) << test.where;
}

} // namespace
} // namespace wynfold::ui
