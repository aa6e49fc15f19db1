// The Activity page's decisions over plain states: the three figures, the empty state, and each
// entry's symbol, time, detail or links into its restore.
#include "WynfoldUI/Activity/ActivityPlan.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

// 2024-03-05 09:41:05 UTC.
constexpr Date morning = Date::fromUnixSeconds(1709631665);

// A fixed locale and time zone keep the expected texts the same on every machine.
const TimeOfDayFormat usTimes("en_US", "UTC");

// The outcome has three values: succeeded, failed, or none for an entry that only informs. IDs are
// random, so a test must compare with the entry it made and cannot write an ID down. The detail is
// filled in even for a restore, which lets a test see it left out.
ActivityEntry entry(std::string title, std::optional<bool> succeeded,
                    std::optional<RestoreResult> result = std::nullopt) {
    return {.id = UUID::random(),
            .time = morning,
            .title = std::move(title),
            .detail = "Verified Left · Desktop 2.",
            .succeeded = succeeded,
            .restoreResult = std::move(result)};
}

// The first case is an untouched state, so it also fixes the defaults: no moves, movement
// available and access granted. The second turns all three figures round. The labels stay the same
// in both.
TEST(ActivityPlan, TheFiguresSayMovesMovementAndAccess) {
    const struct {
        ActivityState state;
        std::array<std::string, 3> values;
    } cases[] = {
        {{}, {"0", "Ready", "Allowed"}},
        {{.completedMoves = 12, .desktopBackendAvailable = false, .hasAccessibility = false},
         {"12", "Unavailable", "Needed"}},
    };
    for (const auto& example : cases) {
        const auto plan = activityPlan(example.state, usTimes);
        for (std::size_t index = 0; index < 3; ++index)
            EXPECT_EQ(plan.metrics[index].value, example.values[index]);
        EXPECT_EQ(plan.metrics[0].label, "MOVES THIS SESSION");
        EXPECT_EQ(plan.metrics[1].label, "DESKTOP MOVEMENT");
        EXPECT_EQ(plan.metrics[2].label, "WINDOW ACCESS");
    }
}

TEST(ActivityPlan, AnEmptyLogShowsOnlyTheEmptyState) {
    // A state without entries gives no rows and an empty-state text; the next test shows that a
    // log with entries has no such text.
    const auto plan = activityPlan({}, usTimes);
    EXPECT_TRUE(plan.rows.empty());
    EXPECT_EQ(plan.emptyState,
              (EmptyContent{"clock", "No activity yet",
                            "Moves and setup changes from this session will appear here."}));
}

TEST(ActivityPlan, EachEntryShowsItsOutcomeTimeAndDetail) {
    const ActivityState state{.activity = {entry("Editor → Desktop 2", true),
                                           entry("Move incomplete", false),
                                           entry("Screen setup changed", std::nullopt)}};
    const auto plan = activityPlan(state, usTimes);
    EXPECT_FALSE(plan.emptyState);
    // Fatal, because the loop below indexes three rows.
    ASSERT_EQ(plan.rows.size(), 3u);
    // In the order of the entries above. A failure and a plain notice share one tint, so only the
    // symbol tells them apart.
    const struct {
        const char* symbol;
        ActivityRowPlan::Tint tint;
    } expected[] = {{"checkmark.circle.fill", ActivityRowPlan::Tint::mint},
                    {"exclamationmark.circle.fill", ActivityRowPlan::Tint::accent},
                    {"info.circle", ActivityRowPlan::Tint::accent}};
    for (std::size_t index = 0; index < 3; ++index) {
        const auto& row = plan.rows[index];
        // Rows keep the order of the state's entries; the plan does not sort them.
        EXPECT_EQ(row.id, state.activity[index].id) << "newest first, as the log holds them";
        EXPECT_EQ(row.symbol, expected[index].symbol);
        EXPECT_EQ(row.tint, expected[index].tint);
        // The escape is a narrow no-break space, so an ordinary space before AM would not match.
        // It takes exactly four hex digits, 202F, and the A after it is already text.
        EXPECT_EQ(row.time, "9:41:05\u202FAM");
        EXPECT_EQ(row.detail, "Verified Left · Desktop 2.");
        EXPECT_FALSE(row.titleOpensDetails);
        EXPECT_TRUE(row.links.empty());
    }
}

TEST(ActivityPlan, ARestoresEntryLeadsIntoItsDetailsInsteadOfItsDetail) {
    // Three restored and two unchanged make five, so these two categories account for every window
    // and the row gets exactly two links.
    RestoreResult result{.name = "Desk", .total = 5, .restored = 3, .unchanged = 2};
    const auto plan = activityPlan({.activity = {entry("Desk restored", true, result)}}, usTimes);
    const auto& row = plan.rows.front();
    EXPECT_TRUE(row.titleOpensDetails);
    EXPECT_FALSE(row.detail) << "the links take the detail's place";
    EXPECT_EQ(row.links,
              (std::vector<RestoreResultLink>{
                  {RestoreResultCategory::restored, "3 restored", "See restored windows"},
                  {RestoreResultCategory::alreadyInPlace, "2 already in place",
                   "See already in place windows"}}));
}

// What the restore did to Desktops is on its details page: its row has the category links and
// nothing under them.
TEST(ActivityPlan, ARestoresEntryThatChangedDesktopsHasItsLinksAlone) {
    // All ten windows were unchanged and none was restored. The row gets one link, and no "0
    // restored" beside it.
    RestoreResult result{.name = "Desk", .total = 10, .unchanged = 10, .createdDesktops = 1};
    result.desktopCleanup.removed = 2;
    // Kept in a variable because the expected row needs its random ID.
    const auto logged = entry("Desk restored", true, result);
    const auto plan = activityPlan({.activity = {logged}}, usTimes);
    // Comparing whole rows makes the unset detail count as well: any text about the created or
    // removed Desktops would fail the test.
    EXPECT_EQ(plan.rows.front(), (ActivityRowPlan{.id = logged.id,
                                                  .symbol = "checkmark.circle.fill",
                                                  .tint = ActivityRowPlan::Tint::mint,
                                                  .title = "Desk restored",
                                                  .titleOpensDetails = true,
                                                  .time = "9:41:05\u202FAM",
                                                  .links = {{RestoreResultCategory::alreadyInPlace,
                                                             "10 already in place",
                                                             "See already in place windows"}}}));
}

} // namespace
} // namespace wynfold::ui
