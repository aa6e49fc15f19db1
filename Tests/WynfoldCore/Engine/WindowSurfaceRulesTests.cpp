// Which windows count as standard, when a listed window is a surface its app closed, which
// windows a remote scan keeps, and when a hidden browser surface is a helper.
#include "WynfoldCore/Engine/ChromeWindowSurfacePolicy.h"
#include "WynfoldCore/Engine/OrderedOutSurfacePolicy.h"
#include "WynfoldCore/Engine/WindowEligibility.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Role and subrole must both be present and match exactly, including case. A missing value counts
// as not standard, whichever of the two it is.
TEST(WindowEligibility, OnlyAStandardWindowRoleAndSubrole) {
    using Text = std::optional<std::string>;
    const std::tuple<Text, Text, bool> cases[] = {
        {"AXWindow", "AXStandardWindow", true}, {"AXWindow", "AXDialog", false},
        {"AXWindow", std::nullopt, false},      {std::nullopt, "AXStandardWindow", false},
        {"AXSheet", "AXStandardWindow", false}, {"AXWindow", "axstandardwindow", false},
    };
    // A missing role or subrole is printed as "-", which keeps it apart from an empty string.
    for (const auto& [role, subrole, standard] : cases)
        EXPECT_EQ(WindowEligibility::isStandard(role, subrole), standard)
            << role.value_or("-") << " " << subrole.value_or("-");
}

TEST(OrderedOutSurfacePolicy, EveryConditionMustHold) {
    // This observation meets all the conditions, and each row below spoils one of them. Without
    // the check that it is ordered out to begin with, the later false results would prove nothing.
    const OrderedOutSurfacePolicy::Observation closed{
        .isListedByApp = false,
        .windowListAvailable = true,
        .isOrderedIn = false,
        .isOnActiveDesktop = true,
        .appIsHidden = false,
        .appFinishedLaunching = true,
    };
    EXPECT_TRUE(OrderedOutSurfacePolicy::isOrderedOut(closed));

    using Change = void (*)(OrderedOutSurfacePolicy::Observation&);
    // The lambdas capture nothing, so they convert to the plain function pointer `Change`, which
    // also fixes their `auto&` parameter. `isOrderedIn` has three states: `reset()` makes it
    // unknown, and unknown must not be taken for ordered out.
    const std::pair<const char*, Change> spoilers[] = {
        {"listed by the app", [](auto& o) { o.isListedByApp = true; }},
        {"window list unavailable", [](auto& o) { o.windowListAvailable = false; }},
        {"ordered in", [](auto& o) { o.isOrderedIn = true; }},
        {"ordering unknown", [](auto& o) { o.isOrderedIn.reset(); }},
        {"Desktop not showing", [](auto& o) { o.isOnActiveDesktop = false; }},
        {"app hidden", [](auto& o) { o.appIsHidden = true; }},
        {"app still launching", [](auto& o) { o.appFinishedLaunching = false; }},
    };
    for (const auto& [what, change] : spoilers) {
        // Each row starts from a fresh copy. If changes piled up, the first spoiler would keep the
        // result false and hide a condition that is no longer checked.
        auto observation = closed;
        change(observation);
        EXPECT_FALSE(OrderedOutSurfacePolicy::isOrderedOut(observation)) << what;
    }
}

TEST(OrderedOutSurfacePolicy, ARemoteScanRefusesOnlyHiddenStandardWindows) {
    struct Case {
        OrderedOutSurfacePolicy::RemoteWindow window;
        bool accepted;
    };
    // A window is refused when it is standard, not ordered in and not minimized. The second and
    // third rows differ only in `isMinimized`, which turns the refusal into acceptance; the last
    // shows that a window that is not standard passes even when hidden.
    const Case cases[] = {
        {{.isOrderedIn = true, .isStandard = true}, true},
        {{.isOrderedIn = false, .isStandard = true}, false},
        {{.isOrderedIn = false, .isStandard = true, .isMinimized = true}, true},
        {{.isOrderedIn = false, .isStandard = false}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderedOutSurfacePolicy::acceptsRemoteWindow(c.window), c.accepted)
            << c.window.isOrderedIn << c.window.isStandard << c.window.isMinimized;
}

TEST(ChromeWindowSurfacePolicy, AHelperIsHiddenBesideARealWindowForTwoSeconds) {
    const ChromeWindowSurfacePolicy::Observation hidden{
        .hasNativeWindow = false,
        .windowListAvailable = true,
        .isOnScreen = false,
        .isOnActiveDesktop = true,
        .hasNativeWindowOnSameDesktop = true,
    };
    // The limit includes its end: 1.999 seconds is too short and exactly 2.0 is enough, with the
    // same observation both times.
    EXPECT_FALSE(ChromeWindowSurfacePolicy::isHiddenHelper(hidden, 1.999));
    EXPECT_TRUE(ChromeWindowSurfacePolicy::isHiddenHelper(hidden, 2.0));

    using Change = void (*)(ChromeWindowSurfacePolicy::Observation&);
    const std::pair<const char*, Change> spoilers[] = {
        {"exposed", [](auto& o) { o.hasNativeWindow = true; }},
        {"window list unavailable", [](auto& o) { o.windowListAvailable = false; }},
        {"on screen", [](auto& o) { o.isOnScreen = true; }},
        {"Desktop not showing", [](auto& o) { o.isOnActiveDesktop = false; }},
        {"no real window beside it", [](auto& o) { o.hasNativeWindowOnSameDesktop = false; }},
    };
    // `looksHidden` judges the observation alone, while `isHiddenHelper` also needs the time. The
    // 60 seconds are far past the limit of 2, so a false result can only come from the spoiled
    // condition and not from too short a wait.
    for (const auto& [what, change] : spoilers) {
        auto observation = hidden;
        change(observation);
        EXPECT_FALSE(ChromeWindowSurfacePolicy::looksHidden(observation)) << what;
        EXPECT_FALSE(ChromeWindowSurfacePolicy::isHiddenHelper(observation, 60)) << what;
    }
}

} // namespace
} // namespace wynfold
