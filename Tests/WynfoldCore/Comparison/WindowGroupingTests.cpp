// Grouping a setup's saved windows by app, Desktop and screen, in the views' fixed orders.
#include "WynfoldCore/Comparison/WindowGrouping.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// A saved window of `app` (its app id) on Desktop `index` of `screen`; Desktop id optional.
SavedAssignment window(std::uint32_t id, std::string app, std::string screen, std::int64_t index,
                       std::optional<std::uint64_t> desktopID = std::nullopt) {
    // The pid is the same 100 for each window, so process alone never separates two of them; a
    // test that needs distinct processes overwrites `pid` afterwards. Windows with the same `app`
    // text share one bundle id and so one app key.
    return SavedAssignment{.id = id,
                           .pid = 100,
                           .bundleID = "org.example." + app,
                           .appName = app,
                           .displayID = std::move(screen),
                           .desktopIndex = index,
                           .desktopID = desktopID};
}

// Reduces a group to its window ids in their stored order, so one comparison checks both which
// windows are in the group and how they are ordered.
std::vector<std::uint32_t> ids(const std::vector<SavedAssignment>& assignments) {
    std::vector<std::uint32_t> result;
    for (const auto& assignment : assignments)
        result.push_back(assignment.id);
    return result;
}

// Keeps repeated names: two apps both called "Mail" give two entries, which the sorting test
// relies on.
std::vector<std::string> appNames(const SavedDesktopGroup& desktop) {
    std::vector<std::string> names;
    for (const auto& app : desktop.apps)
        names.push_back(app.appName);
    return names;
}

TEST(WindowGrouping, NoWindowsNoGroups) {
    EXPECT_TRUE(WindowGrouping::savedDestinations({}).empty());
    EXPECT_TRUE(WindowGrouping::savedWorkspace({}).empty());
}

// A group takes its place from its first window: Mail on Desktop 11 from window 1, Editor from
// window 2, Mail on Desktop 12 from window 4. Windows 3 and 5 still join the first group although
// others stand between them.
TEST(WindowGrouping, DestinationsKeepSetupOrder) {
    const std::vector<SavedAssignment> setup{
        window(1, "Mail", "B", 1, 11), window(2, "Editor", "B", 1, 11),
        window(3, "Mail", "B", 1, 11), window(4, "Mail", "B", 2, 12),
        window(5, "Mail", "B", 1, 11),
    };
    const auto groups = WindowGrouping::savedDestinations(setup);
    // A wrong count has to end the test here, because the lines below index up to `groups[2]`.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].appName, "Mail");
    EXPECT_EQ(ids(groups[0].assignments), (std::vector<std::uint32_t>{1, 3, 5}));
    EXPECT_EQ(groups[1].appName, "Editor");
    EXPECT_EQ(ids(groups[2].assignments), (std::vector<std::uint32_t>{4}));
    // Desktop id 12 identifies the Desktop, so the last field of the ID stays empty; the index 2
    // is still kept in the group's `desktopIndex`.
    EXPECT_EQ(groups[2].id, (SavedWindowGroup::ID{"org.example.Mail", "B", 12, std::nullopt}));
    EXPECT_EQ(groups[2].desktopIndex, 2);
}

TEST(WindowGrouping, AppsWithoutBundleIDAreKeyedByProcess) {
    auto first = window(1, "Tool", "A", 1);
    auto second = window(2, "Tool", "A", 1);
    // With an empty bundle id the app key becomes "pid:" and the process id, so the shared name
    // "Tool" does not merge the windows. The pids must be changed too, as the helper gives both
    // windows 100 and they would then share one key.
    first.bundleID = second.bundleID = "";
    first.pid = 412;
    second.pid = 977;
    const auto groups = WindowGrouping::savedDestinations({first, second});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].id.application, "pid:412");
    EXPECT_EQ(groups[1].id.application, "pid:977");
    // No Desktop id was passed, so the index 1 takes its place in the group's ID.
    EXPECT_EQ(groups[0].id.legacyDesktopIndex, 1);
}

TEST(WindowGrouping, WorkspaceSortsScreensDesktopsAndApps) {
    auto lowerNotes = window(6, "notes", "B", 1, 11);
    auto otherMail = window(7, "Mail", "B", 1, 11);
    otherMail.bundleID = "com.example.Mail"; // same name, app key sorts before org.example.Mail
    const std::vector<SavedAssignment> setup{
        window(1, "Mail", "b", 1, 11), // lower-case screen id sorts after "B"
        window(2, "Mail", "B", 2, 5),  // index 2 after index 1, whatever the Desktop id
        window(3, "Notes", "B", 1, 11),
        window(4, "Mail", "B", 1, 11),
        window(5, "Mail", "B", 2, 7), // same index: Desktop id 7 after the one without an id
        window(8, "Mail", "B", 2),    // no Desktop id: a Desktop of its own at index 2
        lowerNotes,
        otherMail,
        window(9, "Mail", "A", 3, 30),
    };
    // The setup is deliberately out of order, so none of the expected orders below can come from
    // simply keeping the input order.
    const auto screens = WindowGrouping::savedWorkspace(setup);
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[0].id, "A");
    EXPECT_EQ(screens[1].id, "B");
    EXPECT_EQ(screens[2].id, "b");

    const auto& desktops = screens[1].desktops;
    ASSERT_EQ(desktops.size(), 4u);
    // Desktop 11 comes first with index 1. The other three share index 2 and are ordered by
    // Desktop id: the one without an id, then 5, then 7. A key holds either the Desktop id or the
    // index, so window 8 does not join Desktop 5 or 7 despite the equal index.
    EXPECT_EQ(desktops[0].id, (SavedDesktopKey{"B", 11, std::nullopt}));
    EXPECT_EQ(desktops[1].id, (SavedDesktopKey{"B", std::nullopt, 2}));
    EXPECT_EQ(desktops[2].id, (SavedDesktopKey{"B", 5, std::nullopt}));
    EXPECT_EQ(desktops[3].id, (SavedDesktopKey{"B", 7, std::nullopt}));

    // Apps sort by name first, and equal names by app key, which puts com.example.Mail before
    // org.example.Mail. "Notes" and "notes" have different bundle ids, so they stay two apps, the
    // capital first.
    EXPECT_EQ(appNames(desktops[0]), (std::vector<std::string>{"Mail", "Mail", "Notes", "notes"}));
    EXPECT_EQ(desktops[0].apps[0].id.application, "com.example.Mail");
    EXPECT_EQ(desktops[0].windowCount(), 4u);
    // Distinct app keys are counted over the whole screen: two Mail apps, Notes and notes make 4.
    // Adding up the apps of each Desktop would give 4 + 1 + 1 + 1 = 7.
    EXPECT_EQ(screens[1].appCount(), 4u) << "Mail on four Desktops counts once";
}

TEST(WindowGrouping, ScreensFollowTheirIdsWhereverTheyWereLaidOut) {
    const auto on = [](std::uint32_t id, std::string screen, std::optional<Rect> usable) {
        auto saved = window(id, "Mail", std::move(screen), 1, 11);
        // Without a rectangle the placement stays as `window` left it, which is how a screen with
        // no saved place is represented.
        if (usable)
            saved.windowPlacement = SavedWindowPlacement{.frame = *usable, .usableFrame = *usable};
        return saved;
    };
    // Sorting by position would give another order in these cases: left to right puts B at 0
    // before A at 1920, top to bottom puts B at 0 before A at 1080, and C at -800 would come
    // before A.
    const struct {
        const char* name;
        std::vector<SavedAssignment> setup;
        std::vector<std::string> screens;
    } cases[] = {
        {"A to the right of B",
         {on(1, "A", Rect::make(1920, 0, 1440, 900)), on(2, "B", Rect::make(0, 0, 1920, 1080))},
         {"A", "B"}},
        {"A below B",
         {on(1, "A", Rect::make(0, 1080, 1920, 1080)), on(2, "B", Rect::make(0, 0, 1920, 1080))},
         {"A", "B"}},
        {"B's place not saved, C left of A",
         {on(1, "C", Rect::make(-800, 0, 800, 600)), on(2, "B", std::nullopt),
          on(3, "A", Rect::make(1920, 0, 800, 600))},
         {"A", "B", "C"}},
    };
    for (const auto& example : cases) {
        std::vector<std::string> listed;
        for (const auto& screen : WindowGrouping::savedWorkspace(example.setup))
            listed.push_back(screen.id);
        EXPECT_EQ(listed, example.screens) << example.name;
    }
}

TEST(WindowGrouping, DesktopTakesTheSmallestIndexOfItsApps) {
    // Windows on one Desktop whose saved indexes disagree (the Desktops were reordered between
    // captures of the windows): the Desktop sorts by its smallest index.
    auto editor = window(1, "Editor", "A", 3, 40);
    auto mail = window(2, "Mail", "A", 1, 40);
    auto notes = window(3, "Notes", "A", 2, 50);
    // Editor, with index 3, comes before Mail, with index 1. Taking the first index seen would
    // sort Desktop 40 after Desktop 50, whose index is 2; the smallest, 1, puts it first.
    const auto screens = WindowGrouping::savedWorkspace({editor, notes, mail});
    ASSERT_EQ(screens.size(), 1u);
    ASSERT_EQ(screens[0].desktops.size(), 2u);
    EXPECT_EQ(screens[0].desktops[0].id.desktopID, 40u);
    EXPECT_EQ(screens[0].desktops[0].desktopIndex, 1);
    // Both windows carry Desktop id 40, so they share one Desktop although their indexes are 3 and
    // 1.
    EXPECT_EQ(appNames(screens[0].desktops[0]), (std::vector<std::string>{"Editor", "Mail"}));
}

} // namespace
} // namespace wynfold
