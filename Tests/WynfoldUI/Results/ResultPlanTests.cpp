// The decisions of the result views as tables: the details page's filter, app order, subtitle
// and Desktop section, and what an app's card collapses.
#include "Results/ResultLine.h"
#include "WynfoldUI/Parts/RestoreResultLinkPlan.h"
#include "WynfoldUI/Results/RestoreDetailsPlan.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using testing::everyCategory;
using testing::line;

// Reduces the groups to their display names in list order, so one vector comparison checks both
// which apps are listed and how they are sorted.
std::vector<std::string> names(const std::vector<RestoreAppResultGroup>& groups) {
    std::vector<std::string> found;
    for (const auto& group : groups)
        found.push_back(group.displayName());
    return found;
}

// The locale is named here so that the expected orders below are those of one fixed locale. Both
// ordering tests share it.
const LocalizedStandardOrder order("en_US");

// The filter is the link list with "All windows" put in front, so choice index + 1 must carry the
// category of link index. This is checked for a full result, one with restored windows alone and
// one with nothing in it.
TEST(RestoreDetails, TheFilterOffersAllWindowsAndExactlyTheLinkedCategories) {
    for (const auto& result :
         {everyCategory(), RestoreResult{.total = 2, .restored = 2}, RestoreResult{}}) {
        const auto choices = restoreFilterChoices(result);
        // Stops the test before front() would read from an empty list.
        ASSERT_FALSE(choices.empty());
        EXPECT_EQ(choices.front(), (RestoreFilterChoice{.title = "All windows"}));
        const auto links = restoreResultLinks(result);
        // Must hold before the loop, which reads choices[index + 1] for each link.
        ASSERT_EQ(choices.size(), links.size() + 1);
        for (std::size_t index = 0; index < links.size(); ++index)
            EXPECT_EQ(choices[index + 1].category, links[index].category);
    }
    const auto choices = restoreFilterChoices(everyCategory());
    // The numbers are the fields of everyCategory(): restored is 3, skippedByChoice is 2 ("Left
    // out") and skippedByPreference is 1 ("Apps left closed").
    EXPECT_EQ(choices[1].title, "Restored (3)");
    EXPECT_EQ(choices[4].title, "Left out (2)");
    EXPECT_EQ(choices[5].title, "Apps left closed (1)");
}

TEST(RestoreDetails, AppsAreListedInTheOrderOfFileNames) {
    const RestoreResult result{
        .total = 6,
        .windows = {line(1, "org.example.Editor10", "Editor 10", RestoreResultCategory::restored),
                    line(2, "org.example.beta", "Beta", RestoreResultCategory::restored),
                    line(3, "org.example.Editor2", "Editor 2", RestoreResultCategory::restored),
                    line(4, "org.example.alpha", "alpha", RestoreResultCategory::leftOut),
                    // The group takes the name of its first window.
                    line(5, "org.example.Editor10", "Zed", RestoreResultCategory::leftOut),
                    line(6, "org.example.unnamed", "", RestoreResultCategory::restored)}};
    // Case is ignored, so "alpha" precedes "Beta", and digits compare as numbers, so "Editor 2"
    // precedes "Editor 10". The app without a name keeps its empty name and sorts first.
    const auto groups = restoreAppResultGroups(result, std::nullopt, order);
    EXPECT_EQ(names(groups),
              (std::vector<std::string>{"", "alpha", "Beta", "Editor 2", "Editor 10"}));
    // Windows 1 and 5 share a bundle ID and form one group, although three windows of other apps
    // stand between them.
    EXPECT_EQ(groups.back().windows.size(), 2u) << "grouped by bundle ID, in the result's order";
    EXPECT_EQ(groups.back().windows[1].id, 5u);

    // The filter works before the grouping: window 1 is restored and drops out, so window 5 is now
    // the first of its group, which is named and sorted as "Zed" instead of "Editor 10".
    const auto leftOut = restoreAppResultGroups(result, RestoreResultCategory::leftOut, order);
    EXPECT_EQ(names(leftOut), (std::vector<std::string>{"alpha", "Zed"}));
    EXPECT_EQ(leftOut[1].windows.size(), 1u) << "each group counts only the filtered windows";
    // A category without windows gives no groups at all, not groups with empty window lists.
    EXPECT_TRUE(restoreAppResultGroups(result, RestoreResultCategory::incomplete, order).empty());
}

TEST(RestoreDetails, AppsWithEqualNamesKeepTheResultsOrder) {
    const RestoreResult result{
        .windows = {line(1, "org.example.notes.b", "Notes", RestoreResultCategory::restored),
                    line(2, "org.example.notes.a", "notes", RestoreResultCategory::restored)}};
    // "Notes" and "notes" compare equal, so the sort has to be stable. The bundle IDs run against
    // the window order: breaking the tie by ID would put "notes.a" first and fail the check below.
    const auto groups = restoreAppResultGroups(result, std::nullopt, order);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].id, "org.example.notes.b");
}

// Both results have an empty window list, so the number can come only from total. One window takes
// the singular.
TEST(RestoreDetails, TheSubtitleCountsTheSavedWindows) {
    EXPECT_EQ(restoreDetailsSubtitle(RestoreResult{.total = 1}), "Restore details · 1 window");
    EXPECT_EQ(restoreDetailsSubtitle(RestoreResult{.total = 12}), "Restore details · 12 windows");
}

// The lines keep a fixed order: created, removed, occupied, unverified, error. A count of zero
// adds no line, and a result with nothing to tell gives nullopt instead of an empty list. The
// wording stays plural for a count of 1.
TEST(RestoreDetails, TheDesktopSectionKeepsOneFormForEveryCount) {
    struct Case {
        RestoreResult result;
        std::optional<std::vector<std::string>> lines;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{.createdDesktops = 2}, std::vector<std::string>{"2 created for this setup."}},
        {{.createdDesktops = 1,
          .desktopCleanup = {.removed = 1,
                             .occupied = 1,
                             .unverified = 1,
                             .error = "The workspace overview did not open."}},
         std::vector<std::string>{
             "1 created for this setup.", "1 extra empty Desktops removed.",
             "1 extra Desktops kept because they still have windows.",
             "1 extra Desktops kept because Wynfold could not verify they were empty.",
             "The workspace overview did not open."}},
        {{.desktopCleanup = {.removed = 3, .occupied = 2, .unverified = 4}},
         std::vector<std::string>{
             "3 extra empty Desktops removed.",
             "2 extra Desktops kept because they still have windows.",
             "4 extra Desktops kept because Wynfold could not verify they were empty."}},
        {{.desktopCleanup = {.error = "Stopped."}}, std::vector<std::string>{"Stopped."}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(desktopDetailLines(each.result), each.lines);
}

TEST(RestoreAppResultCard, AReasonAllWindowsShareIsShownOnce) {
    using Category = RestoreResultCategory;
    // Fixes the app and the category, so the windows of a case differ only in ID and reason.
    const auto window = [](std::uint32_t id, std::string reason) {
        return line(id, "org.example.Editor", "Editor", Category::restored, std::move(reason));
    };
    struct Case {
        std::vector<RestoreWindowResult> windows;
        RestoreAppResultCardPlan plan;
    };
    // One window needs no list, so its reason stands on the card. With several, the reasons
    // decide: "Moved.", "Gone.", "Moved." differ only in the middle, so comparing the first with
    // the last would not be enough. Empty reasons that are all alike still count as shared.
    const Case cases[] = {
        {{window(1, "Moved.")}, {.name = "Editor", .count = "1 window", .sharedReason = "Moved."}},
        {{window(1, "Moved."), window(2, "Moved."), window(3, "Moved.")},
         {.name = "Editor",
          .count = "3 windows",
          .sharedReason = "Moved.",
          .listsWindows = true,
          .listTitle = "Windows"}},
        {{window(1, "Moved."), window(2, "Gone."), window(3, "Moved.")},
         {.name = "Editor",
          .count = "3 windows",
          .listsWindows = true,
          .listTitle = "Window results",
          .showsWindowReasons = true}},
        {{window(1, ""), window(2, "")},
         {.name = "Editor",
          .count = "2 windows",
          .sharedReason = "",
          .listsWindows = true,
          .listTitle = "Windows"}},
    };
    // The group is given a bundle ID and windows but no name, so the expected "Editor" has to come
    // from the windows' app name.
    for (const auto& each : cases)
        EXPECT_EQ(restoreAppResultCardPlan({.id = "org.example.Editor", .windows = each.windows}),
                  each.plan);
    // Without windows there is no app name to take, and the bundle ID stands in. An empty app name
    // on an existing window does not fall back this way, as the order test above shows.
    EXPECT_EQ(RestoreAppResultGroup{.id = "org.example.Gone"}.displayName(), "org.example.Gone");
}

TEST(RestoreAppResultCard, AWindowIsLabelledByProfileTitleAndCategory) {
    auto browser = line(1, "org.example.Browser", "Browser", RestoreResultCategory::leftClosed);
    browser.profileName = "Work";
    EXPECT_EQ(windowLabel(browser),
              (RestoreWindowLabel{
                  .profileName = "Work", .title = "Window 1", .category = "Apps left closed"}));
    // A missing title and an empty one must read alike. line() fills in a title for every window,
    // so it is overwritten here.
    for (const auto& title : {std::optional<std::string>(), std::optional<std::string>("")}) {
        auto untitled = line(2, "org.example.Editor", "Editor", RestoreResultCategory::restored);
        untitled.windowTitle = title;
        EXPECT_EQ(windowLabel(untitled).title, "App window");
        EXPECT_EQ(windowLabel(untitled).profileName, std::nullopt);
    }
}

} // namespace
} // namespace wynfold::ui
