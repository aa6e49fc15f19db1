// When one app's windows have settled, and when a whole recovery is ready to stop waiting.
#include "WynfoldCore/Recovery/RestoreReadiness.h"
#include "WynfoldCore/Recovery/RestoreRecoveryReadiness.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

const std::string editor = "org.example.Editor";
const std::string browser = "com.google.Chrome";

// The one `profile` text fills both the folder and the name of the identity. Without it the window
// has no identity, as when a browser window's profile is unknown.
RestoreWindow window(std::uint32_t id, const std::string& bundleID = editor,
                     std::optional<std::string> profile = std::nullopt,
                     std::string title = "Draft") {
    RestoreWindow result{.id = id, .pid = 40, .bundleID = bundleID, .title = std::move(title)};
    if (profile)
        result.identity = SavedWindowIdentity{.browserProfile = BrowserProfile{*profile, *profile}};
    return result;
}

SavedAssignment saved(std::uint32_t id, const std::string& bundleID = editor,
                      std::optional<std::string> profile = std::nullopt) {
    SavedAssignment result{.id = id, .bundleID = bundleID};
    if (profile)
        result.windowIdentity =
            SavedWindowIdentity{.browserProfile = BrowserProfile{*profile, *profile}};
    return result;
}

// With nothing to wait for, the windows are not looked at and no quiet period begins, so the
// remembered state stays empty.
TEST(RestoreReadiness, WithoutAssignmentsOnlyTheLaunchesCount) {
    RestoreReadiness readiness;
    EXPECT_TRUE(readiness.isReady({}, {window(1)}, 0, true, 1.2));
    EXPECT_FALSE(readiness.isReady({}, {window(1)}, 0, false, 1.2));
    EXPECT_TRUE(readiness.previous.empty());
    EXPECT_FALSE(readiness.stableSince);
}

// The windows have other numbers than the saved ones; cover is counted by app. The period runs
// from the first sight at 0 and includes its end: 1.1 is too early, 1.2 is enough.
TEST(RestoreReadiness, ReadyOnceTheCoveringWindowsHoldStillForTheQuietPeriod) {
    RestoreReadiness readiness;
    const std::vector assignments{saved(1)};
    EXPECT_FALSE(readiness.isReady(assignments, {window(5)}, 0, true, 1.2)) << "first sight";
    EXPECT_FALSE(readiness.isReady(assignments, {window(5)}, 1.1, true, 1.2));
    // An unfinished launch holds the answer back without restarting the period, or the next call
    // at the same time could not succeed.
    EXPECT_FALSE(readiness.isReady(assignments, {window(5)}, 1.2, false, 1.2)) << "launching";
    EXPECT_TRUE(readiness.isReady(assignments, {window(5)}, 1.2, true, 1.2));

    const std::vector retitled{window(5, editor, std::nullopt, "Draft — edited")};
    EXPECT_FALSE(readiness.isReady(assignments, retitled, 2, true, 1.2)) << "a title counts";
    EXPECT_EQ(readiness.stableSince, 2);
    // The title changed at 2, so the period ends at 2 + 1.2 = 3.2. The other app's window first
    // appears in this very call and would restart it if it counted.
    EXPECT_TRUE(readiness.isReady(assignments, {window(9, "org.example.Other"), retitled[0]}, 3.2,
                                  true, 1.2))
        << "windows of other apps change nothing";
}

// Both totals must be met, per app and per profile. In the short case three windows face three
// saved ones, but the one without a profile can't stand in for "Profile 1". In the last case it
// does cover the window saved without a profile.
TEST(RestoreReadiness, EveryAppAndEveryProfileNeedsItsShareOfWindows) {
    const struct {
        const char* name;
        std::vector<SavedAssignment> assignments;
        std::vector<RestoreWindow> windows;
        bool ready;
    } cases[] = {
        {"two saved, one live", {saved(1), saved(2)}, {window(5)}, false},
        {"two saved, two live", {saved(1), saved(2)}, {window(6), window(5)}, true},
        {"a profile short",
         {saved(1, browser, "Default"), saved(2, browser, "Default"),
          saved(3, browser, "Profile 1")},
         {window(5, browser, "Default"), window(6, browser, "Default"), window(7, browser)},
         false},
        {"every profile shown",
         {saved(1, browser, "Default"), saved(2, browser, "Profile 1"), saved(3, browser)},
         {window(5, browser, "Default"), window(6, browser, "Profile 1"), window(7, browser)},
         true},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        RestoreReadiness readiness;
        (void)readiness.isReady(example.assignments, example.windows, 0, true, 1.2);
        // The second look comes 5 seconds after the first with the same windows, so the period is
        // over and a refusal can only come from missing windows.
        EXPECT_EQ(readiness.isReady(example.assignments, example.windows, 5, true, 1.2),
                  example.ready);
    }
}

// `isSettled` keeps one start time per app and starts it again at first sight, on pending work,
// and when the app's windows or their profiles change.
TEST(RestoreRecoveryReadiness, AnAppSettlesAfterAQuietPeriodWithoutPendingWork) {
    RestoreRecoveryReadiness readiness;
    EXPECT_FALSE(readiness.isSettled(editor, {}, 0, false, 1.2)) << "first sight";
    EXPECT_TRUE(readiness.isSettled(editor, {}, 1.2, false, 1.2)) << "no windows settle too";

    // Pending work moves the start to 2, so 3.1 is still short by 0.1 and 3.2 settles.
    EXPECT_FALSE(readiness.isSettled(editor, {}, 2, true, 1.2)) << "pending work";
    EXPECT_EQ(readiness.stableSince.at(editor), 2);
    EXPECT_FALSE(readiness.isSettled(editor, {}, 3.1, false, 1.2));
    EXPECT_TRUE(readiness.isSettled(editor, {}, 3.2, false, 1.2));

    EXPECT_FALSE(readiness.isSettled(editor, {window(5)}, 4, false, 1.2)) << "a new window";
    EXPECT_TRUE(
        readiness.isSettled(editor, {window(5), window(6, "org.example.Other")}, 5.2, false, 1.2))
        << "another app's windows count for nothing";
    EXPECT_TRUE(
        readiness.isSettled(editor, {window(5, editor, std::nullopt, "Renamed")}, 5.3, false, 1.2))
        << "a title is no change here";
    EXPECT_FALSE(readiness.isSettled(editor, {window(5, editor, "Default")}, 5.4, false, 1.2))
        << "a profile is";
    // Window 7 replaces window 5, which restarts the period at 6; zero seconds have passed and
    // zero are asked for.
    EXPECT_TRUE(readiness.isSettled(editor, {window(7)}, 6, false, 0))
        << "a change settles at once only without a quiet period";
}

} // namespace
} // namespace wynfold
