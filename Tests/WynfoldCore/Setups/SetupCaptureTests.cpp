// Two captures have the same composition when the same windows sit on the same screens and
// Desktops and the same apps were left out.
#include "WynfoldCore/Setups/SetupCapture.h"

#include <functional>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Carries both a launch date and a Desktop id, so a case can clear either one as well as change
// it. Frame, Desktop UUID and window identity are left unset, so the cases that fill them in go
// from an absent value to a present one.
SavedAssignment editorWindow() {
    return SavedAssignment{.id = 101,
                           .pid = 40,
                           .bundleID = "org.example.Editor",
                           .appName = "Editor",
                           .launchDate = Date{500},
                           .displayID = "SCREEN-A",
                           .desktopIndex = 2,
                           .desktopID = 7,
                           .windowTitle = "notes.txt"};
}

// Has no launch date and no Desktop id, so each comparison with this window on both sides also
// needs two absent values to count as equal.
SavedAssignment terminalWindow() {
    return SavedAssignment{.id = 202,
                           .pid = 41,
                           .bundleID = "org.example.Terminal",
                           .appName = "Terminal",
                           .displayID = "SCREEN-B",
                           .desktopIndex = 1};
}

// Omitted apps default to an empty list, so tests that pass only windows can differ in nothing but
// their windows.
SetupCapture capture(std::vector<SavedAssignment> assignments,
                     std::vector<std::string> omittedApps = {}) {
    return SetupCapture{std::move(assignments), std::move(omittedApps)};
}

TEST(SetupCapture, ChangesToTheEditorWindow) {
    // A case edits one copy of the editor window through `change`; `sameComposition` is the answer
    // expected when the edited capture is compared with the untouched one.
    struct Case {
        const char* what;
        std::function<void(SavedAssignment&)> change;
        bool sameComposition;
    };
    const Case cases[] = {
        {"nothing", [](SavedAssignment&) {}, true},
        {"its frame",
         [](SavedAssignment& window) {
             window.windowSize = Size{800, 600};
             window.windowPlacement =
                 SavedWindowPlacement{Rect::make(0, 0, 800, 600), Rect::make(0, 0, 1440, 900)};
         },
         true},
        {"its title", [](SavedAssignment& window) { window.windowTitle = "todo.txt"; }, true},
        {"its app name, Desktop UUID and identity",
         [](SavedAssignment& window) {
             // Three fields change at once. Since the expected answer is still "same", none of the
             // three may count on its own.
             window.appName = "Editor Pro";
             window.desktopUUID = "UUID";
             window.windowIdentity = SavedWindowIdentity{"main", std::nullopt, std::nullopt};
         },
         true},
        {"another Desktop index", [](SavedAssignment& window) { window.desktopIndex = 3; }, false},
        {"another Desktop id", [](SavedAssignment& window) { window.desktopID = 8; }, false},
        {"no Desktop id", [](SavedAssignment& window) { window.desktopID.reset(); }, false},
        {"another screen", [](SavedAssignment& window) { window.displayID = "SCREEN-B"; }, false},
        {"a relaunch with a new pid", [](SavedAssignment& window) { window.pid = 99; }, false},
        {"a relaunch with a new launch date",
         [](SavedAssignment& window) { window.launchDate = Date{600}; }, false},
        {"no launch date", [](SavedAssignment& window) { window.launchDate.reset(); }, false},
        {"another window number", [](SavedAssignment& window) { window.id = 102; }, false},
        {"another app", [](SavedAssignment& window) { window.bundleID = "org.example.Other"; },
         false},
    };
    // The terminal window is identical on both sides in every case, so the edited editor window
    // alone decides the result.
    const auto previewed = capture({editorWindow(), terminalWindow()});
    for (const auto& [what, change, sameComposition] : cases) {
        // Each case starts from a fresh window. With a shared one, the Desktop index 3 set by one
        // case would stay, and every later case would come out as different whatever its own
        // change did.
        auto window = editorWindow();
        change(window);
        EXPECT_EQ(capture({window, terminalWindow()}).hasSameComposition(previewed),
                  sameComposition)
            << what;
    }
}

TEST(SetupCapture, WindowOrderAndRepeatsDoNotCount) {
    const auto previewed = capture({editorWindow(), terminalWindow()});
    EXPECT_TRUE(capture({terminalWindow(), editorWindow()}).hasSameComposition(previewed));
    // Three entries stand against two here, with window 202 listed twice, and the answer is still
    // "same": what counts is which windows occur, not how often.
    EXPECT_TRUE(capture({terminalWindow(), editorWindow(), terminalWindow()})
                    .hasSameComposition(previewed));
    // A missing window does count: 101 alone is not the same as 101 and 202.
    EXPECT_FALSE(capture({editorWindow()}).hasSameComposition(previewed));
    EXPECT_TRUE(capture({}).hasSameComposition(capture({})));
}

TEST(SetupCapture, OmittedAppsCompareAsSortedLists) {
    struct Case {
        std::vector<std::string> left;
        std::vector<std::string> right;
        bool same;
    };
    // Sorting removes the order but keeps repeats, so one "Mail" differs from two, unlike the
    // repeated windows above. Case matters as well. The two spellings of Café have different
    // bytes, one with a single é and one with an e followed by a combining accent, so comparing
    // raw bytes would wrongly tell them apart.
    const Case cases[] = {
        {{"Mail", "Notes"}, {"Notes", "Mail"}, true},
        {{"Mail"}, {"Mail", "Mail"}, false},
        {{"Mail"}, {"mail"}, false},
        {{"Caf\u00E9"}, {"Cafe\u0301"}, true}, // canonically equivalent names
        {{}, {"Mail"}, false},
    };
    // Both captures hold the same editor window, which leaves the lists of omitted apps as the
    // only possible difference.
    for (const auto& [left, right, same] : cases)
        EXPECT_EQ(
            capture({editorWindow()}, left).hasSameComposition(capture({editorWindow()}, right)),
            same)
            << ::testing::PrintToString(left) << " vs " << ::testing::PrintToString(right);
}

} // namespace
} // namespace wynfold
