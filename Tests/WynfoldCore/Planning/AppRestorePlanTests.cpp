// Whether a restore reopens closed apps: the global preference, a setup's own choice, and the
// windows set aside when apps stay closed.
#include "WynfoldCore/Planning/AppRestorePlan.h"
#include "WynfoldCore/Preferences/RestorePreferences.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Always and never ignore the global preference; both of its values are tried so that a policy
// that happened to agree with one of them would not pass.
TEST(AppOpeningPolicy, OnlyUseGlobalFollowsTheGlobalPreference) {
    for (const bool global : {true, false}) {
        EXPECT_TRUE(opensClosedApps(AppOpeningPolicy::always, global));
        EXPECT_FALSE(opensClosedApps(AppOpeningPolicy::never, global));
        EXPECT_EQ(opensClosedApps(AppOpeningPolicy::useGlobal, global), global);
    }
}

// Every step writes to the same key and relies on the one before. The writes are asserted because
// after a failed one the next read would see the old value and say nothing about the new one.
TEST(RestorePreferences, OnlyAStoredFalseTurnsReopeningOff) {
    auto defaults = UserDefaults::inMemory("app.wynfold");
    EXPECT_TRUE(RestorePreferences::opensClosedApps(defaults)) << "nothing stored";

    ASSERT_TRUE(defaults.set("openClosedApps", "NO").ok());
    EXPECT_TRUE(RestorePreferences::opensClosedApps(defaults)) << "the text NO is not a Boolean";
    ASSERT_TRUE(defaults.set("openClosedApps", 0).ok());
    EXPECT_TRUE(RestorePreferences::opensClosedApps(defaults)) << "nor is the number 0";

    // The setter has to store a real Boolean under the same key, replacing the number 0 from the
    // step before. The raw read checks that, and the next line checks that the preference reads it
    // back as off.
    ASSERT_TRUE(RestorePreferences::setOpensClosedApps(false, defaults).ok());
    EXPECT_EQ(defaults.boolean("openClosedApps"), false);
    EXPECT_FALSE(RestorePreferences::opensClosedApps(defaults));
    ASSERT_TRUE(RestorePreferences::setOpensClosedApps(true, defaults).ok());
    EXPECT_TRUE(RestorePreferences::opensClosedApps(defaults));
}

// The screen is fixed because these tests vary only the window id and the app.
SavedAssignment windowOf(std::uint32_t id, std::string bundleID) {
    return SavedAssignment{.id = id, .bundleID = std::move(bundleID), .displayID = "screen"};
}

// Returns a vector, not a set, so that a comparison also notices a changed order or a window
// listed twice.
std::vector<std::uint32_t> idsOf(const SavedSetup& setup) {
    std::vector<std::uint32_t> ids;
    for (const auto& assignment : setup.assignments)
        ids.push_back(assignment.id);
    return ids;
}

using IDs = std::vector<std::uint32_t>;

// Windows of apps that are not running are taken out of the active setup and reported by id, but
// only if the outcome is to leave those apps closed.
TEST(AppRestorePlan, SetsAsideWindowsOfClosedAppsOnlyWhenTheyStayClosed) {
    // Notes has two windows, 2 and 5, and is the only app not running, so both must go together.
    // Window 3 names no app, so it cannot be called closed and stays.
    const SavedSetup setup{.name = "Work",
                           .assignments = {windowOf(1, "com.example.mail"),
                                           windowOf(2, "com.example.notes"), windowOf(3, ""),
                                           windowOf(4, "com.example.editor"),
                                           windowOf(5, "com.example.notes")}};
    const std::set<std::string> twoOfThreeRunning{"com.example.mail", "com.example.editor"};
    struct Case {
        std::string name;
        // An absent policy gives the same result as useGlobal, as the first two cases show.
        std::optional<AppOpeningPolicy> policy;
        bool globalDefault;
        bool opens;
        std::set<std::uint32_t> skipped;
    };
    const std::vector<Case> cases{
        {"absent policy, global off", std::nullopt, false, false, {2, 5}},
        {"follow global, global off", AppOpeningPolicy::useGlobal, false, false, {2, 5}},
        {"absent policy, global on", std::nullopt, true, true, {}},
        {"always, global off", AppOpeningPolicy::always, false, true, {}},
        {"never, global on", AppOpeningPolicy::never, true, false, {2, 5}},
    };
    for (const auto& testCase : cases) {
        // Work on a copy, so that each case starts with all five windows. The policy is part of
        // what the active setup is compared with.
        auto withPolicy = setup;
        withPolicy.appOpeningPolicy = testCase.policy;
        const AppRestorePlan plan(withPolicy, testCase.globalDefault, twoOfThreeRunning);
        EXPECT_EQ(plan.opensClosedApps(), testCase.opens) << testCase.name;
        EXPECT_EQ(plan.skippedClosedWindowIDs(), testCase.skipped) << testCase.name;
        // With nothing set aside the active setup must equal the input as a whole. The checks
        // further down expect 2 and 5 to be gone, so they do not apply.
        if (testCase.skipped.empty()) {
            EXPECT_EQ(plan.activeSetup(), withPolicy) << testCase.name;
            continue;
        }
        EXPECT_EQ(idsOf(plan.activeSetup()), (IDs{1, 3, 4}))
            << testCase.name << ": the window without bundle id stays; the order is kept";
        // With the full window list put back, any difference that remains would be in another
        // field, such as the name or the policy.
        auto rest = plan.activeSetup();
        rest.assignments = withPolicy.assignments;
        EXPECT_EQ(rest, withPolicy) << testCase.name << ": nothing but the windows changes";
    }
}

// The policy overrules a global preference of true, yet no window is skipped, because skipping
// also needs the app to be closed. The two answers are separate: opensClosedApps can be false
// while the skipped set is empty.
TEST(AppRestorePlan, NeverWithEveryAppRunningSetsNothingAside) {
    const SavedSetup setup{.name = "Work",
                           .assignments = {windowOf(1, "com.example.mail")},
                           .appOpeningPolicy = AppOpeningPolicy::never};
    const AppRestorePlan plan(setup, true, {"com.example.mail"});
    EXPECT_FALSE(plan.opensClosedApps());
    EXPECT_TRUE(plan.skippedClosedWindowIDs().empty());
    EXPECT_EQ(plan.activeSetup(), setup);
}

} // namespace
} // namespace wynfold
