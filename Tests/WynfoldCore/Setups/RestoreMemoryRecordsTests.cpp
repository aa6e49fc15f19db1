// The keys of saved Desktops and the screen order of remembered layouts.
#include "WynfoldCore/Setups/SavedRestoreLayout.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace wynfold {
namespace {

SavedAssignment windowOn(std::optional<std::uint64_t> desktopID, std::int64_t index) {
    return SavedAssignment{
        .id = 1, .displayID = "screen", .desktopIndex = index, .desktopID = desktopID};
}

TEST(SavedDesktopKey, UsesTheSpaceIdWhenThereIsOneElseTheIndex) {
    EXPECT_EQ(SavedDesktopKey::of(windowOn(7, 2)), (SavedDesktopKey{"screen", 7, std::nullopt}));
    EXPECT_EQ(SavedDesktopKey::of(windowOn(std::nullopt, 2)),
              (SavedDesktopKey{"screen", std::nullopt, 2}));

    const auto second = SavedDesktopKey::of(windowOn(5, 2));
    const auto third = SavedDesktopKey::of(windowOn(5, 3));
    EXPECT_EQ(second, third) << "windows with one Space id share a Desktop whatever their index";
    EXPECT_EQ(std::hash<SavedDesktopKey>{}(second), std::hash<SavedDesktopKey>{}(third));
    EXPECT_EQ((std::unordered_set<SavedDesktopKey>{second, third}).size(), 1u);
}

TEST(SavedRestoreLayout, MakeSortsScreensButStoredOrderCounts) {
    const auto made = SavedRestoreLayout::make({"B", "A"}, {{"x", "A"}}, {});
    EXPECT_EQ(made.screenIDs, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(made, SavedRestoreLayout::make({"A", "B"}, {{"x", "A"}}, {}));

    const SavedRestoreLayout decoded{{"B", "A"}, {{"x", "A"}}, {}};
    EXPECT_NE(decoded, made) << "a layout read from a file keeps its stored order";
    EXPECT_EQ(SavedRestoreLayout::make({"b", "B", "a"}, {}, {}).screenIDs,
              (std::vector<std::string>{"B", "a", "b"}))
        << "plain case-sensitive order";
}

TEST(SavedDesktopDestination, AbsentFlagDiffersFromFalse) {
    const SavedDesktopDestination absent{.source = {"s", 1, {}}, .displayID = "d", .desktopID = 3};
    auto withFalse = absent;
    withFalse.preservesOrdinal = false;
    EXPECT_NE(absent, withFalse);
}

TEST(RestoreWindow, TitleCountsForEquality) {
    const RestoreWindow window{1, 2, "b", std::nullopt, "One", std::nullopt};
    auto retitled = window;
    retitled.title = "Two";
    EXPECT_NE(window, retitled);
}

} // namespace
} // namespace wynfold
