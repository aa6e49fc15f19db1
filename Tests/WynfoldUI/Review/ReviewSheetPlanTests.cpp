// The review sheet's decisions as tables: ready windows, duplicates, the texts and button states,
// the sections shown, the screen and profile pickers, and the final answer.
#include "Review/ReviewRequestBuilder.h"
#include "WynfoldUI/Review/ReviewSheetPlan.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using testing::chromeID;
using testing::editorID;
using testing::live;
using testing::personal;
using testing::request;
using testing::saved;
using testing::work;

// Three editor windows: 1 and 2 on saved screen A, 3 on saved screen B.
RestoreReviewRequest threeWindows() {
    // The ids 1 to 3 are the keys for windows, profiles and skips in the choices below. No live
    // windows are passed, so the window ids 10 to 12 that the tests choose are not in the request,
    // and they still count as choices.
    return request({saved(1, editorID, "Editor"), saved(2, editorID, "Editor"),
                    saved(3, editorID, "Editor", "B")});
}

TEST(ReviewSheetPlan, ReadyWindowsDuplicatesAndTheTextsFollowTheChoices) {
    const auto base = threeWindows();
    const struct {
        const char* name;
        RestoreChoices choices;
        std::int64_t completed;
        // A saved window is ready when it has a chosen window, is not in skipped and its screen is
        // not mapped to the empty string. A window chosen twice counts for both saved windows, so
        // {1→10, 2→10} gives 2 ready along with the duplicate warning.
        int ready;
        bool duplicates;
        // With nothing completed, the text compares the ready count with the number of saved
        // windows. Once completedCount is above zero it gives that count and the size of the
        // request instead: 2 completed with three assignments reads "3 remaining", because
        // completed windows are not subtracted from the assignments.
        const char* subtitle;
        const char* primary;
        // The number is the saved windows minus the ready ones, for example 3 - 1 = 2. There is no
        // note when that difference is zero, nor when a profile is chosen, even though two windows
        // still lack a choice in that row.
        std::optional<std::string> note;
    } cases[] = {
        {"nothing chosen",
         {},
         0,
         0,
         false,
         "0 of 3 windows ready to restore.",
         "Finish restore",
         "3 windows will be left out."},
        {"one window",
         {.windows = {{1, 10}}},
         0,
         1,
         false,
         "1 of 3 windows ready to restore.",
         "Restore 1 window",
         "2 windows will be left out."},
        {"all three",
         {.windows = {{1, 10}, {2, 11}, {3, 12}}},
         0,
         3,
         false,
         "3 of 3 windows ready to restore.",
         "Restore 3 windows",
         std::nullopt},
        {"the same window twice",
         {.windows = {{1, 10}, {2, 10}}},
         0,
         2,
         true,
         "2 of 3 windows ready to restore.",
         "Restore 2 windows",
         "1 windows will be left out."},
        {"the twice-chosen one left out",
         {.windows = {{1, 10}, {2, 10}}, .skipped = {2}},
         0,
         1,
         false,
         "1 of 3 windows ready to restore.",
         "Restore 1 window",
         "2 windows will be left out."},
        {"the twice-chosen one on a skipped screen",
         {.screens = {{"B", ""}}, .windows = {{1, 10}, {3, 10}}},
         0,
         1,
         false,
         "1 of 3 windows ready to restore.",
         "Restore 1 window",
         "2 windows will be left out."},
        {"a chosen profile",
         {.windows = {{1, 10}}, .profiles = {{2, work}}},
         0,
         1,
         false,
         "1 of 3 windows ready to restore.",
         "Restore with profiles",
         std::nullopt},
        {"some restored already",
         {.windows = {{1, 10}}},
         2,
         1,
         false,
         "2 windows in place. 3 remaining.",
         "Restore 1 window",
         "2 windows will be left out."},
        {"one restored already",
         {.windows = {{1, 10}, {2, 11}}},
         1,
         2,
         false,
         "1 windows in place. 3 remaining.",
         "Restore 2 windows",
         "1 windows will be left out."},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // Each row gets its own copy, so a completed count never carries over into the next row.
        auto asked = base;
        asked.completedCount = example.completed;
        const auto plan = reviewSheetPlan(asked, example.choices, false);
        EXPECT_EQ(readyCount(asked, example.choices), example.ready);
        EXPECT_EQ(plan.showsDuplicateWarning, example.duplicates);
        EXPECT_EQ(plan.subtitle, example.subtitle);
        EXPECT_EQ(plan.primaryTitle, example.primary);
        EXPECT_EQ(plan.leftOutNote, example.note);
        // A single completed window is enough to turn "Cancel" into "Stop"; the rows cover 0, 1
        // and 2.
        EXPECT_EQ(plan.cancelTitle, example.completed < 1 ? "Cancel" : "Stop");
    }
}

TEST(ReviewSheetPlan, ThePrimaryButtonWaitsForEveryScreenNoDuplicateAndNoCheck) {
    const auto asked = threeWindows();
    // Mapping "B" to the empty string is an answer, namely to skip that screen, so both saved
    // screens are settled here. Leaving the key out would mean that the question is still open.
    const RestoreChoices screensChosen{.screens = {{"A", "X"}, {"B", ""}}};
    const struct {
        const char* name;
        RestoreChoices choices;
        bool refreshRequested;
        bool enabled;
    } cases[] = {
        {"a saved screen without a target", {.screens = {{"A", "X"}}}, false, false},
        {"every screen has a target or is skipped", screensChosen, false, true},
        {"a window chosen twice",
         {.screens = screensChosen.screens, .windows = {{1, 10}, {2, 10}}},
         false,
         false},
        {"while the windows are checked", screensChosen, true, false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const auto plan = reviewSheetPlan(asked, example.choices, example.refreshRequested);
        EXPECT_EQ(plan.primaryEnabled, example.enabled);
        EXPECT_EQ(plan.checking, example.refreshRequested);
        // A running check changes three things together: the primary button is blocked, the check
        // button is disabled and its title shows the progress.
        EXPECT_EQ(plan.checkAgainEnabled, !example.refreshRequested);
        EXPECT_EQ(plan.checkAgainTitle,
                  example.refreshRequested ? "Checking windows…" : "Check again");
    }
    // This request still names the screens "A" and "B" in its setup but has no assignments. Only
    // screens that a saved window uses need an answer, so none is pending.
    EXPECT_TRUE(reviewSheetPlan(request({}), {}, false).primaryEnabled)
        << "a setup without saved screens does not block it";
    EXPECT_EQ(reviewSheetPlan(request({}), {}, false).subtitle, "0 of 0 windows ready to restore.");
    EXPECT_EQ(reviewSheetPlan(request({saved(1, editorID, "Editor")}), {}, false).subtitle,
              "0 of 1 windows ready to restore.")
        << "the word stays “windows” for a total of 1";
}

TEST(ReviewSheetPlan, ThePrimaryButtonFinishesUnlessProfilesWereChosen) {
    const auto asked = threeWindows();
    // One chosen profile is enough to switch the action, although saved window 1 belongs to an
    // editor and no windows are chosen.
    EXPECT_EQ(reviewSheetPlan(asked, {.profiles = {{1, work}}}, false).primary,
              ReviewSheetPlan::Primary::checkWithProfiles);
    EXPECT_EQ(reviewSheetPlan(asked, {}, false).primary, ReviewSheetPlan::Primary::finish);

    // Finishing leaves out every saved window without a window, whether or not its screen is
    // skipped; a window on a skipped screen keeps its choice.
    const RestoreChoices choices{
        .screens = {{"A", "X"}, {"B", ""}}, .windows = {{3, 12}}, .skipped = {2}};
    // Window 1 has no choice and is added to skipped, window 2 was there already, and window 3
    // stays out because it has window 12, even though its screen "B" is skipped. The result is {1,
    // 2}.
    const auto finished = finishedChoices(asked, choices);
    EXPECT_EQ(finished.skipped, (std::set<std::uint32_t>{1, 2}));
    EXPECT_EQ(finished.windows, choices.windows);
    EXPECT_EQ(finished.screens, choices.screens);
}

TEST(ReviewSheetPlan, ScreensAreOfferedByNameWithTheirPositionWhenNamesRepeat) {
    const auto asked = threeWindows();
    // "X" and "Y" share the name "Studio", so each gets a number counted from 1. "Built-in" occurs
    // once and stays bare.
    EXPECT_EQ(screenLabel(asked, asked.screens[0]), "Studio · Screen 1");
    EXPECT_EQ(screenLabel(asked, asked.screens[1]), "Studio · Screen 2");
    EXPECT_EQ(screenLabel(asked, asked.screens[2]), "Built-in");
    EXPECT_EQ(screenLabel(asked, SavedScreen{"W", "Studio"}), "Studio · Screen 1")
        << "a screen not in the list counts as the first";

    // Only "A" has a target, so the rows below show both a chosen id, "Y", and the
    // "__unselected__" value that stands for a missing key.
    const auto plan = reviewSheetPlan(asked, {.screens = {{"A", "Y"}}}, false);
    ASSERT_TRUE(plan.showsScreens);
    // "Choose a screen…" is a choice of its own: the one that takes a screen back.
    EXPECT_EQ(plan.screenOptions, (std::vector<PickerOption>{
                                      {"__unselected__", "Choose a screen…"},
                                      {"", "Skip this screen this time"},
                                      {"X", "Studio · Screen 1"},
                                      {"Y", "Studio · Screen 2"},
                                      {"Z", "Built-in"},
                                  }));
    EXPECT_EQ(plan.screens, (std::vector<ReviewScreenRow>{
                                {"A", "Left", "Restore Left on", "Y", false},
                                {"B", "Right", "Restore Right on", "__unselected__", false},
                            }));

    // Saved screens are listed in the setup's order, however they were laid out: "B" stood left
    // of "A".
    auto swapped = asked;
    for (auto& saved : swapped.setup.assignments) {
        // The saved frames put "A" at x = 1920 and "B" at x = 0, so sorting by position would list
        // "B" first.
        const auto usable =
            saved.displayID == "A" ? Rect::make(1920, 0, 1920, 1080) : Rect::make(0, 0, 1920, 1080);
        saved.windowPlacement = SavedWindowPlacement{.frame = usable, .usableFrame = usable};
    }
    std::vector<std::string> listed;
    for (const auto& row : reviewSheetPlan(swapped, {}, false).screens)
        listed.push_back(row.id);
    EXPECT_EQ(listed, (std::vector<std::string>{"A", "B"}));
}

// A saved screen has three states in the map: a target id, an empty string for a skip, or no key
// while undecided. The picker needs "__unselected__" for the last one because the empty string is
// already taken by the skip.
TEST(ReviewSheetPlan, TheScreenPickerStoresATargetASkipOrNothing) {
    RestoreChoices choices;
    selectScreen(choices, "A", "X");
    selectScreen(choices, "B", "");
    EXPECT_EQ(choices.screens, (std::map<std::string, std::string>{{"A", "X"}, {"B", ""}}));
    EXPECT_EQ(screenSelection(choices, "B"), "");
    // Choosing the placeholder erases the key instead of storing the placeholder as a target, and
    // reading the selection back turns the missing key into the placeholder again.
    selectScreen(choices, "A", "__unselected__");
    EXPECT_FALSE(choices.screens.contains("A"));
    EXPECT_EQ(screenSelection(choices, "A"), "__unselected__");
}

TEST(ReviewSheetPlan, SectionsShowOnlyWhenTheyHaveSomethingToAsk) {
    auto oneScreen = request({saved(1, editorID, "Editor")});
    oneScreen.initial.screens = {{"A", "X"}};
    const struct {
        const char* name;
        RestoreReviewRequest asked;
        bool screens;
    } cases[] = {
        {"one saved screen with a target", oneScreen, false},
        {"one saved screen without a target", request({saved(1, editorID, "Editor")}), true},
        {"every window reviewed",
         [&] {
             // The change is made on a copy, since oneScreen itself is used again for the intro
             // text below.
             auto asked = oneScreen;
             asked.reviewAllWindows = true;
             return asked;
         }(),
         true},
        {"two saved screens", threeWindows(), true},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // The request's initial choices are also passed as the current ones, so each row describes
        // the sheet before the user has picked anything.
        const auto plan = reviewSheetPlan(example.asked, example.asked.initial, false);
        EXPECT_EQ(plan.showsScreens, example.screens);
        // The row list is empty exactly when the section is hidden.
        EXPECT_EQ(plan.screens.empty(), !example.screens);
    }
    EXPECT_EQ(reviewSheetPlan(oneScreen, {}, false).windowsIntro,
              "Choose the window for each saved destination. Leaving a window out means it "
              "will not be restored.");
    // The index refers to the "every window reviewed" row, so reordering the table would break
    // this check. The intro text depends on reviewAllWindows, as the request is otherwise the same
    // as oneScreen.
    EXPECT_EQ(reviewSheetPlan(cases[2].asked, {}, false).windowsIntro,
              "Review the windows selected for this restore, or skip any for now. Each window "
              "can be used once.");
}

TEST(ReviewSheetPlan, BrowserWindowsWithoutAProfileAskForOneWhileProfilesCanBeChosen) {
    auto asked = request({saved(1, chromeID, "Chromium"), saved(2, chromeID, "Chromium", "A", work),
                          saved(3, editorID, "Editor")});
    // Without a title the profile row falls back to a text made from the app name, "Saved Chromium
    // window".
    asked.setup.assignments[0].windowTitle.reset();
    // Only window 1 counts: window 2 has a saved profile and window 3 is not a browser window.
    EXPECT_EQ(unidentifiedProfiles(asked).size(), 1u);

    auto plan = reviewSheetPlan(asked, {}, false);
    EXPECT_TRUE(plan.profiles.empty()) << "no profiles to choose from";
    EXPECT_EQ(plan.windows.size(), 3u) << "the browser window gets a window row instead";

    asked.availableProfiles = {personal, work};
    // The choice holds the whole profile, while the row's selection holds just its id, "Profile
    // 2".
    plan = reviewSheetPlan(asked, {.profiles = {{1, work}}}, false);
    EXPECT_EQ(plan.profiles,
              (std::vector<ReviewProfileRow>{{1, "Saved Chromium window", "Profile 2"}}));
    // The browser is named as it names itself, never by another browser of its family.
    EXPECT_EQ(plan.profilesHeading, "Chromium profiles");
    EXPECT_EQ(plan.profilePickerName, "Chromium profile");
    // "Choose a profile…" is a choice of its own: the one that takes a profile back.
    EXPECT_EQ(plan.profileOptions,
              (std::vector<PickerOption>{
                  {"", "Choose a profile…"}, {"Default", "Personal"}, {"Profile 2", "Work"}}));
    EXPECT_EQ(plan.windows.size(), 2u) << "the row asking for a profile leaves the windows";
    EXPECT_FALSE(plan.leftOutNote) << "a chosen profile hides the note";

    RestoreChoices choices;
    // The picker passes only an id; the request is needed to find the matching profile among
    // availableProfiles, and that full profile is what gets stored.
    selectProfile(choices, asked, 1, "Default");
    EXPECT_EQ(choices.profiles.at(1), personal);
    EXPECT_EQ(profileSelection(choices, 1), "Default");
    // For profiles the empty string means no choice and removes the entry, unlike for screens,
    // where it is stored as a skip.
    selectProfile(choices, asked, 1, ""); // "Choose a profile…"
    EXPECT_TRUE(choices.profiles.empty());
    EXPECT_EQ(profileSelection(choices, 1), "");
}

TEST(ReviewSheetPlan, UnavailableWindowsAreGroupedByAppWithTheirReason) {
    auto asked =
        request({saved(1, "org.example.Zed", "Zed"), saved(2, chromeID, "Google Chrome", "A", work),
                 saved(3, chromeID, "Google Chrome", "A", personal),
                 saved(4, chromeID, "Google Chrome", "B", work), saved(5, editorID, "Editor"),
                 saved(6, "org.example.Mail", "Mail"), saved(7, "org.example.Mail", "Mail")});
    asked.unavailable = {1, 2, 3, 4, 5, 6, 7};
    // Launch errors are keyed by bundle id, not by app name or saved window, so one error covers
    // all of an app's windows.
    asked.launchErrors = {{editorID, "Editor could not be opened."}};

    // The groups come out in app name order although "Zed" was saved first. Chrome's three windows
    // on two screens form one group, and its detail lists each profile once, in name order: work,
    // personal, work becomes "Personal, Work". Without an error or profiles there is no detail.
    EXPECT_EQ(unavailableApps(asked), (std::vector<UnavailableApp>{
                                          {"Editor", 1, "Editor could not be opened."},
                                          {"Google Chrome", 3, "Personal, Work"},
                                          {"Mail", 2, std::nullopt},
                                          {"Zed", 1, std::nullopt},
                                      }));
    asked.launchErrors[chromeID] = "Chrome could not be opened.";
    // Index 1 is still Chrome, since adding an error changes the detail but not the order.
    EXPECT_EQ(unavailableApps(asked)[1].detail, "Chrome could not be opened.")
        << "the launch error wins over the profile names";
    EXPECT_TRUE(reviewSheetPlan(asked, {}, false).windows.empty()) << "nothing to choose";
}

} // namespace
} // namespace wynfold::ui
