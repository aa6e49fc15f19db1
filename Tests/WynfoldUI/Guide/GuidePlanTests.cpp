// The guide's decisions as tables: the step list and counter, the navigation bar on every step
// (with Back on a result page whose setup is gone), the save page's lines, the first-restore
// card, the window preview and the choice of workspace settings tool.
#include "WynfoldUI/Guide/GuideNavigationPlan.h"
#include "WynfoldUI/Guide/GuideStepPlan.h"
#include "WynfoldUI/Guide/LinuxDesktopShortcuts.h"
#include "WynfoldUI/Guide/ResultPagePlan.h"
#include "WynfoldUI/Guide/SavePagePlan.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using Step = OnboardingStep;

// Only three steps are counted. The desktops and result steps come after them, so both show all
// three markers as done and the counter reads READY TO USE instead of a number.
TEST(GuideStepPlan, CounterMarkersAndRowNamesByStep) {
    using M = StepMarker;
    // The last field is the accessible name of the second row alone. That one row is enough to
    // show the rule: ", current" is added at the access step and is absent both before and after
    // it.
    struct Case {
        Step step;
        const char* counter;
        std::array<StepMarker, 3> markers;
        const char* secondRow;
    };
    const Case cases[] = {
        {Step::welcome,
         "STEP 1 OF 3",
         {M::current, M::upcoming, M::upcoming},
         "Step 2: Allow window access"},
        {Step::access,
         "STEP 2 OF 3",
         {M::done, M::current, M::upcoming},
         "Step 2: Allow window access, current"},
        {Step::save, "STEP 3 OF 3", {M::done, M::done, M::current}, "Step 2: Allow window access"},
        {Step::desktops,
         "READY TO USE",
         {M::done, M::done, M::done},
         "Step 2: Allow window access"},
        {Step::result, "READY TO USE", {M::done, M::done, M::done}, "Step 2: Allow window access"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(stepCounter(test.step), test.counter) << rawValue(test.step);
        // Positions count from zero while the row names count from one, so position 1 is the row
        // called "Step 2".
        for (int position = 0; position < 3; ++position)
            EXPECT_EQ(stepMarker(position, test.step), test.markers[position])
                << rawValue(test.step) << " row " << position;
        EXPECT_EQ(stepRowAccessibleName(1, test.step), test.secondRow) << rawValue(test.step);
    }
    EXPECT_EQ(stepHeading(Step::desktops, true).title, "Arrange Desktops");
    // The workspace overview is named only where Wynfold can open one.
    EXPECT_NE(stepHeading(Step::desktops, true).subtitle.find("workspace overview"),
              std::string::npos);
    // The search is for the single word, not the whole phrase as above, so any mention of an
    // overview fails here.
    EXPECT_EQ(stepHeading(Step::desktops, false).subtitle.find("overview"), std::string::npos);
    // "This desktop" would read as one Desktop, the workspace.
    EXPECT_EQ(stepHeading(Step::access, true).subtitle,
              "Allow window access in this desktop environment to save and restore your windows.");
}

TEST(GuideNavigationPlan, ButtonsByStep) {
    // A state in which nothing stands in the way. Most variants below change one field of it, so a
    // button that turns disabled can be traced to that field. The busy flag and the settings flag
    // are left at their defaults.
    const auto ready = [](Step step) {
        return GuideNavigationState{.step = step,
                                    .hasAccessibility = true,
                                    .setupName = "Desk",
                                    .canAdvance = true,
                                    .canSave = true,
                                    .hasPreview = true,
                                    .hasSetup = true};
    };
    using A = GuidePrimaryAction;
    // The two flags after the state say whether Back and Skip are shown; the last one says whether
    // the primary button can be pressed.
    struct Case {
        const char* name;
        GuideNavigationState state;
        bool back, skip;
        const char* title;
        A action;
        bool enabled;
    };
    // The state still says the guide can advance, yet the table expects the button to request
    // access. The action at this step therefore follows window access and not canAdvance.
    auto noAccess = ready(Step::access);
    noAccess.hasAccessibility = false;
    auto noAccessWithSettings = noAccess;
    noAccessWithSettings.canOpenWorkspaceSettings = true;
    auto desktopsBlocked = ready(Step::desktops);
    desktopsBlocked.canAdvance = false;
    auto blankName = ready(Step::save);
    // A name of nothing but spaces, line breaks and tabs counts as empty and blocks the save. The
    // padded name below still has "Desk" in it once its spaces are ignored, so it can be saved.
    blankName.setupName = " \n\t ";
    auto paddedName = ready(Step::save);
    paddedName.setupName = "  Desk ";
    auto noWindow = ready(Step::save);
    // Saving needs a preview and canSave together: this state lacks the first, the next one lacks
    // the second, and either alone disables the button.
    noWindow.hasPreview = false;
    auto cannotSave = ready(Step::save);
    cannotSave.canSave = false;
    auto saveBusy = ready(Step::save);
    saveBusy.isBusy = true;
    auto resultBusy = ready(Step::result);
    resultBusy.isBusy = true;
    auto setupGone = ready(Step::result);
    // With the setup gone, finishing is disabled and Skip is hidden as on any result page, so Back
    // has to appear or the user would be stuck.
    setupGone.hasSetup = false;
    const Case cases[] = {
        {"welcome", ready(Step::welcome), false, true, "Get started", A::next, true},
        // The window manager's settings are offered only where a tool to open them exists.
        {"access missing", noAccess, true, true, "Check window access", A::requestAccess, true},
        {"access missing, settings found", noAccessWithSettings, true, true,
         "Open window manager settings", A::requestAccess, true},
        {"access granted", ready(Step::access), true, true, "Continue", A::next, true},
        {"desktops", ready(Step::desktops), true, true, "Continue", A::next, true},
        {"desktops blocked", desktopsBlocked, true, true, "Continue", A::next, false},
        {"save", ready(Step::save), true, true, "Save setup", A::save, true},
        {"blank name", blankName, true, true, "Save setup", A::save, false},
        {"padded name", paddedName, true, true, "Save setup", A::save, true},
        {"no window", noWindow, true, true, "Save setup", A::save, false},
        {"cannot save", cannotSave, true, true, "Save setup", A::save, false},
        {"save busy", saveBusy, true, true, "Save setup", A::save, false},
        {"result", ready(Step::result), false, false, "Open Home", A::finish, true},
        {"result busy", resultBusy, false, false, "Open Home", A::finish, false},
        // The way out of a result page whose setup was deleted.
        {"result without setup", setupGone, true, false, "Open Home", A::finish, false},
    };
    for (const auto& test : cases) {
        const auto plan = guideNavigation(test.state);
        EXPECT_EQ(plan.showsBack, test.back) << test.name;
        EXPECT_EQ(plan.showsSkip, test.skip) << test.name;
        EXPECT_EQ(plan.primaryTitle, test.title) << test.name;
        EXPECT_EQ(plan.primaryAction, test.action) << test.name;
        EXPECT_EQ(plan.primaryEnabled, test.enabled) << test.name;
    }
    // Back stays visible during a save, as the table has it, but cannot be pressed. The enabled
    // column covers the primary button only, so this needs its own check.
    EXPECT_FALSE(guideNavigation(saveBusy).backEnabled);
}

TEST(SavePagePlan, LeftOutLine) {
    const auto ending =
        ". Put each on a single Desktop and exit full screen, then refresh to include it.";
    // The number counts windows while the names list each app once, in sorted order: Safari, Mail,
    // Safari gives 3 and "Mail, Safari". Two windows of Notes are plural though one app is named.
    // Names that differ only in case stay separate, and the accented one sorts last. An empty list
    // gives no line at all.
    const std::pair<std::vector<std::string>, std::optional<std::string>> cases[] = {
        {{}, std::nullopt},
        {{"Mail"}, std::string("1 other window needs attention: Mail") + ending},
        {{"Safari", "Mail", "Safari"},
         std::string("3 other windows need attention: Mail, Safari") + ending},
        {{"Notes", "Notes"}, std::string("2 other windows need attention: Notes") + ending},
        {{"editor", "Editor", "Éditeur"},
         std::string("3 other windows need attention: Editor, editor, Éditeur") + ending},
    };
    // An empty list has no first app to label a failure with, so it is called "none".
    for (const auto& [apps, line] : cases)
        EXPECT_EQ(leftOutWindowsLine(apps), line) << (apps.empty() ? "none" : apps.front());
}

TEST(SavePagePlan, RequirementLinesAndPreviewHint) {
    // The list of omitted apps is present but empty, which means a capture was made and left
    // nothing out. That differs from having no list, as the state without access below shows.
    const SavePageState ready{.hasAccessibility = true,
                              .desktopBackendAvailable = true,
                              .displayCount = 1,
                              .desktopCount = 2,
                              .hasPreview = true,
                              .canSave = true,
                              .omittedApps = std::vector<std::string>{}};
    // The capture worked but its only window was left out, so the page shows a hint in place of
    // the preview together with the line that names the app.
    auto allLeftOut = ready;
    allLeftOut.hasPreview = false;
    allLeftOut.omittedApps = {"Player"};
    const auto plan = savePagePlan(allLeftOut);
    EXPECT_FALSE(plan.showsPreview);
    EXPECT_EQ(plan.previewHint, "Open an app window on a Desktop, then refresh to see it here.");
    EXPECT_TRUE(plan.leftOutLine);

    // Without access the missing-access notice replaces the hint: there is still no preview, but
    // advice to open a window would not help.
    auto noAccess = allLeftOut;
    noAccess.hasAccessibility = false;
    noAccess.canSave = false;
    noAccess.omittedApps = std::nullopt;
    EXPECT_TRUE(savePagePlan(noAccess).showsMissingAccess);
    EXPECT_EQ(savePagePlan(noAccess).previewHint, std::nullopt);
    EXPECT_EQ(savePagePlan(noAccess).leftOutLine, std::nullopt) << "no capture, no line";

    // The display count is zero here and in the next state, and only the backend flag differs. An
    // unavailable backend is therefore reported ahead of a missing screen.
    auto noBackend = ready;
    noBackend.desktopBackendAvailable = false;
    noBackend.displayCount = 0;
    EXPECT_EQ(savePagePlan(noBackend).desktopLine,
              "Desktop access is unavailable. Refresh to check again.");
    auto noScreen = ready;
    noScreen.displayCount = 0;
    EXPECT_EQ(savePagePlan(noScreen).desktopLine,
              "Connect a screen with a Desktop, then refresh the preview.");
    EXPECT_EQ(savePagePlan(ready).desktopLine, std::nullopt);

    // The count says "windows" even for one, unlike the left-out line, which has a singular form.
    // Below, either zero windows or a false last argument is enough to disable the row.
    EXPECT_EQ(existingSetupRow("Desk", 1, true).count, "1 windows");
    EXPECT_FALSE(existingSetupRow("Empty", 0, true).enabled);
    EXPECT_FALSE(existingSetupRow("Desk", 3, false).enabled);
    EXPECT_EQ(existingSetupRow("Desk", 3, true).title, "Use Desk");
}

TEST(SavePagePlan, BrowsersWithoutReadableProfilesAreNamedWithTheirRemedy) {
    SavePageState state{.hasAccessibility = true,
                        .desktopBackendAvailable = true,
                        .displayCount = 1,
                        .desktopCount = 2,
                        .hasPreview = true,
                        .canSave = true};
    EXPECT_EQ(savePagePlan(state).profileLine, std::nullopt);
    // Nothing else in the state changes between the two checks, so the line depends on this list.
    // The app's name appears twice, once in the reason and once in the remedy.
    state.unreadableProfileApps = {"Chromium Web Browser"};
    EXPECT_EQ(savePagePlan(state).profileLine,
              "Chromium Web Browser was already open when Wynfold started, so its profiles cannot "
              "be read. Restart Chromium Web Browser so Wynfold can read its profiles.");
}

TEST(ResultPagePlan, FirstRestoreCard) {
    using S = FirstRestoreState;
    // Three rows share this text: no state yet, ready, and running.
    const auto testIntro = "Move one of your saved windows, then come back here and choose "
                           "Restore. Wynfold will apply the whole setup, bringing your windows "
                           "back to their saved layout.";
    struct Case {
        std::optional<S> state;
        std::optional<std::string> summary;
        const char* title;
        std::string detail;
        bool button;
    };
    // A running state without the busy flag still gets the test card, because the progress form
    // follows the flag and not the state. When attention is needed, the last summary leads the
    // detail if there is one, and a fixed sentence stands in if not. Only a restored layout drops
    // the button.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "Test a restore", testIntro, true},
        {S::ready, std::nullopt, "Test a restore", testIntro, true},
        {S::running, std::nullopt, "Test a restore", testIntro, true},
        {S::unchanged, std::nullopt, "Layout already matches",
         "Move one of your saved windows, then come back and choose Restore to see it return.",
         true},
        // After Stop: the stopped restore's summary leads.
        {S::needsAttention, "Stopped · 1 restored", "Retry restore",
         "Stopped · 1 restored You can retry, or finish for now.", true},
        {S::needsAttention, std::nullopt, "Retry restore",
         "The previous restore was interrupted. Your saved setup is ready to try again.", true},
        {S::restored, std::nullopt, "Layout restored",
         "Wynfold restored and verified the saved window layout.", false},
    };
    for (const auto& test : cases) {
        const auto plan = resultCardPlan(
            {.setupName = "Desk", .firstRestore = test.state, .lastSummary = test.summary});
        EXPECT_FALSE(plan.inProgress);
        EXPECT_EQ(plan.title, test.title);
        EXPECT_EQ(plan.detail, test.detail) << test.title;
        EXPECT_EQ(plan.showsRestoreButton, test.button) << test.title;
        // The restore title is filled in for every state, including the restored one, whose button
        // is not shown.
        EXPECT_EQ(plan.restoreTitle, "Restore Desk");
    }
}

TEST(ResultPagePlan, ProgressFormWhileBusy) {
    // The detail takes the first text available: the preparation, then the current window, then a
    // general sentence. The first row has both texts, and the preparation wins over "Notes".
    const std::tuple<std::optional<std::string>, std::optional<std::string>, const char*> cases[] =
        {{"Finding apps…", "Notes", "Finding apps…"},
         {std::nullopt, "Notes", "Notes"},
         {std::nullopt, std::nullopt, "Restoring windows…"}};
    for (const auto& [preparation, window, detail] : cases) {
        // The first restore is given as already restored, a state that has its own title when
        // idle. Being busy overrides it, so a repeated restore shows progress too.
        const auto plan = resultCardPlan({.setupName = "Desk",
                                          .isBusy = true,
                                          .firstRestore = FirstRestoreState::restored,
                                          .preparation = preparation,
                                          .currentWindow = window});
        EXPECT_TRUE(plan.inProgress);
        EXPECT_EQ(plan.title, "Restoring Desk…");
        EXPECT_EQ(plan.detail, detail);
        EXPECT_FALSE(plan.showsRestoreButton);
    }
    EXPECT_EQ(savedConfirmation("Desk", 1), "Desk · 1 windows saved");
}

TEST(LinuxDesktopShortcuts, TheDesktopsOwnSettingsToolComesFirst) {
    // Builds a program lookup that knows only the listed names: a listed one gives its path,
    // another an empty string. The inner function keeps its own copy of the list, since the
    // parameter is gone once the outer one returns.
    const auto installed = [](std::vector<QString> programs) {
        return [programs](const QString& program) {
            return std::ranges::find(programs, program) != programs.end() ? "/usr/bin/" + program
                                                                          : QString();
        };
    };
    // Both tools can be found, so the choice is the planner's own: systemsettings wins for KDE and
    // also when the desktop has no name.
    const auto both = installed({"obconf", "systemsettings"});
    EXPECT_EQ(workspaceSettingsTool("KDE", both)->program, "/usr/bin/systemsettings");
    EXPECT_EQ(workspaceSettingsTool("KDE", both)->arguments,
              QStringList{"kcm_kwin_virtualdesktops"});
    EXPECT_EQ(workspaceSettingsTool("", both)->program, "/usr/bin/systemsettings")
        << "any installed one otherwise";
    EXPECT_EQ(workspaceSettingsTool("ubuntu:GNOME", installed({"gnome-control-center"}))->arguments,
              QStringList{"multitasking"});
    // A known desktop is not enough: with no tool installed there is no result, not a guess at a
    // program that cannot be started.
    EXPECT_FALSE(workspaceSettingsTool("GNOME", installed({})));
}

} // namespace
} // namespace wynfold::ui
