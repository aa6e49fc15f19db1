// Saved screens of a setup, the layout remembered for a set of connected screens, and which
// connected screen takes each saved screen.
#include "WynfoldCore/Matching/ScreenMatching.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using Mapping = std::map<std::string, std::string>;

// The last field is the kind: true for built-in, false for external and empty when unknown.
// Mapping may pair screens by it.
SavedScreen builtIn(std::string id) {
    return {id, "Built-in " + id, true};
}
SavedScreen external(std::string id) {
    return {id, "External " + id, false};
}
SavedScreen unknownKind(std::string id) {
    return {id, "Screen " + id, std::nullopt};
}

// A setup with one window on each of the given screens.
SavedSetup setupOn(const std::vector<std::string>& displayIDs,
                   std::optional<std::vector<SavedScreen>> stored = std::nullopt,
                   std::optional<std::vector<SavedRestoreLayout>> layouts = std::nullopt) {
    // Windows are numbered from 1 in the order of the ids, and an id given twice puts two windows
    // on that screen. Leaving out the stored screens gives a setup that knows its screens just
    // from its windows.
    SavedSetup setup{.name = "Desk"};
    std::uint32_t number = 1;
    for (const auto& id : displayIDs)
        setup.assignments.push_back(
            SavedAssignment{.id = number++, .bundleID = "org.example.App", .displayID = id});
    setup.screens = std::move(stored);
    setup.restoreLayouts = std::move(layouts);
    return setup;
}

// Goes through `make`, whereas the layout in reversed order further down is filled in field by
// field.
SavedRestoreLayout layout(std::vector<std::string> screenIDs, Mapping mapping) {
    return SavedRestoreLayout::make(std::move(screenIDs), std::move(mapping), {});
}

TEST(ScreenMatching, SavedScreensAreTheOnesTheWindowsUse) {
    // The windows use A, B and C, and the result is in order of id, not of the windows. "Unused"
    // is dropped as no window is on it. B was not stored, so it gets a made-up name with the
    // number 2, its place among the three, and an unknown kind.
    const auto setup =
        setupOn({"C", "A", "B", "A"},
                std::vector{external("C"), builtIn("A"), external("Unused"), unknownKind("A")});
    EXPECT_EQ(ScreenMatching::savedScreens(setup),
              (std::vector{builtIn("A"), SavedScreen{"B", "Saved screen 2", std::nullopt},
                           external("C")}))
        << "stored screens as stored, the first of two with one id; a made-up name counts the "
           "screen's place among all of them";
    EXPECT_EQ(ScreenMatching::savedScreens(setupOn({"B", "A"})),
              (std::vector{SavedScreen{"A", "Saved screen 1", std::nullopt},
                           SavedScreen{"B", "Saved screen 2", std::nullopt}}));
    // A stored screen alone is not enough: without windows there are no saved screens.
    EXPECT_TRUE(ScreenMatching::savedScreens(setupOn({}, std::vector{builtIn("A")})).empty());
}

TEST(ScreenMatching, RememberedLayoutIsForExactlyTheConnectedScreens) {
    // This layout and the reversed one below are for the same two screens but send X to different
    // ones, so the result tells which of them was chosen.
    const auto forAB = layout({"B", "A"}, {{"X", "A"}});
    const auto forABC = layout({"A", "B", "C"}, {{"X", "C"}});
    // A layout read from a file may hold its screens in any order.
    const SavedRestoreLayout forBA{{"B", "A"}, {{"X", "B"}}, {}};
    const auto setup = setupOn({"X"}, std::nullopt, std::vector{forABC, forBA, forAB});

    EXPECT_EQ(ScreenMatching::rememberedLayout(setup, {external("B"), external("A")}), forBA)
        << "the first that fits";
    EXPECT_EQ(
        ScreenMatching::rememberedLayout(setup, {external("A"), external("C"), external("B")}),
        forABC);
    EXPECT_EQ(ScreenMatching::rememberedLayout(
                  setup, {external("A"), external("B"), external("C"), external("D")}),
              std::nullopt)
        << "one more screen connected";
    // A and A are two screens by count, like A and B, but the ids must agree one for one.
    EXPECT_EQ(ScreenMatching::rememberedLayout(setup, {external("A"), external("A")}), std::nullopt)
        << "a repeated id counts as often as it occurs";
    EXPECT_EQ(ScreenMatching::rememberedLayout(setupOn({"X"}), {external("A")}), std::nullopt);
}

// The expected mapping goes from saved to connected screen and is compared whole, so a saved
// screen missing from it must be left without a target for the user to choose.
struct MappingCase {
    const char* name;
    SavedSetup setup;
    std::vector<SavedScreen> connected;
    Mapping expected;
};

TEST(ScreenMatching, Mapping) {
    // Describes A and B only. A setup that also uses C, or has no stored B, therefore gets a
    // made-up screen of unknown kind there.
    const std::vector storedAB{builtIn("A"), external("B")};
    // The cases show an order of rules. Remembered entries whose target is still connected go
    // first, then screens with the same id, then a built-in or external pair when it is the only
    // one of its kind on both sides, and at last a single saved screen left over takes a single
    // connected one. With A external and B made up, A takes external D by kind, and B then gets C
    // as the last one left. Several saved screens may share a target, as when a layout sends B to
    // A and A keeps itself.
    const MappingCase cases[] = {
        {"the same screens",
         setupOn({"A", "B"}, storedAB),
         {external("B"), builtIn("A")},
         {{"A", "A"}, {"B", "B"}}},
        {"a remembered swapped pair beats the same screens",
         setupOn({"A", "B"}, storedAB, std::vector{layout({"A", "B"}, {{"A", "B"}, {"B", "A"}})}),
         {builtIn("A"), external("B")},
         {{"A", "B"}, {"B", "A"}}},
        {"a connected screen the layout leaves out keeps itself, though taken",
         setupOn({"A", "B"}, storedAB, std::vector{layout({"A", "B"}, {{"B", "A"}})}),
         {builtIn("A"), external("B")},
         {{"A", "A"}, {"B", "A"}}},
        {"remembered entries for screens the setup no longer uses stay",
         setupOn({"A"}, storedAB, std::vector{layout({"A", "B"}, {{"Old", "B"}})}),
         {builtIn("A"), external("B")},
         {{"A", "A"}, {"Old", "B"}}},
        {"a remembered target that is gone is dropped and matched again",
         setupOn({"A", "B"}, storedAB, std::vector{layout({"A", "C"}, {{"B", "D"}})}),
         {builtIn("A"), external("C")},
         {{"A", "A"}, {"B", "C"}}},
        {"a missing screen takes the one screen left",
         setupOn({"A", "B"}, storedAB),
         {builtIn("A"), unknownKind("C")},
         {{"A", "A"}, {"B", "C"}}},
        {"a missing screen with two screens left is for the user",
         setupOn({"A", "B"}, storedAB),
         {builtIn("A"), external("C"), external("D")},
         {{"A", "A"}}},
        {"one connected screen takes every saved screen",
         setupOn({"A", "B", "C"}, storedAB, std::vector{layout({"Z"}, {{"A", "Y"}, {"B", "Z"}})}),
         {external("Z")},
         {{"A", "Z"}, {"B", "Z"}, {"C", "Z"}}},
        {"built-in to built-in and external to external",
         setupOn({"A", "B"}, storedAB),
         {external("D"), builtIn("C")},
         {{"A", "C"}, {"B", "D"}}},
        {"two externals for two externals are for the user",
         setupOn({"A", "B"}, std::vector{external("A"), external("B")}),
         {external("C"), external("D")},
         {}},
        {"a made-up screen is never paired by kind",
         setupOn({"A", "B"}, std::vector{builtIn("A")}),
         {builtIn("C"), external("D")},
         {{"A", "C"}, {"B", "D"}}},
        {"a made-up screen does not stand in the way of a pair by kind",
         setupOn({"A", "B"}, std::vector{external("A")}),
         {builtIn("C"), external("D")},
         {{"A", "D"}, {"B", "C"}}},
        {"connected screens of unknown kind are never paired by kind",
         setupOn({"A", "B"}, storedAB),
         {unknownKind("C"), unknownKind("D")},
         {}},
        {"no connected screens",
         setupOn({"A"}, storedAB, std::vector{layout({}, {{"A", "A"}})}),
         {},
         {}},
    };
    // The case name is added to a failure, since all cases share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(ScreenMatching::mapping(c.setup, c.connected), c.expected) << c.name;
}

} // namespace
} // namespace wynfold
