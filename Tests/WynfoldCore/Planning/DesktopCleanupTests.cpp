// Which Desktops a cleanup may remove, when a Desktop counts as empty, and when a switch settled.
#include "WynfoldCore/Planning/DesktopCleanupPlan.h"
#include "WynfoldCore/Planning/DesktopOccupancy.h"
#include "WynfoldCore/Planning/DesktopTransitionObservation.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using Spaces = std::set<std::uint64_t>;
using WindowIDs = std::optional<std::vector<std::uint32_t>>;

// An absent Space set means it is not known where the window is. An empty set is treated the same
// way by the occupancy check.
DesktopWindowPresence on(std::uint32_t id, std::optional<Spaces> spaces) {
    return {.id = id, .spaces = std::move(spaces)};
}

// The last argument is the set of Desktops that are kept, here only 1. A window that is also on a
// kept Desktop does not occupy this one, since it remains on the other when this one goes.
TEST(DesktopOccupancy, AnswersOnlyWhatTheWindowsShow) {
    auto system = on(3, Spaces{5});
    system.isSystemSurface = true;
    auto overlay = on(4, Spaces{5});
    overlay.isPresentationSurface = true;
    struct Case {
        std::string name;
        WindowIDs windowIDs;
        // Facts about windows, matched to the window list by id. A listed window without a record
        // leaves the answer unavailable unless another window proves the Desktop occupied.
        std::vector<DesktopWindowPresence> records;
        DesktopOccupancy expected;
    };
    // One occupying window settles the answer even after an unknown one: window 7 has no record,
    // but 8 is on Desktop 5 only, so the result is occupied. Contradictory records count even when
    // the window list is empty; otherwise the last case would come out as empty.
    const std::vector<Case> cases{
        {"no window list", std::nullopt, {}, DesktopOccupancy::unavailable},
        {"no windows", WindowIDs{std::vector<std::uint32_t>{}}, {}, DesktopOccupancy::empty},
        {"a window without record", WindowIDs{{7}}, {}, DesktopOccupancy::unavailable},
        {"an occupying window after an unknown one",
         WindowIDs{{7, 8}},
         {on(8, Spaces{5})},
         DesktopOccupancy::occupied},
        {"only system and overlay surfaces",
         WindowIDs{{3, 4}},
         {system, overlay},
         DesktopOccupancy::empty},
        {"a window also on a kept Desktop",
         WindowIDs{{8}},
         {on(8, Spaces{1, 9})},
         DesktopOccupancy::empty},
        {"an empty Space set is unknown, not occupying",
         WindowIDs{{8}},
         {on(8, Spaces{})},
         DesktopOccupancy::unavailable},
        {"no Space set is unknown",
         WindowIDs{{8}},
         {on(8, std::nullopt)},
         DesktopOccupancy::unavailable},
        {"two records for one window",
         WindowIDs{std::vector<std::uint32_t>{}},
         {on(8, Spaces{5}), on(8, Spaces{1})},
         DesktopOccupancy::unavailable},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(evaluateDesktopOccupancy(testCase.windowIDs, testCase.records, {1}),
                  testCase.expected)
            << testCase.name;
}

// A target of nullopt stands for a Desktop that has yet to be created.
DesktopBinding boundTo(std::string display, std::optional<std::uint64_t> target,
                       bool preservesOrdinal = false) {
    return {.source = {"saved", target, {}},
            .targetDisplayID = std::move(display),
            .targetID = target,
            .preservesOrdinal = preservesOrdinal};
}

using Candidates = std::vector<DesktopCleanupCandidate>;

// A candidate holds the screen, the Desktop, its position counted from 1, and a Desktop that
// stays, here the first retained one. Going from the end keeps the listed positions true: once 13
// at position 4 is gone, 12 is still at position 3.
TEST(DesktopCleanupPlan, RemovesFromTheLastDesktopTowardsTheFirst) {
    const DesktopInventory screen{.displayID = "A", .desktops = {10, 11, 12, 13}};

    const DesktopCleanupPlan plan({screen}, {boundTo("A", 11)});
    EXPECT_EQ(plan.candidates, (Candidates{{"A", 13, 4, 11}, {"A", 12, 3, 11}, {"A", 10, 1, 11}}));
    EXPECT_EQ(plan.retained, (std::map<std::string, Spaces>{{"A", {11}}}));

    // The binding now has to keep its position. Desktop 11 is second, so Desktop 10 before it is
    // retained too and becomes the one named in the candidates.
    const DesktopCleanupPlan keepingPosition({screen}, {boundTo("A", 11, true)});
    EXPECT_EQ(keepingPosition.candidates, (Candidates{{"A", 13, 4, 10}, {"A", 12, 3, 10}}))
        << "removing Desktop 10 would renumber the Desktop that keeps position 2";
    EXPECT_EQ(keepingPosition.retained.at("A"), (Spaces{10, 11}));
}

// The order comes from the list of screens, not from the bindings, which name B first. On B both
// 20 and 21 are bound, so only 22 at position 3 is extra.
TEST(DesktopCleanupPlan, ConcatenatesScreensInOrder) {
    const DesktopCleanupPlan plan(
        {{.displayID = "A", .desktops = {10, 11}}, {.displayID = "B", .desktops = {20, 21, 22}}},
        {boundTo("B", 21), boundTo("A", 10), boundTo("B", 20, true)});
    EXPECT_EQ(plan.candidates, (Candidates{{"A", 11, 2, 10}, {"B", 22, 3, 20}}));
}

TEST(DesktopCleanupPlan, WhereScreensShareTheirDesktopsOnlyAPositionExtraOnEveryScreenGoes) {
    const DesktopInventory a{.displayID = "A", .desktops = {10, 11, 12, 13}};
    const DesktopInventory b{.displayID = "B", .desktops = {20, 21, 22, 23}};
    // Screen A used the first two workspaces, screen B the third.
    const std::vector<DesktopBinding> bindings{boundTo("A", 10), boundTo("A", 11),
                                               boundTo("B", 22)};
    const DesktopCleanupPlan shared({a, b}, bindings, true);
    EXPECT_EQ(shared.candidates, (Candidates{{"A", 13, 4, 10}, {"B", 23, 4, 20}}));
    EXPECT_EQ(shared.retained.at("A"), (Spaces{10, 11, 12}));
    EXPECT_EQ(shared.retained.at("B"), (Spaces{20, 21, 22}));

    // Without the shared flag each screen is judged by its own bindings: 12 and 13 are extra on A,
    // and 20, 21 and 23 on B.
    const DesktopCleanupPlan separate({a, b}, bindings);
    EXPECT_EQ(separate.candidates.size(), 5u) << "separate Desktops are extra screen by screen";

    const DesktopCleanupPlan oneScreenLeftAlone({a, b}, {boundTo("A", 10)}, true);
    EXPECT_TRUE(oneScreenLeftAlone.candidates.empty())
        << "a screen the setup does not use may have windows on any workspace";
}

// A screen in doubt gets neither candidates nor an entry in retained, while the others are still
// planned. A Space on two screens, or two screens with one id, leaves both of them out.
TEST(DesktopCleanupPlan, LeavesAloneWhatItCannotBeSureOf) {
    const DesktopInventory a{.displayID = "A", .desktops = {10, 11}};
    const DesktopInventory b{.displayID = "B", .desktops = {20, 21}};
    struct Case {
        std::string name;
        std::vector<DesktopInventory> screens;
        std::vector<DesktopBinding> bindings;
        Candidates expected;
        // The screens that have an entry in retained. This tells a screen that was planned with
        // nothing to remove from one that was left out.
        std::vector<std::string> plannedScreens;
    };
    const std::vector<Case> cases{
        {"a Desktop still to be created",
         {a, b},
         {boundTo("A", 10), boundTo("A", std::nullopt), boundTo("B", 20)},
         {{"B", 21, 2, 20}},
         {"B"}},
        {"a target that is not on the screen", {a}, {boundTo("A", 10), boundTo("A", 20)}, {}, {}},
        {"a screen no binding targets", {a, b}, {boundTo("B", 20)}, {{"B", 21, 2, 20}}, {"B"}},
        {"screens sharing a Space",
         {a, {.displayID = "B", .desktops = {11, 21}}},
         {boundTo("A", 10), boundTo("B", 21)},
         {},
         {}},
        {"two screens with one display id",
         {a, {.displayID = "A", .desktops = {20, 21}}},
         {boundTo("A", 10)},
         {},
         {}},
    };
    for (const auto& testCase : cases) {
        const DesktopCleanupPlan plan(testCase.screens, testCase.bindings);
        EXPECT_EQ(plan.candidates, testCase.expected) << testCase.name;
        std::vector<std::string> planned;
        for (const auto& [display, kept] : plan.retained)
            planned.push_back(display);
        EXPECT_EQ(planned, testCase.plannedScreens) << testCase.name;
    }
}

// The Desktop must be current and the overview hidden, without a break, for the whole quiet
// period. The overview at 1.1 ends the run begun at 1.0, so a new one starts at 1.2. At 1.3 it is
// only 0.1 long, though 0.3 has passed since 1.0; at 1.5 it reaches 0.3 and exceeds 0.25.
TEST(DesktopTransitionObservation, NeedsAnUnbrokenQuietPeriod) {
    struct Observation {
        double elapsed;
        DesktopTransitionFacts seen;
        bool expected;
    };
    // One object sees all the steps because it remembers when the current run began. The steps
    // must stay in order of time, and the last one shows that readiness is lost again when the
    // Desktop changes.
    DesktopTransitionObservation observation;
    for (const auto& step : std::vector<Observation>{
             {1.0, {.expectedDesktopIsCurrent = true, .overviewVisible = false}, false},
             {1.1, {.expectedDesktopIsCurrent = true, .overviewVisible = true}, false},
             {1.2, {.expectedDesktopIsCurrent = true, .overviewVisible = false}, false},
             {1.3, {.expectedDesktopIsCurrent = true, .overviewVisible = false}, false},
             {1.5, {.expectedDesktopIsCurrent = true, .overviewVisible = false}, true},
             {1.6, {.expectedDesktopIsCurrent = false, .overviewVisible = false}, false}})
        EXPECT_EQ(observation.isReady(step.seen, step.elapsed, 0.25), step.expected)
            << "at " << step.elapsed;

    // With a period of 0 the first good observation is enough, whatever the elapsed time is when
    // it comes.
    DesktopTransitionObservation immediate;
    EXPECT_TRUE(
        immediate.isReady({.expectedDesktopIsCurrent = true, .overviewVisible = false}, 3.0, 0));
}

} // namespace
} // namespace wynfold
