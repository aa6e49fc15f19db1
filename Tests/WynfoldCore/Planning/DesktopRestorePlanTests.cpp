// Binding saved Desktops to live ones: memory first, then position, and the Desktops to create.
#include "WynfoldCore/Planning/DesktopRestorePlan.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using Mapping = std::map<std::string, std::string>;

// Without a Space id the saved Desktop is known only by its index and is described as "S/i3"; with
// one it is described as "S/100", and the index still guides its position.
SavedAssignment window(std::uint32_t id, std::string screen, std::int64_t index,
                       std::optional<std::uint64_t> spaceID = std::nullopt) {
    return SavedAssignment{.id = id,
                           .bundleID = "com.example.app",
                           .displayID = std::move(screen),
                           .desktopIndex = index,
                           .desktopID = spaceID};
}

// Turns a window list into the set of eligible ids that the plan takes as its second argument.
std::set<std::uint32_t> idsOf(const std::vector<SavedAssignment>& assignments) {
    std::set<std::uint32_t> ids;
    for (const auto& assignment : assignments)
        ids.insert(assignment.id);
    return ids;
}

// "S/i3 -> D/new @3 keeps": saved screen and Desktop id (or "i" and index), target screen and
// Desktop ("new" when still to be created), position when bound by it, and the ordinal flag.
std::string describe(const DesktopBinding& binding) {
    auto text = binding.source.displayID + "/";
    text += binding.source.desktopID ? std::to_string(*binding.source.desktopID)
                                     : "i" + std::to_string(binding.source.legacyIndex.value_or(0));
    text += " -> " + binding.targetDisplayID + "/";
    text += binding.targetID ? std::to_string(*binding.targetID) : "new";
    if (binding.targetIndex)
        text += " @" + std::to_string(*binding.targetIndex);
    if (binding.preservesOrdinal)
        text += " keeps";
    return text;
}

// Keeps the plan's own order of bindings, so the expected lines also fix the order in which saved
// Desktops are handled.
std::vector<std::string> describe(const DesktopRestorePlan& plan) {
    std::vector<std::string> lines;
    for (const auto& binding : plan.bindings)
        lines.push_back(describe(binding));
    return lines;
}

// Treats every window as eligible; a test that needs some left out calls the constructor itself.
// An absent mapping sends each saved screen to the live screen with the same id, which is
// different from a mapping that is present but lacks the screen.
DesktopRestorePlan plan(const std::vector<SavedAssignment>& assignments,
                        const std::vector<DesktopInventory>& screens,
                        std::optional<Mapping> mapping = std::nullopt,
                        const std::vector<SavedDesktopDestination>& remembered = {}) {
    return DesktopRestorePlan(assignments, idsOf(assignments), screens, mapping, remembered);
}

using Lines = std::vector<std::string>;

// Windows 1 and 3 were on the same saved Desktop and so share one binding. Index 3 stays position
// 3 although index 2 was not used. With two live Desktops, 3 - 2 = 1 has to be created.
TEST(DesktopRestorePlan, KeepsSavedPositionsAndCountsTheDesktopsToCreate) {
    const std::vector assignments{window(1, "S", 1), window(2, "S", 3), window(3, "S", 1)};
    const auto result =
        plan(assignments, {{.displayID = "D", .desktops = {10, 11}}}, Mapping{{"S", "D"}});
    EXPECT_EQ(describe(result), (Lines{"S/i1 -> D/10 @1 keeps", "S/i3 -> D/new @3 keeps"}));
    EXPECT_EQ(result.creationCount(), 1) << "creating one Desktop at the end makes position 3";
}

// Saved indexes would collide here, since A and B both have an index 1. The saved Desktops are
// therefore sorted by screen and index (A 1, A 3, B 1) and numbered 1, 2, 3, whatever the order of
// the windows. Index 3 of A becomes position 2.
TEST(DesktopRestorePlan, SeveralSavedScreensOnOneScreenGoByPositionInTheList) {
    const std::vector assignments{window(1, "B", 1), window(2, "A", 3), window(3, "A", 1)};
    const auto result = plan(assignments, {{.displayID = "D", .desktops = {10, 11}}},
                             Mapping{{"A", "D"}, {"B", "D"}});
    EXPECT_EQ(describe(result),
              (Lines{"A/i1 -> D/10 @1 keeps", "A/i3 -> D/11 @2 keeps", "B/i1 -> D/new @3 keeps"}));
    EXPECT_EQ(result.creationCount(), 1);
}

// Index 17 is not taken as position 17, which would ask for 14 new Desktops on a screen that has
// three. The indexes still decide the order: 0 sorts before 17, so Space 6 gets position 1 and
// Space 5 position 2.
TEST(DesktopRestorePlan, IndexesOutsideOneToSixteenAreNotUsedAsPositions) {
    const std::vector assignments{window(1, "S", 17, 5), window(2, "S", 0, 6)};
    const auto result = plan(assignments, {{.displayID = "S", .desktops = {10, 11, 12}}});
    EXPECT_EQ(describe(result), (Lines{"S/6 -> S/10 @1 keeps", "S/5 -> S/11 @2 keeps"}));
    EXPECT_EQ(result.creationCount(), 0);
}

// Remembered destinations are bound before any position is given out. Space 100 takes Desktop 11,
// which is at position 2, so Space 200 cannot have its saved index 2 and goes to the free position
// 1.
TEST(DesktopRestorePlan, RememberedUUIDWinsAndItsPositionStaysFree) {
    const std::vector assignments{window(1, "S", 1, 100), window(2, "S", 2, 200)};
    const DesktopInventory screen{.displayID = "D",
                                  .desktops = {10, 11, 12},
                                  .desktopUUIDs = std::map<std::uint64_t, std::string>{
                                      {10, "U10"}, {11, "U11"}, {12, "U12"}}};
    // The entry for another screen is passed over. The next one names Desktop 99, which is not on
    // the screen, but its UUID U11 leads to Desktop 11. Its flag is carried into the binding,
    // which is why the line ends in "keeps" without a position.
    const std::vector<SavedDesktopDestination> remembered{
        {.source = {"S", 100, {}}, .displayID = "elsewhere", .desktopID = 12, .desktopUUID = "U12"},
        {.source = {"S", 100, {}},
         .displayID = "D",
         .desktopID = 99,
         .desktopUUID = "U11",
         .preservesOrdinal = true},
        {.source = {"S", 100, {}}, .displayID = "D", .desktopID = 12, .desktopUUID = "U12"},
    };
    const auto result = plan(assignments, {screen}, Mapping{{"S", "D"}}, remembered);
    EXPECT_EQ(describe(result), (Lines{"S/100 -> D/11 keeps", "S/200 -> D/10 @1 keeps"}))
        << "the first destination for this screen counts; saved index 2 is reserved for it";
}

// There is no UUID on either side, so the Space id is the only clue, and it counts only while the
// session is the same. In another session id 12 is ignored, though a Desktop 12 exists, and the
// saved index 1 leads to Desktop 10.
TEST(DesktopRestorePlan, RememberedSpaceIdCountsOnlyInItsOwnSession) {
    const std::vector assignments{window(1, "S", 1, 100)};
    const std::vector<SavedDesktopDestination> remembered{
        {.source = {"S", 100, {}}, .displayID = "D", .desktopID = 12, .sessionID = "boot-1"}};
    // Only the live session differs between the two plans, so nothing else can explain the
    // different result.
    const auto inSession = [&](std::string session) {
        return plan(assignments,
                    {{.displayID = "D", .desktops = {10, 11, 12}, .sessionID = session}},
                    Mapping{{"S", "D"}}, remembered);
    };
    EXPECT_EQ(describe(inSession("boot-1")), (Lines{"S/100 -> D/12"}));
    EXPECT_EQ(describe(inSession("boot-2")), (Lines{"S/100 -> D/10 @1 keeps"}));
}

// A live Desktop is given to one saved Desktop only. Both remember Desktop 12, and the one with
// saved index 1 is handled first although its window is listed second. The other has index 3, the
// position of Desktop 12 itself, so it moves to the first free one, Desktop 10.
TEST(DesktopRestorePlan, TwoKeysWithOneRememberedTargetShareItInOrder) {
    const std::vector assignments{window(1, "S", 3, 100), window(2, "S", 1, 200)};
    const DesktopInventory screen{.displayID = "S",
                                  .desktops = {10, 11, 12},
                                  .desktopUUIDs = std::map<std::uint64_t, std::string>{{12, "U"}}};
    const std::vector<SavedDesktopDestination> remembered{
        {.source = {"S", 100, {}}, .displayID = "S", .desktopID = 12, .desktopUUID = "U"},
        {.source = {"S", 200, {}}, .displayID = "S", .desktopID = 12, .desktopUUID = "U"},
    };
    const auto result = plan(assignments, {screen}, std::nullopt, remembered);
    EXPECT_EQ(describe(result), (Lines{"S/200 -> S/12", "S/100 -> S/10 @1 keeps"}))
        << "the Desktop with index 1 sorts first and takes the target; the other is placed by "
           "position, and its saved index 3 stays reserved for the target";
}

// The clues are stored on the window here, not in a list of remembered destinations. A UUID is
// tried first and decides alone when present; the Space id needs the same session; the saved index
// is what remains.
TEST(DesktopRestorePlan, SavedWindowClues) {
    struct Case {
        std::string name;
        std::optional<std::string> desktopUUID;
        std::optional<std::string> savedSession;
        std::optional<std::string> liveSession;
        std::string screen;
        Lines expected;
    };
    // The UUID U43 wins over the saved Space id 42. With U99, Desktop 42 is live and the session
    // matches, yet the id is not used, because the UUID says that the saved Desktop is gone. The
    // last case has the same ids and session, but the window was saved on S and goes to D.
    const std::vector<Case> cases{
        {"same session keeps the Space id", {}, "boot-1", "boot-1", "S", {"S/42 -> S/42"}},
        {"a new session falls back to the position",
         {},
         "boot-1",
         "boot-2",
         "S",
         {"S/42 -> S/41 @1 keeps"}},
        {"no live session falls back", {}, "boot-1", {}, "S", {"S/42 -> S/41 @1 keeps"}},
        {"a UUID is trusted across sessions", "U43", "boot-1", "boot-2", "S", {"S/42 -> S/43"}},
        {"a UUID that is gone does not fall back to the Space id",
         "U99",
         "boot-1",
         "boot-1",
         "S",
         {"S/42 -> S/41 @1 keeps"}},
        {"another screen never trusts the saved window",
         {},
         "boot-1",
         "boot-1",
         "D",
         {"S/42 -> D/41 @1 keeps"}},
    };
    for (const auto& testCase : cases) {
        auto saved = window(1, "S", 1, 42);
        saved.desktopUUID = testCase.desktopUUID;
        saved.desktopSessionID = testCase.savedSession;
        // Desktop 41 has no UUID. It is first in the list, so it is the one reached when the saved
        // index 1 decides.
        const DesktopInventory screen{
            .displayID = testCase.screen,
            .desktops = {41, 42, 43},
            .desktopUUIDs = std::map<std::uint64_t, std::string>{{42, "U42"}, {43, "U43"}},
            .sessionID = testCase.liveSession};
        // Apart from the last case, the mapping sends S to itself, which is what lets the window's
        // own clues count.
        EXPECT_EQ(describe(plan({saved}, {screen}, Mapping{{"S", testCase.screen}})),
                  testCase.expected)
            << testCase.name;
    }
}

// Only window 3 is eligible, so index 1 gets no binding, but index 3 is not moved forward. One
// Desktop is live, so 3 - 1 = 2 must be created for a single binding.
TEST(DesktopRestorePlan, DesktopWithoutEligibleWindowsHoldsItsPosition) {
    const std::vector assignments{window(1, "S", 1), window(2, "S", 1), window(3, "S", 3)};
    const auto result = DesktopRestorePlan(assignments, {3}, {{.displayID = "D", .desktops = {10}}},
                                           Mapping{{"S", "D"}}, {});
    EXPECT_EQ(describe(result), (Lines{"S/i3 -> D/new @3 keeps"}));
    EXPECT_EQ(result.creationCount(), 2);

    // Two saved screens go to one, so positions follow the sorted list: A comes first and takes
    // position 1 although window 4 is not eligible. B gets position 2, which is Desktop 11, and
    // not its saved index 1.
    const std::vector twoScreens{window(4, "A", 2), window(5, "B", 1)};
    const auto skipped =
        DesktopRestorePlan(twoScreens, {5}, {{.displayID = "D", .desktops = {10, 11}}},
                           Mapping{{"A", "D"}, {"B", "D"}}, {});
    EXPECT_EQ(describe(skipped), (Lines{"B/i1 -> D/11 @2 keeps"}))
        << "the skipped Desktop still takes the first position";
}

// Whether a saved screen takes part depends on the mapping, or on a live screen with its id when
// there is none. C had index 2 and A has one Desktop, so its target is still to be created.
TEST(DesktopRestorePlan, ScreensWithoutDestinationGetNoBindings) {
    const std::vector assignments{window(1, "A", 1), window(2, "B", 1), window(3, "C", 2)};
    const std::vector<DesktopInventory> screens{{.displayID = "A", .desktops = {10}},
                                                {.displayID = "B", .desktops = {20}}};
    EXPECT_EQ(describe(plan(assignments, screens, Mapping{{"C", "A"}})),
              (Lines{"C/i2 -> A/new @2 keeps"}))
        << "a present mapping without A or B leaves them out";
    const auto ownScreens = plan(assignments, screens);
    EXPECT_EQ(describe(ownScreens), (Lines{"A/i1 -> A/10 @1 keeps", "B/i1 -> B/20 @1 keeps"}))
        << "without a mapping, C is not connected";
    EXPECT_EQ(ownScreens.creationCount(), 0);
}

// Each screen is brought up to the highest position it needs, and the missing Desktops are added
// up: 3 - 1 = 2 on A and 2 - 0 = 2 on B. A screen with no Desktops at all is counted like any
// other.
TEST(DesktopRestorePlan, CreationIsCountedPerScreen) {
    const std::vector assignments{window(1, "A", 3), window(2, "B", 2)};
    const auto result = plan(
        assignments, {{.displayID = "A", .desktops = {10}}, {.displayID = "B", .desktops = {}}});
    EXPECT_EQ(result.creationCount(), 4);
}

} // namespace
} // namespace wynfold
