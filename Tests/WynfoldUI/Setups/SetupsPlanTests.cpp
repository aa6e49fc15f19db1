// The Setups page's decisions as tables: the page's rows, a card's counts, badge, commands and
// notes, the editor's modes and its save path and the update preview's texts.
#include "WynfoldCore/Recovery/RecoverySentences.h"
#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldUI/Setups/SetupCardPlan.h"
#include "WynfoldUI/Setups/SetupEditorPlan.h"
#include "WynfoldUI/Setups/SetupUpdatePreviewPlan.h"
#include "WynfoldUI/Setups/SetupsPagePlan.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using Mode = SetupEditorRequest::Mode;

// A saved window of `app` (a app id, or empty with `pid`) on a screen and Desktop.
SavedAssignment window(std::string app, std::string display = "S1", std::int64_t desktop = 1,
                       std::int32_t pid = 10) {
    // The counter is shared by the whole program run, so no two saved windows have the same id.
    // The value depends on which tests ran before, and no test should rely on it.
    static std::uint32_t number = 0;
    // The app's name is the part after the last dot, so a.Editor becomes Editor; an id without a
    // dot is used whole. An empty id gives the name Tool, and such windows differ by pid alone.
    return {.id = ++number,
            .pid = pid,
            .bundleID = app,
            .appName = app.empty() ? "Tool" : app.substr(app.rfind('.') + 1),
            .displayID = std::move(display),
            .desktopIndex = desktop,
            .desktopID = 100 + static_cast<std::uint64_t>(desktop),
            .windowSize = Size{800, 600}};
}

SavedSetup setupOf(std::string name, std::vector<SavedAssignment> windows) {
    // The random id keeps setups with the same name apart. The fixed time is 14 March 2024,
    // 14:05:30 UTC, which the test of the saved time relies on.
    return SavedSetup{.id = UUID::random(),
                      .name = std::move(name),
                      .savedAt = Date::fromUnixSeconds(1710425130),
                      .assignments = std::move(windows)};
}

SetupsState stateWith(std::vector<SavedSetup> setups) {
    // The starting point for the tables: one screen, two Desktops and every saved window matched.
    // The other fields keep their defaults, and each test changes just what it is about.
    SetupsState state{.screenCount = 1, .desktopCount = 2};
    for (auto& setup : setups) {
        // The count is taken before the setup is moved into the state. Read afterwards, it would
        // come from a list that has already been emptied.
        const auto windows = static_cast<std::int64_t>(setup.assignments.size());
        state.setups.push_back({.setup = std::move(setup), .matchedCount = windows});
    }
    return state;
}

// Locale and time zone are fixed, so the expected texts do not depend on the machine that runs the
// tests.
const SavedDateFormat usDates("en_US", "UTC");

// The active setup is worked out from the same state that is passed in, so a test controls the
// badge and the update prompt through the state alone. An index past the end throws instead of
// reading beyond the list.
SetupCardPlan cardOf(const SetupsState& state, std::size_t index = 0) {
    return setupCardPlan(state.setups.at(index), state, activeSetupID(state), usDates);
}

// MARK: the page

TEST(SetupsPagePlan, ShowsAtMostOneNoticeAndWindowAccessFirst) {
    // The table covers the four combinations of the two conditions. The first row is the one that
    // fixes the priority: with both missing, the notice is about window access, and it alone
    // offers the review of that access.
    const struct {
        bool access, movement;
        std::optional<std::string> title;
        bool reviewAccess;
    } cases[] = {
        {false, false, "Allow window access", true},
        {false, true, "Allow window access", true},
        {true, false, "Desktop movement is unavailable", false},
        {true, true, std::nullopt, false},
    };
    for (const auto& example : cases) {
        auto state = stateWith({});
        state.hasAccessibility = example.access;
        state.desktopBackendAvailable = example.movement;
        const auto notice = setupsPagePlan(state).notice;
        // Asserted before the title is read, because reading an empty optional is undefined. Once
        // the two agree, a missing notice ends the row.
        ASSERT_EQ(notice.has_value(), example.title.has_value());
        if (!notice)
            continue;
        EXPECT_EQ(notice->title, *example.title);
        EXPECT_EQ(notice->reviewAccess, example.reviewAccess);
    }
}

TEST(SetupsPagePlan, HeaderCountsScreensAndDesktopsAndNewSetupFollowsCanSave) {
    auto state = stateWith({});
    state.screenCount = 1;
    state.desktopCount = 1;
    state.canSaveSetup = false;
    const auto plan = setupsPagePlan(state);
    EXPECT_EQ(plan.screens, "1 screens · 1 Desktops");
    EXPECT_FALSE(plan.newSetupEnabled);
    EXPECT_TRUE(plan.showsEmptyState);
    // One saved setup is enough to hide the empty state.
    EXPECT_FALSE(
        setupsPagePlan(stateWith({setupOf("Desk", {window("a.Editor")})})).showsEmptyState);
}

TEST(SetupsPagePlan, ARunningRestoreShowsItsProgressInsteadOfTheLastResult) {
    auto state = stateWith({});
    // This stays true for the rest of the test, so the progress row has to win over a result that
    // is still there, not merely replace a missing one.
    state.hasRestoreResult = true;
    EXPECT_EQ(setupsPagePlan(state).restoreRow, SetupsPagePlan::RestoreRow::result);

    // No preparation text is given here, and the plan still says Finding apps…, so a fresh
    // progress starts out in its preparing phase.
    state.restoreProgress = RestoreProgress{.name = "Desk", .completed = 3, .total = 7};
    const auto preparing = setupsPagePlan(state);
    EXPECT_EQ(preparing.restoreRow, SetupsPagePlan::RestoreRow::progress);
    EXPECT_EQ(preparing.progress->title, "Restoring Desk");
    EXPECT_EQ(preparing.progress->preparation, "Finding apps…");
    EXPECT_EQ(preparing.progress->caption,
              "Windows or the workspace overview may appear briefly while Wynfold prepares them. "
              "Stopping keeps completed changes to windows and Desktops.");

    // Without a preparation text the same progress is shown as a count. The caption and the bar
    // both take their numbers from it: 3 done out of 7.
    state.restoreProgress->preparation.reset();
    // The inner progress is copied out, since the plan it belongs to is a temporary that is gone
    // after this statement.
    const auto counting = *setupsPagePlan(state).progress;
    EXPECT_EQ(counting.caption, "3 of 7 windows checked. Stopping keeps completed moves.");
    EXPECT_EQ(counting.completed, 3);
    EXPECT_EQ(counting.barTotal, 7);
}

TEST(SetupsPagePlan, DeleteConfirmationAsksWithTheSetupsNameUnderAShortWindowTitle) {
    // The setup has no windows, as the texts need its name alone. The message is the same whatever
    // the setup holds.
    const auto texts = DeleteConfirmation::of(setupOf("Mail and notes", {}));
    EXPECT_EQ(texts.windowTitle, "Delete setup");
    EXPECT_EQ(texts.title, "Delete Mail and notes?");
    EXPECT_EQ(texts.message,
              "Only the saved setup will be removed. Your apps and windows stay where they are.");
}

// MARK: the card

TEST(SetupCardPlan, CountsAppsWindowsAndScreensEachWithItsOwnNoun) {
    // Every row sets the nouns for its own numbers, so one count can be singular while another is
    // plural: 1 app with 3 windows on 2 screens. Zero takes the plural. The two windows without an
    // app id also share the name Tool, so the name cannot be what separates them.
    const struct {
        std::vector<SavedAssignment> windows;
        const char* expected;
    } cases[] = {
        {{window("a.Editor")}, "1 app · 1 window · 1 screen"},
        {{window("a.Editor"), window("a.Mail")}, "2 apps · 2 windows · 1 screen"},
        // Apps without an app id are told apart by their process.
        {{window("", "S1", 1, 10), window("", "S1", 1, 11)}, "2 apps · 2 windows · 1 screen"},
        // One app on two Desktops and two screens is still one app.
        {{window("a.Editor", "S1", 1), window("a.Editor", "S1", 2), window("a.Editor", "S2", 1)},
         "1 app · 3 windows · 2 screens"},
        {{}, "0 apps · 0 windows · 0 screens"},
    };
    for (const auto& example : cases)
        EXPECT_EQ(cardOf(stateWith({setupOf("Desk", example.windows)})).counts, example.expected);
}

TEST(SetupCardPlan, TheActiveBadgeFollowsTheStoredIdOrAnOnlySetup) {
    // With no stored id, a single setup counts as the active one. That fallback ends as soon as
    // there are two setups or any id is stored.
    auto one = stateWith({setupOf("Desk", {window("a.Editor")})});
    EXPECT_TRUE(cardOf(one).isCurrent) << "no stored id and a single setup";

    auto two = stateWith({setupOf("Desk", {}), setupOf("Focus", {})});
    EXPECT_FALSE(cardOf(two, 0).isCurrent);
    EXPECT_FALSE(cardOf(two, 1).isCurrent);
    two.currentSetupID = two.setups[1].setup.id;
    EXPECT_FALSE(cardOf(two, 0).isCurrent);
    EXPECT_TRUE(cardOf(two, 1).isCurrent);

    // The id belongs to no setup in the state. The badge must then stay off even though there is
    // just one setup, because the fallback applies only when no id is stored.
    one.currentSetupID = UUID::random();
    EXPECT_FALSE(cardOf(one).isCurrent) << "a stored id of a deleted setup names none";
}

TEST(SetupCardPlan, RestoreIsBlockedByTheFirstMissingPiece) {
    // Each row up to the fifth supplies the piece that blocked the row before: not busy, then
    // access, then Desktop movement, then a screen. The last row has everything but is busy, which
    // shows that busy is tested first. In the busy rows the last column is not compared.
    const struct {
        bool busy, access, movement;
        std::int64_t screens;
        RestoreBlock expected;
        bool restoreOptions;
    } cases[] = {
        {true, false, false, 0, RestoreBlock::busy, false},
        {false, false, false, 0, RestoreBlock::noWindowAccess, false},
        {false, true, false, 0, RestoreBlock::noDesktopMovement, false},
        {false, true, true, 0, RestoreBlock::noScreen, false},
        {false, true, true, 1, RestoreBlock::none, true},
        {true, true, true, 1, RestoreBlock::busy, true},
    };
    for (const auto& example : cases) {
        auto state = stateWith({setupOf("Desk", {window("a.Editor")})});
        state.isBusy = example.busy;
        state.hasAccessibility = example.access;
        state.desktopBackendAvailable = example.movement;
        state.screenCount = example.screens;
        const auto plan = cardOf(state);
        // A state with several things missing reports one block, the first in the order busy,
        // window access, Desktop movement, screen.
        EXPECT_EQ(plan.restoreBlock, example.expected);
        // While busy the whole menu is off; its first entry only needs the rest.
        EXPECT_EQ(plan.menuEnabled, !example.busy);
        if (!example.busy) {
            EXPECT_EQ(plan.restoreOptionsEnabled, example.restoreOptions);
        }
    }
}

TEST(SetupCardPlan, RestoreItsToolTipOptionsAndDetailsNameTheSetup) {
    // The name contains markup characters on purpose. The plan passes them on as they are, so the
    // widgets that show these texts have to treat them as plain text.
    const auto plan = cardOf(stateWith({setupOf("Desk <b>", {window("a.Editor")})}));
    EXPECT_EQ(plan.restoreAccessibleName, "Restore Desk <b>");
    EXPECT_EQ(plan.restoreToolTip, "Restore Desk <b> on your connected screens. Extra empty "
                                   "Desktops are removed; Desktops with windows stay.");
    EXPECT_EQ(plan.optionsName, "Options for Desk <b>");
    EXPECT_EQ(plan.detailsName, "Apps & destinations for Desk <b>");
}

TEST(SetupCardPlan, UpdateNeedsACanSaveAndThePromptAChangedActiveSetup) {
    // The state holds a single setup and no stored id, so it is the active one. The prompt depends
    // on that.
    auto state = stateWith({setupOf("Desk", {window("a.Editor")})});
    state.hasAccessibility = false;
    state.canSaveSetup = false;
    state.canUpdateSetupFromMenu = false;
    EXPECT_FALSE(cardOf(state).updateEnabled);
    EXPECT_FALSE(cardOf(state).showsUpdatePrompt);
    // Showing the prompt and enabling its button are separate decisions. The changes make it
    // appear, while the button stays off because the state does not allow an update at the moment.
    state.currentSetupHasChanges = true;
    EXPECT_TRUE(cardOf(state).showsUpdatePrompt);
    EXPECT_FALSE(cardOf(state).updatePromptEnabled);

    // With two setups and no stored id none is active, so the change flag has no card to appear
    // on.
    auto two = stateWith({setupOf("Desk", {}), setupOf("Focus", {})});
    two.currentSetupHasChanges = true;
    EXPECT_FALSE(cardOf(two).showsUpdatePrompt) << "no active setup";
}

TEST(SetupCardPlan, AppOpeningChoicesCheckTheStoredPolicyAndNameTheGlobalSetting) {
    // The setup has no policy of its own, and this is shown as the first choice being checked.
    auto state = stateWith({setupOf("Desk", {window("a.Editor")})});
    state.openClosedApps = false;
    auto plan = cardOf(state);
    ASSERT_EQ(plan.appOpening.size(), 3u);
    EXPECT_EQ(plan.appOpening[0],
              (AppOpeningChoice{AppOpeningPolicy::useGlobal, "Use global setting (Off)", true}));
    EXPECT_EQ(plan.appOpening[1],
              (AppOpeningChoice{AppOpeningPolicy::always, "Always open closed apps", false}));
    EXPECT_EQ(plan.appOpening[2],
              (AppOpeningChoice{AppOpeningPolicy::never, "Restore only open apps", false}));

    // The first title follows the global setting even when the setup does not use it: it changes
    // to On here while the check mark sits on the third choice.
    state.openClosedApps = true;
    state.setups[0].setup.appOpeningPolicy = AppOpeningPolicy::never;
    plan = cardOf(state);
    EXPECT_EQ(plan.appOpening[0].title, "Use global setting (On)");
    EXPECT_FALSE(plan.appOpening[0].checked);
    EXPECT_TRUE(plan.appOpening[2].checked);
}

TEST(SetupCardPlan, TheMatchRowAndTheAppOpeningNoteFollowTheMatchesAndThePolicy) {
    const std::string opens = "Restore opens closed apps and automatically matches windows "
                              "sharing one destination. Apps control which documents and windows "
                              "reopen.";
    const std::string stays = "Closed apps stay closed. Restore arranges available windows from "
                              "apps that are already running.";
    // The note depends on two things. It appears just when a window is unmatched, and its text
    // comes from the setup's policy first and the global setting second. So never with the global
    // setting on still says that closed apps stay closed, and always with it off says they are
    // opened. An absent policy acts like useGlobal.
    const struct {
        std::int64_t windows, matched;
        std::optional<AppOpeningPolicy> policy;
        bool global;
        const char* matches;
        std::optional<std::string> note;
    } cases[] = {
        {5, 5, std::nullopt, true, "All windows matched", std::nullopt},
        {5, 3, std::nullopt, true, "3 of 5 windows matched", opens},
        {5, 3, std::nullopt, false, "3 of 5 windows matched", stays},
        {5, 3, AppOpeningPolicy::never, true, "3 of 5 windows matched", stays},
        {5, 3, AppOpeningPolicy::always, false, "3 of 5 windows matched", opens},
        {1, 0, AppOpeningPolicy::useGlobal, true, "0 of 1 windows matched", opens},
    };
    for (const auto& example : cases) {
        // The windows all belong to one app, since just their number matters here. The matched
        // count is then set by hand, replacing the full match that stateWith fills in.
        std::vector<SavedAssignment> windows;
        for (std::int64_t index = 0; index < example.windows; ++index)
            windows.push_back(window("a.Editor"));
        auto state = stateWith({setupOf("Desk", windows)});
        state.openClosedApps = example.global;
        state.setups[0].matchedCount = example.matched;
        state.setups[0].setup.appOpeningPolicy = example.policy;
        const auto plan = cardOf(state);
        EXPECT_EQ(plan.matches, example.matches);
        EXPECT_EQ(plan.allMatched, example.windows == example.matched);
        EXPECT_EQ(plan.appOpeningNote, example.note) << example.matches;
    }
}

TEST(SetupCardPlan, DesktopAndSizeNotesAppearOnlyWhenTheyApply) {
    // Zero gives no note at all instead of a sentence with a 0, and one takes the singular.
    const struct {
        std::int64_t toCreate;
        std::optional<std::string> note;
    } cases[] = {{0, std::nullopt},
                 {1, "1 Desktop will be created during Restore"},
                 {3, "3 Desktops will be created during Restore"}};
    for (const auto& example : cases) {
        auto state = stateWith({setupOf("Desk", {window("a.Editor")})});
        state.setups[0].desktopsToCreate = example.toCreate;
        EXPECT_EQ(cardOf(state).desktopNote, example.note);
    }

    auto sized = stateWith({setupOf("Desk", {window("a.Editor"), window("a.Mail")})});
    EXPECT_FALSE(cardOf(sized).showsSizeNote);
    // One window without a saved size is enough for the note, even though the other has one.
    sized.setups[0].setup.assignments[1].windowSize.reset();
    EXPECT_TRUE(cardOf(sized).showsSizeNote);
}

TEST(SetupCardPlan, TheDetailsNameBrowserWindowsSavedWithoutTheirProfiles) {
    const auto browserWindow = [](std::string appName, std::optional<std::string> profile) {
        // All these windows carry the same browser id, and the name is overwritten afterwards. The
        // note has to count by app name, since two names can share that id.
        auto saved = window(std::string(BrowserProfile::browserBundleID));
        saved.appName = std::move(appName);
        // Without a profile the window identity stays unset as a whole, instead of holding a
        // profile with an empty directory.
        if (profile)
            saved.windowIdentity =
                SavedWindowIdentity{.browserProfile = BrowserProfile{.directory = *profile}};
        return saved;
    };
    // The last row has three browser windows without a profile under two names. They give two
    // sentences, with 2 for Chromium and 1 for Google Chrome, each with its own singular or
    // plural; the editor window between them is ignored.
    const struct {
        std::string name;
        std::vector<SavedAssignment> windows;
        std::optional<std::string> note;
    } cases[] = {
        {"no browser", {window("a.Editor")}, std::nullopt},
        {"every profile told",
         {browserWindow("Chromium", "Default"), browserWindow("Chromium", "Profile 1")},
         std::nullopt},
        {"one without",
         {browserWindow("Chromium", "Default"), browserWindow("Chromium", std::nullopt)},
         "1 Chromium window is saved without its profile."},
        {"two browsers without",
         {browserWindow("Chromium", std::nullopt), window("a.Editor"),
          browserWindow("Google Chrome", std::nullopt), browserWindow("Chromium", std::nullopt)},
         "2 Chromium windows are saved without their profiles. 1 Google Chrome window is saved "
         "without its profile."},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(cardOf(stateWith({setupOf("Desk", example.windows)})).profileNote, example.note);
    }
}

TEST(SetupCardPlan, TheSavedTimeIsShortOnTheCardAndNumericInItsToolTip) {
    const auto plan = cardOf(stateWith({setupOf("Desk", {window("a.Editor")})}));
    // The character before PM is U+202F, a narrow no-break space. It is written as an escape
    // because it looks like a plain space, and a plain space there would fail the comparison. The
    // seconds of the saved time are dropped.
    EXPECT_EQ(plan.savedAt, "Mar 14, 2:05\u202FPM");
    EXPECT_EQ(plan.savedAtToolTip, "Last saved 3/14/24, 2:05\u202FPM");
}

// MARK: the editor

TEST(SetupEditorPlan, EachModeShowsItsOwnRows) {
    const auto desk = setupOf("Desk", {window("a.Editor")});
    // The name is empty, so the create mode's button is off here. The counts differ from the
    // defaults of the other tests to show that they come from this input.
    const SetupEditorInput input{.name = "", .screenCount = 2, .desktopCount = 5};

    const auto create = setupEditorPlan({.mode = Mode::create}, input);
    EXPECT_EQ(create.title, "Save a setup");
    EXPECT_EQ(create.description,
              "Remember each open window’s screen, Desktop, position, and size.");
    EXPECT_TRUE(create.showsName);
    EXPECT_EQ(create.screens, "2 screens · 5 Desktops connected");
    EXPECT_EQ(create.primaryTitle, "Save setup");
    EXPECT_FALSE(create.primaryEnabled);

    // The same input has screen counts, yet a rename shows neither them nor a description. The
    // mode decides which rows exist, not the data at hand.
    const auto rename = setupEditorPlan({.mode = Mode::rename, .setup = desk}, input);
    EXPECT_EQ(rename.title, "Rename setup");
    EXPECT_FALSE(rename.description);
    EXPECT_TRUE(rename.showsName);
    EXPECT_FALSE(rename.screens);
    EXPECT_EQ(rename.primaryTitle, "Save name");

    const auto update = setupEditorPlan({.mode = Mode::update, .setup = desk}, input);
    EXPECT_EQ(update.title, "Update “Desk”?");
    EXPECT_EQ(update.description,
              "Save the current window layout to this setup. Review what will change below.");
    EXPECT_FALSE(update.showsName);
    EXPECT_FALSE(update.screens);
    EXPECT_EQ(update.primaryTitle, "Update setup");

    // The window's title says what the sheet does, as the delete alert's does, not the question.
    EXPECT_EQ(setupEditorWindowTitle({.mode = Mode::create}), "Save a setup");
    EXPECT_EQ(setupEditorWindowTitle({.mode = Mode::rename, .setup = desk}), "Rename setup");
    EXPECT_EQ(setupEditorWindowTitle({.mode = Mode::update, .setup = desk}), "Update setup");
}

TEST(SetupEditorPlan, BrowsersWithoutReadableProfilesAreNamedWhereWindowsAreSaved) {
    const auto desk = setupOf("Desk", {window("a.Editor")});
    const SetupEditorInput input{.name = "Desk", .unreadableProfileApps = {"Chromium Web Browser"}};
    // The expected sentence comes from the shared function, so this test fixes where the notice
    // appears and not how it is worded.
    const auto notice = recoverySentences::unreadableBrowserProfiles("Chromium Web Browser");
    EXPECT_EQ(setupEditorPlan({.mode = Mode::create}, input).profileNotice, notice);
    EXPECT_EQ(setupEditorPlan({.mode = Mode::update, .setup = desk}, input).profileNotice, notice);
    EXPECT_EQ(setupEditorPlan({.mode = Mode::rename, .setup = desk}, input).profileNotice,
              std::nullopt)
        << "a new name saves no window";
    EXPECT_EQ(setupEditorPlan({.mode = Mode::create}, {.name = "Desk"}).profileNotice,
              std::nullopt);
}

TEST(SetupEditorPlan, ThePrimaryButtonNeedsANameIdlenessAndForAnUpdateACleanCapture) {
    const auto desk = setupOf("Desk", {});
    // The flags capture and preview, the error and the reading column matter for an update alone.
    // Reading is shown while there is neither a capture nor an error, so a failed capture ends it.
    // A preview with an error stays visible next to the error, but the button is off. Busy
    // switches the button off in each mode tried.
    const struct {
        Mode mode;
        const char* name;
        bool busy, capture, preview;
        std::optional<std::string> updateError;
        bool enabled, reading;
    } cases[] = {
        {Mode::create, "", false, false, false, std::nullopt, false, false},
        {Mode::create, "   ", false, false, false, std::nullopt, false, false},
        {Mode::create, "D", false, false, false, std::nullopt, true, false},
        {Mode::create, "D", true, false, false, std::nullopt, false, false},
        {Mode::rename, "Desk", false, false, false, std::nullopt, true, false},
        // Update: nothing prepared yet, capture failed, preview with an error, preview alone.
        {Mode::update, "Desk", false, false, false, std::nullopt, false, true},
        {Mode::update, "Desk", false, false, false, "Could not read.", false, false},
        {Mode::update, "Desk", false, true, true, "Open an app window.", false, false},
        {Mode::update, "Desk", false, true, true, std::nullopt, true, false},
        {Mode::update, "Desk", true, true, true, std::nullopt, false, false},
    };
    for (const auto& example : cases) {
        const auto plan = setupEditorPlan({.mode = example.mode, .setup = desk},
                                          {.name = example.name,
                                           .isBusy = example.busy,
                                           .hasUpdateCapture = example.capture,
                                           .hasUpdatePreview = example.preview,
                                           .updateError = example.updateError});
        EXPECT_EQ(plan.primaryEnabled, example.enabled) << example.name;
        EXPECT_EQ(plan.showsReading, example.reading);
        // The preview follows its own flag, whether or not there is an error, so the user can
        // still see what was captured.
        EXPECT_EQ(plan.showsPreview, example.preview);
        EXPECT_EQ(plan.updateError, example.updateError);
    }
}

TEST(SetupEditorPlan, SavePicksTheOperationByModeAndRefusesARenameWithoutItsSetup) {
    const auto desk = setupOf("Desk", {});
    // A name of spaces or line breaks counts as empty and gives none, as does a busy model. A
    // rename without its setup gets a value of its own instead of none, so the sheet can say why
    // nothing was saved; it must not turn into a create.
    const struct {
        SetupEditorRequest request;
        const char* name;
        bool busy;
        SaveOperation expected;
    } cases[] = {
        {{.mode = Mode::create}, "  Desk  ", false, SaveOperation::create},
        {{.mode = Mode::create}, " \n", false, SaveOperation::none},
        {{.mode = Mode::create}, "Desk", true, SaveOperation::none},
        {{.mode = Mode::rename, .setup = desk}, "Focus", false, SaveOperation::rename},
        {{.mode = Mode::rename}, "Focus", false, SaveOperation::setupUnavailable},
        {{.mode = Mode::update, .setup = desk}, "Desk", false, SaveOperation::update},
        {{.mode = Mode::update, .setup = desk}, "Desk", true, SaveOperation::none},
    };
    for (const auto& example : cases)
        EXPECT_EQ(saveOperation(example.request, example.name, example.busy), example.expected)
            << example.name;
    // A rename starts from the present name and a create from an empty field.
    EXPECT_EQ(initialName({.mode = Mode::rename, .setup = desk}), "Desk");
    EXPECT_EQ(initialName({.mode = Mode::create}), "");
}

TEST(SetupEditorPlan, AFailureWithoutASentenceGetsTheGeneralOne) {
    // A sentence that is already there is passed on unchanged, because it says more than the
    // general one.
    EXPECT_EQ(saveFailure("A setup with that name already exists. Choose another name."),
              "A setup with that name already exists. Choose another name.");
    EXPECT_EQ(saveFailure(std::nullopt), "Could not save your changes. Try again.");
    // An empty text is treated like a missing one; otherwise the sheet would report a failure with
    // a blank line.
    EXPECT_EQ(saveFailure(""), "Could not save your changes. Try again.");
}

// MARK: the update preview

TEST(SetupUpdatePreviewPlan, TheBoxGrowsForThreeAppsThenScrolls) {
    // Each further app adds 58 to the first 72: 130 for two and 188 for three. A fourth would make
    // 246, so the height stops at 240 and stays there for five. The page's test of an update with
    // one changed app expects the same 72.
    const std::pair<std::size_t, int> cases[] = {{1, 72}, {2, 130}, {3, 188}, {4, 240}, {5, 240}};
    for (const auto& [apps, height] : cases)
        EXPECT_EQ(changedAppsBoxHeight(apps), height) << apps;
}

TEST(SetupUpdatePreviewPlan, WindowCountAndOmittedApps) {
    // Both counts end with the same sentence about undoing; just the noun changes, and zero takes
    // the plural.
    EXPECT_EQ(updatedWindowCountLine(1),
              "1 window in the updated setup. You can undo this update.");
    EXPECT_EQ(updatedWindowCountLine(0),
              "0 windows in the updated setup. You can undo this update.");
    // An empty list gives no line at all, so the view can leave the row out. Several names are
    // joined with commas in the order given.
    EXPECT_EQ(omittedAppsLine({}), std::nullopt);
    EXPECT_EQ(omittedAppsLine({"Mail"}),
              "Could not capture: Mail. These windows will not be included.");
    EXPECT_EQ(omittedAppsLine({"Mail", "Notes"}),
              "Could not capture: Mail, Notes. These windows will not be included.");
}

} // namespace
} // namespace wynfold::ui
