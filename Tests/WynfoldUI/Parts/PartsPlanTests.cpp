// The decisions of the pieces several pages share, as tables: a setup's workspace picture, a
// running restore's progress, the window-access card and a restore's category links.
#include "Results/ResultLine.h"
#include "WynfoldUI/Parts/PermissionCardPlan.h"
#include "WynfoldUI/Parts/RestoreProgressPlan.h"
#include "WynfoldUI/Parts/RestoreResultLinkPlan.h"
#include "WynfoldUI/Parts/SetupWorkspacePlan.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using testing::everyCategory;

// A saved window of `app` on a screen and Desktop.
SavedAssignment savedWindow(std::string app, std::string display = "S1", std::int64_t desktop = 1) {
    // Counts on through all the tests of the run, so two calls never give the same id. A copy of
    // an assignment keeps the id of its source.
    static std::uint32_t number = 0;
    // The name is what follows the last dot: "a.Editor" gives "Editor". Without a dot `rfind`
    // returns `npos`, adding 1 wraps it to 0, and "XTerm" stays whole.
    return {.id = ++number,
            .pid = 10,
            .bundleID = app,
            .appName = app.substr(app.rfind('.') + 1),
            .displayID = std::move(display),
            .desktopIndex = desktop,
            .desktopID = 100 + static_cast<std::uint64_t>(desktop),
            .windowSize = Size{800, 600}};
}

// `screens` stays unset, so a plan made from this setup has no saved screen names unless the test
// adds them.
SavedSetup workspaceSetup(std::string name, std::vector<SavedAssignment> windows) {
    return SavedSetup{.id = UUID::random(),
                      .name = std::move(name),
                      .savedAt = Date::fromUnixSeconds(1710425130),
                      .assignments = std::move(windows)};
}

// Keeps the order of the links, so comparing the result checks their order as well as their words.
std::vector<std::string> titles(const std::vector<RestoreResultLink>& links) {
    std::vector<std::string> found;
    for (const auto& link : links)
        found.push_back(link.title);
    return found;
}

// MARK: a setup's workspace

TEST(SetupWorkspacePlan, ScreenNamesComeFromTheSetupThenTheConnectedScreensThenANumber) {
    auto setup =
        workspaceSetup("Desk", {savedWindow("a.Editor", "S1"), savedWindow("a.Editor", "S2"),
                                savedWindow("a.Editor", "S3")});
    // S1 is named here and in the connected list under another name, so the saved name has to win.
    // The `true` beside it is what gives this section the laptop symbol.
    setup.screens = std::vector<SavedScreen>{{"S1", "Wide Monitor", true}};
    // S2 is known from this list alone, and S3 from neither, which leaves it with a numbered name
    // and the plain display symbol.
    const std::vector<SavedScreen> connected{{"S1", "Renamed"}, {"S2", "Office Display", false}};
    const auto sections = setupWorkspacePlan(setup, connected, SetupWorkspaceKind::saved);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].name, "Wide Monitor");
    EXPECT_EQ(sections[0].symbol, "laptopcomputer");
    EXPECT_EQ(sections[1].name, "Office Display");
    EXPECT_EQ(sections[2].name, "Saved screen 3");
    EXPECT_EQ(sections[2].symbol, "display");
}

// The window's screen "GONE" is not among the connected ones, so the section names the screen its
// windows will go to. When the saved screen is connected there is nothing to tell, and `target`
// stays empty.
TEST(SetupWorkspacePlan, AScreenRestoredElsewhereNamesItsTarget) {
    const auto setup = workspaceSetup("Desk", {savedWindow("a.Editor", "GONE")});
    const std::vector<SavedScreen> connected{{"LIVE", "Office Display"}};
    const auto moved = setupWorkspacePlan(setup, connected, SetupWorkspaceKind::saved);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].target, "Restores on Office Display");

    const auto home = setupWorkspacePlan(workspaceSetup("Desk", {savedWindow("a.Editor", "LIVE")}),
                                         connected, SetupWorkspaceKind::saved);
    EXPECT_EQ(home[0].target, std::nullopt);
}

// Both kinds are planned from the same setup, so the differences in the texts come from the kind
// alone. The Desktop's own title and window count read the same in both.
TEST(SetupWorkspacePlan, CountsAndSummariesAreSingularForOneAndDropSavedInAPreview) {
    const auto setup = workspaceSetup("Desk", {savedWindow("a.Editor")});
    const struct {
        SetupWorkspaceKind kind;
        const char* counts;
        const char* label;
        const char* summary;
    } cases[] = {
        {SetupWorkspaceKind::saved, "1 saved Desktop · 1 app", "Saved Desktop 1",
         "Editor, 1 saved window"},
        {SetupWorkspaceKind::preview, "1 Desktop · 1 app", "Desktop 1", "Editor, 1 window"},
    };
    for (const auto& example : cases) {
        // `at` throws when the section is missing, which fails the test where an index would read
        // past the end.
        const auto section = setupWorkspacePlan(setup, {}, example.kind).at(0);
        EXPECT_EQ(section.counts, example.counts);
        const auto& desktop = section.desktops.at(0);
        EXPECT_EQ(desktop.title, "Desktop 1");
        EXPECT_EQ(desktop.windows, "1 window");
        EXPECT_EQ(desktop.accessibleName, example.label);
        EXPECT_EQ(desktop.apps.at(0).summary, example.summary);
        // A lone window needs no number on its tile; the next test has twelve and gets the badge.
        EXPECT_FALSE(desktop.apps.at(0).showsBadge());
    }
}

TEST(SetupWorkspacePlan, AnAppOnTwoDesktopsCountsOnceAndManyWindowsShowABadge) {
    // The window on Desktop 2 stands first in the list, so the sections' Desktops must be put in
    // order by index and not as they were saved.
    std::vector<SavedAssignment> windows{savedWindow("a.Editor", "S1", 2),
                                         savedWindow("a.Mail", "S1", 1)};
    for (int index = 0; index < 12; ++index)
        windows.push_back(savedWindow("a.Editor", "S1", 1));
    const auto section =
        setupWorkspacePlan(workspaceSetup("Desk", windows), {}, SetupWorkspaceKind::saved).at(0);
    // Editor has windows on both Desktops, yet the screen counts two apps, Editor and Mail, and
    // not three tiles.
    EXPECT_EQ(section.counts, "2 saved Desktops · 2 apps");
    ASSERT_EQ(section.desktops.size(), 2u);
    const auto& first = section.desktops[0];
    // Twelve Editor windows and one Mail window; the thirteenth Editor window belongs to Desktop 2
    // and is left out here.
    EXPECT_EQ(first.windows, "13 windows");
    ASSERT_EQ(first.apps.size(), 2u);
    // Editor leads the tiles although Mail's window comes earlier in the list.
    EXPECT_EQ(first.apps[0].appName, "Editor");
    EXPECT_TRUE(first.apps[0].showsBadge());
    EXPECT_EQ(first.apps[0].summary, "Editor, 12 saved windows");
    EXPECT_EQ(first.apps[0].bundleID, "a.Editor");
    EXPECT_EQ(section.desktops[1].apps.at(0).appName, "Editor");
}

// Four windows of one app make one tile. Two share a command and give one line, the third runs
// another and gives a second line, and the last has no command: it counts among the four windows
// but adds no line.
TEST(SetupWorkspacePlan, ATileNamesWhatAReopenRunsForEachCommandOnce) {
    auto first = savedWindow("XTerm");
    first.appName = "XTerm";
    // The first argument is the program's own name and is not shown; the line starts with the
    // executable instead. An argument with a space or a quote is quoted for a shell, so "it's"
    // closes the quote, adds an escaped one and opens it again.
    first.launchCommand = LaunchCommand{.executable = "/usr/bin/xterm",
                                        .arguments = {"xterm", "-T", "Build log", "-e", "it's"}};
    // Copied before `third` gets its own arguments, so `first` and `second` hold equal commands.
    auto second = first;
    auto third = first;
    third.launchCommand->arguments = {"xterm"};
    auto plain = savedWindow("XTerm");
    plain.appName = "XTerm";
    const auto section = setupWorkspacePlan(workspaceSetup("Desk", {first, second, third, plain}),
                                            {}, SetupWorkspaceKind::saved)
                             .at(0);
    const auto& tile = section.desktops.at(0).apps.at(0);
    EXPECT_EQ(tile.toolTip(), "XTerm, 4 saved windows\n"
                              "Reopens by running: /usr/bin/xterm -T 'Build log' -e 'it'\\''s'\n"
                              "Reopens by running: /usr/bin/xterm");
}

TEST(SetupWorkspacePlan, ATileShowsALongCommandCutAndNamesWhatAWrapperChanged) {
    // A 100,000-character program path and 100,000 arguments: a tooltip of them would take
    // gigabytes to lay out.
    auto huge = savedWindow("Clock");
    huge.appName = "Clock";
    // The slash and 99,999 letters make the 100,000 characters; the arguments "a0" to "a99999" are
    // added after the program's own name.
    huge.launchCommand =
        LaunchCommand{.executable = "/" + std::string(99'999, 'p'), .arguments = {"p"}};
    for (int index = 0; index < 100'000; ++index)
        huge.launchCommand->arguments.push_back("a" + std::to_string(index));
    auto wrapped = savedWindow("Clock");
    wrapped.appName = "Clock";
    wrapped.launchCommand = LaunchCommand{
        .executable = "/usr/bin/xclock", .arguments = {"xclock"}, .wrapperVariables = {"TZ"}};
    // The windows passed in share one app, screen and Desktop, so the first tile of the first
    // Desktop is the one that holds them all.
    const auto tileOf = [](const std::vector<SavedAssignment>& windows) {
        return setupWorkspacePlan(workspaceSetup("Desk", windows), {}, SetupWorkspaceKind::saved)
            .at(0)
            .desktops.at(0)
            .apps.at(0);
    };

    const auto tile = tileOf({huge});
    // The cut falls inside the command: the start of the path and the last argument both remain,
    // so the reader still sees what is run and how it ends.
    EXPECT_LT(tile.toolTip().size(), 1000u);
    EXPECT_TRUE(tile.toolTip().starts_with("Clock, 1 saved window\nReopens by running: /ppp"));
    // Ending on the last argument also shows that a command without wrapper variables gets no
    // sentence about a wrapper.
    EXPECT_TRUE(tile.toolTip().ends_with(" a99999")) << "the command's line is the last";

    EXPECT_EQ(tileOf({wrapped}).toolTip(),
              "Clock, 1 saved window\n"
              "Reopens by running: /usr/bin/xclock\n"
              "Started through a wrapper that changed TZ in its environment; a restore runs it "
              "without that change.");
    // Four names are written out and the rest are counted, so six give "A, B, C, D and 2 more",
    // and the ending turns from "that change" to "those changes".
    wrapped.launchCommand->wrapperVariables = {"A", "B", "C", "D", "E", "F"};
    // The sentence about the wrapper comes after the command's line, so it is the last entry of
    // `reopens`.
    EXPECT_EQ(tileOf({wrapped}).reopens.back(),
              "Started through a wrapper that changed A, B, C, D and 2 more in its environment; "
              "a restore runs it without those changes.");
}

// MARK: a running restore

TEST(RestoreProgressPlan, TheCaptionCountsAndOnAPageSaysWhatStoppingKeeps) {
    struct Case {
        RestoreProgress progress;
        ProgressCaption caption;
        std::int64_t barTotal;
        const char* text;
    };
    // The last case leaves `preparation` out and so takes the default of `RestoreProgress`, which
    // is a preparation under way. The others must clear it by hand to reach the counting caption.
    const Case cases[] = {
        {{.name = "Desk", .completed = 2, .total = 5, .preparation = std::nullopt},
         ProgressCaption::count,
         5,
         "2 of 5 windows checked"},
        // An empty restore draws an empty bar of one.
        {{.name = "Desk", .preparation = std::nullopt},
         ProgressCaption::countAndStopping,
         1,
         "0 of 0 windows checked. Stopping keeps completed moves."},
        {{.name = "Desk", .completed = 1, .total = 1, .preparation = std::nullopt},
         ProgressCaption::countAndStopping,
         1,
         "1 of 1 windows checked. Stopping keeps completed moves."},
        {{.name = "Desk", .total = 3},
         ProgressCaption::countAndStopping,
         3,
         "Windows or the workspace overview may appear briefly while Wynfold prepares them. "
         "Stopping keeps completed changes to windows and Desktops."},
    };
    for (const auto& example : cases) {
        const auto plan = restoreProgressPlan(example.progress, example.caption);
        EXPECT_EQ(plan.title, "Restoring Desk");
        EXPECT_EQ(plan.preparation, example.progress.preparation);
        EXPECT_EQ(plan.completed, example.progress.completed);
        // The bar's total is the number of windows but at least 1, so 0 of 0 has a range to draw
        // in, while the caption keeps the true 0.
        EXPECT_EQ(plan.barTotal, example.barTotal);
        EXPECT_EQ(plan.caption, example.text);
    }
}

// MARK: the window-access card

TEST(PermissionCardPlan, ByAccessAndPlacement) {
    // A request button is asked for here and still not shown: once access is granted, the steps
    // and the button have no use, whatever the placement wants.
    const auto granted = permissionCardPlan(
        {.hasAccessibility = true, .showsRequestButton = true, .permissionError = "Hint"});
    EXPECT_EQ(granted.symbol, "checkmark.shield.fill");
    EXPECT_EQ(granted.status, "Allowed by this desktop environment");
    EXPECT_FALSE(granted.showsSteps);
    EXPECT_FALSE(granted.showsRequestButton);
    EXPECT_EQ(granted.hint, "Hint") << "shown in both states";

    // Access is missing when it is not set. The steps then show even where the placement leaves
    // out the button, and being busy turns off checking again.
    const auto guide = permissionCardPlan({.isBusy = true, .showsRequestButton = false});
    EXPECT_EQ(guide.symbol, "hand.raised.fill");
    EXPECT_EQ(guide.status, "Window access required");
    EXPECT_TRUE(guide.showsSteps);
    EXPECT_FALSE(guide.showsRequestButton);
    EXPECT_FALSE(guide.checkAgainEnabled);
    EXPECT_TRUE(permissionCardPlan({.showsRequestButton = true}).showsRequestButton);
    EXPECT_EQ(permissionCardPlan({.showsRequestButton = true}).requestTitle, "Check window access");
    // The button's title follows what it can do: it names the settings when they can be opened,
    // and otherwise offers a check.
    EXPECT_EQ(permissionCardPlan({.showsRequestButton = true, .canOpenWorkspaceSettings = true})
                  .requestTitle,
              "Open window manager settings");
}

// MARK: a restore's category links

TEST(RestoreResultLinks, OnePerCategoryWithACountAboveZeroInTheCategoriesOrder) {
    struct Case {
        RestoreResult result;
        std::vector<std::string> links;
    };
    // A category at 0 gives no link, so an empty restore gives an empty list. The noun follows the
    // number: one "window of a closed app", two "windows of closed apps".
    const Case cases[] = {
        {{.total = 3}, {"3 not attempted"}},
        {{.total = 3, .cancelled = true}, {"3 not attempted"}},
        {{.total = 3, .unchanged = 1, .cancelled = true},
         {"1 already in place", "2 not attempted"}},
        {{.total = 0}, {}},
        {everyCategory(),
         {"3 restored", "1 already in place", "2 unavailable", "2 left out",
          "1 window of a closed app", "1 incomplete", "3 not attempted"}},
        {{.total = 2, .skippedByPreference = 2}, {"2 windows of closed apps"}},
        {{.total = 2, .skipped = 2, .skippedByChoice = 2}, {"2 left out"}},
        // Unavailable counts the skipped windows the user did not leave out, never below 0.
        {{.total = 1, .skipped = 1, .skippedByChoice = 3}, {"3 left out"}},
        {{.total = 1, .restored = 1}, {"1 restored"}},
    };
    // The lists are compared whole, so a link too many or out of order fails as surely as a wrong
    // count.
    for (const auto& each : cases)
        EXPECT_EQ(titles(restoreResultLinks(each.result)), each.links);

    // The tooltips name the category without its number and keep the plural "windows" even where
    // the link counts 1, so a changed count never alters them.
    std::vector<std::string> toolTips;
    for (const auto& link : restoreResultLinks(everyCategory()))
        toolTips.push_back(link.toolTip);
    EXPECT_EQ(toolTips,
              (std::vector<std::string>{"See restored windows", "See already in place windows",
                                        "See unavailable windows", "See left out windows",
                                        "See apps left closed windows", "See incomplete windows",
                                        "See not attempted windows"}));
}

} // namespace
} // namespace wynfold::ui
