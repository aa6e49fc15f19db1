// The keys of saved Desktops, the screen order of remembered layouts, and when two window
// records describe the same live window.
#include "WynfoldCore/Setups/RestoreWindow.h"
#include "WynfoldCore/Setups/SavedRestoreLayout.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace wynfold {
namespace {

// The display is fixed, so keys built from these windows can differ only by Space id or index.
SavedAssignment windowOn(std::optional<std::uint64_t> desktopID, std::int64_t index) {
    return SavedAssignment{
        .id = 1, .displayID = "screen", .desktopIndex = index, .desktopID = desktopID};
}

// The key carries the id or the index, not both. With id 7 the index 2 is dropped, which is what
// lets windows 5/2 and 5/3 share a key.
TEST(SavedDesktopKey, UsesTheSpaceIdWhenThereIsOneElseTheIndex) {
    EXPECT_EQ(SavedDesktopKey::of(windowOn(7, 2)), (SavedDesktopKey{"screen", 7, std::nullopt}));
    EXPECT_EQ(SavedDesktopKey::of(windowOn(std::nullopt, 2)),
              (SavedDesktopKey{"screen", std::nullopt, 2}));

    const auto second = SavedDesktopKey::of(windowOn(5, 2));
    const auto third = SavedDesktopKey::of(windowOn(5, 3));
    EXPECT_EQ(second, third) << "windows with one Space id share a Desktop whatever their index";
    // Equal keys must hash equally, or an unordered set could file them in different buckets and
    // keep both. The set below shows that they merge into one.
    EXPECT_EQ(std::hash<SavedDesktopKey>{}(second), std::hash<SavedDesktopKey>{}(third));
    EXPECT_EQ((std::unordered_set<SavedDesktopKey>{second, third}).size(), 1u);
}

// Equality compares the screen order as stored, so it is make that lets {"B", "A"} and {"A", "B"}
// compare equal, by sorting first.
TEST(SavedRestoreLayout, MakeSortsScreensButStoredOrderCounts) {
    const auto made = SavedRestoreLayout::make({"B", "A"}, {{"x", "A"}}, {});
    EXPECT_EQ(made.screenIDs, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(made, SavedRestoreLayout::make({"A", "B"}, {{"x", "A"}}, {}));

    // Brace initialization fills the fields directly and skips the sorting in make.
    const SavedRestoreLayout decoded{{"B", "A"}, {{"x", "A"}}, {}};
    EXPECT_NE(decoded, made) << "a layout read from a file keeps its stored order";
    // Upper case sorts before lower case, since B is 66 and a is 97 in ASCII.
    EXPECT_EQ(SavedRestoreLayout::make({"b", "B", "a"}, {}, {}).screenIDs,
              (std::vector<std::string>{"B", "a", "b"}))
        << "plain case-sensitive order";
}

// preservesOrdinal has three states: absent, false and true. Treating absent as false would make
// these two records equal and hide that one of them never stored the flag.
TEST(SavedDesktopDestination, AbsentFlagDiffersFromFalse) {
    const SavedDesktopDestination absent{.source = {"s", 1, {}}, .displayID = "d", .desktopID = 3};
    auto withFalse = absent;
    withFalse.preservesOrdinal = false;
    EXPECT_NE(absent, withFalse);
}

// Plain equality is stricter than hasSameIdentity, which accepts a changed title.
TEST(RestoreWindow, TitleCountsForEquality) {
    const RestoreWindow window{1, 2, "b", std::nullopt, "One", std::nullopt};
    auto retitled = window;
    retitled.title = "Two";
    EXPECT_NE(window, retitled);
}

// Identity rests on id, pid, bundle id and launch date. The title and the saved identity clues may
// change while the window stays the same one.
TEST(RestoreWindow, HasSameIdentityIgnoresTitleAndClues) {
    const RestoreWindow window{1, 2, "b", Date{5}, "One", SavedWindowIdentity{"main", {}, {}}};
    // Each row alters a fresh copy in one field, so a wrong answer points straight at that field.
    const auto changed = [&](auto change) {
        auto copy = window;
        change(copy);
        return copy;
    };
    const std::pair<RestoreWindow, bool> cases[] = {
        {changed([](auto& w) { w.title = "Two"; }), true},
        {changed([](auto& w) { w.identity.reset(); }), true},
        {changed([](auto& w) { w.id = 3; }), false},
        {changed([](auto& w) { w.pid = 3; }), false},
        {changed([](auto& w) { w.bundleID = "c"; }), false},
        {changed([](auto& w) { w.launchDate = Date{6}; }), false},
        {changed([](auto& w) { w.launchDate.reset(); }), false},
    };
    for (const auto& [other, same] : cases) {
        EXPECT_EQ(window.hasSameIdentity(other), same);
        // The relation has to hold both ways, which matters for the row where just one side has a
        // launch date.
        EXPECT_EQ(other.hasSameIdentity(window), same);
    }
    // A date against no date is a mismatch, but two missing dates count as equal, so a window
    // without one still matches itself.
    const auto withoutLaunch = changed([](auto& w) { w.launchDate.reset(); });
    EXPECT_TRUE(withoutLaunch.hasSameIdentity(withoutLaunch))
        << "two absent launch dates are equal";
}

} // namespace
} // namespace wynfold
