// Before the engine touches a window it checks that the window still belongs to the app launch it
// was read from; app recovery asks for recorded identities, for windows once found not standard,
// and whether an app shows a window at all.
#include "Support/TestAppIDs.h"
#include "Support/WindowWorld.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::AXError;
using platform::simulated::SimulatedWindow;
using testing::editorID;
using testing::WindowWorld;

// Compared as exact text, including the curly apostrophe.
constexpr const char* refreshing =
    "This desktop environment is refreshing this window’s information.";

struct WindowIdentity : ::testing::Test, WindowWorld {
    WindowIdentity() {
        editorPID = world.app(editorID, "Editor");
        notes = open(editorID, "notes.txt", 1, [](SimulatedWindow& w) { w.identifier = "main"; });
    }

    // Runs a detailed inventory, so it also refreshes the engine's caches. value() throws when the
    // window is not listed, which ends the test there.
    AppWindow read(std::uint32_t window) { return find(detailed(), window).value(); }

    // What `validateIdentity` throws, or nothing when the window is valid.
    std::optional<WynfoldError> failure(const AppWindow& window) {
        // Other exception types are not caught here and fail the test instead of passing for a
        // verdict.
        try {
            windows().validateIdentity(window);
        } catch (const WynfoldError& error) {
            return error;
        }
        return std::nullopt;
    }

    std::int32_t editorPID = 0;
    std::uint32_t notes = 0;
};

TEST_F(WindowIdentity, TheSameWindowOfTheSameLaunchIsValid) {
    EXPECT_EQ(failure(read(notes)), std::nullopt);
}

TEST_F(WindowIdentity, AnotherLaunchAnotherAppOrAClosedWindowIsGone) {
    const auto window = read(notes);
    // The window is still open and its number unchanged; a bundle ID that does not match is enough
    // to reject it. This check has to come before the window is closed, or it would prove nothing.
    auto renamed = window;
    renamed.bundleID = "org.example.Other";
    EXPECT_EQ(failure(renamed), WynfoldError::windowGone());

    world.desktop.closeWindow(notes);
    EXPECT_EQ(failure(window), WynfoldError::windowGone()) << "missing from three readings";

    // "other" keeps the launch date it was read with, while the app moves on to one 3 s later.
    const auto other = read(open(editorID, "other.txt"));
    world.desktop.app(editorID)->launchDate = world.clock.date().adding(3);
    EXPECT_EQ(failure(other), WynfoldError::windowGone()) << "relaunched under the same pid";

    world.desktop.quit(editorID);
    EXPECT_EQ(failure(other), WynfoldError::windowGone());
}

TEST_F(WindowIdentity, AWindowTheListIsNotReadyToGiveIsNotReady) {
    const auto window = read(notes);
    // Validation reads the window list up to three times. With two readings skipped, the window
    // turns up in the third, which makes it not ready rather than gone.
    const std::pair<const char*, std::function<void(SimulatedWindow&)>> cases[] = {
        {refreshing, [](SimulatedWindow& w) { w.skippedListReads = 2; }},
        {refreshing, [](SimulatedWindow& w) { w.listsOwner = false; }},
        {"The app has not made its window position available yet.",
         [](SimulatedWindow& w) { w.listsBounds = false; }},
    };
    for (const auto& [text, quirk] : cases) {
        SimulatedWindow& listed = *world.desktop.window(notes);
        quirk(listed);
        // The same record, read before any quirk, is checked each time, so the differing answers
        // come from the window list alone.
        EXPECT_EQ(failure(window), WynfoldError::windowNotReady(text)) << text;
        // Just the two flags need putting back; the skipped readings were used up by the
        // validation itself.
        listed.listsOwner = true;
        listed.listsBounds = true;
    }

    world.desktop.window(notes)->skippedListReads = 3;
    EXPECT_EQ(failure(window), WynfoldError::windowGone()) << "missing from all three";
    // A list that cannot be read says nothing about the window, so the answer goes back from gone
    // to not ready.
    world.desktop.setWindowListReadable(false);
    EXPECT_EQ(failure(window),
              WynfoldError::windowNotReady(
                  "This desktop environment has not made the window inventory available yet."));
}

TEST_F(WindowIdentity, TheRecordedIdentityBelongsToOneLaunch) {
    const auto before = read(notes);
    EXPECT_EQ(windows().verifiedIdentity(before),
              SavedWindowIdentity{.accessibilityIdentifier = "main"});

    world.desktop.window(notes)->identifier = "relaunched";
    world.desktop.app(editorID)->launchDate = world.clock.date().adding(3);
    // This reading stores the new launch's identity under the same window number. Only then does
    // asking for "before" show that the launch is compared, and not just that the cache is empty.
    const auto after = read(notes);

    EXPECT_EQ(windows().verifiedIdentity(before), std::nullopt)
        << "the number is cached, but for the new launch";
    EXPECT_EQ(windows().verifiedIdentity(after),
              SavedWindowIdentity{.accessibilityIdentifier = "relaunched"});
}

TEST_F(WindowIdentity, ExcludedCandidatesAreKnownNonStandardWindowsOnOneSpace) {
    world.app("org.example.Paint", "Paint");
    const auto palette =
        open(editorID, "palette", 1, [](SimulatedWindow& w) { w.subrole = "AXFloatingWindow"; });
    const auto everywhere =
        open(editorID, "toolbox", 1, [](SimulatedWindow& w) { w.subrole = "AXFloatingWindow"; });
    world.desktop.window(everywhere)->spaces.push_back(world.desktopID(0, 2));
    open("org.example.Paint", "colours", 1,
         [](SimulatedWindow& w) { w.subrole = "AXFloatingWindow"; });
    // Records the floating windows as not standard; the candidates below are drawn from such
    // verdicts.
    detailed();

    // Of the windows open here, notes.txt is standard, "toolbox" is on two Spaces and "colours"
    // belongs to an app that was not asked for, which leaves the palette.
    EXPECT_EQ(ids(windows().excludedRecoveryCandidates({editorID})),
              std::vector<std::uint32_t>{palette});
    // The verdicts are still cached, but without a readable list no candidate is offered.
    world.desktop.setWindowListReadable(false);
    EXPECT_TRUE(windows().excludedRecoveryCandidates({editorID}).empty());
}

// The fixture's notes.txt is the editor's one window at first, so changing its subrole changes the
// answer for the whole app. No inventory has to run before presence() is asked.
struct AppPresence : WindowIdentity {
    AppWindowPresence presence() { return windows().appWindowPresence(editorID); }
};

TEST_F(AppPresence, AStandardWindowOrADialogIsPresent) {
    EXPECT_EQ(presence(), AppWindowPresence::present);
    // Presence is wider than the inventory, which drops a window once it reads as a dialog.
    for (const auto* subrole : {"AXDialog", "AXSystemDialog"}) {
        world.desktop.window(notes)->subrole = subrole;
        EXPECT_EQ(presence(), AppWindowPresence::present) << subrole;
    }
}

TEST_F(AppPresence, NoWindowOrOnlyReadableOtherSurfacesIsAbsent) {
    // The subrole can be read and is neither a standard window nor a dialog, so the answer is a
    // firm absent, not unknown.
    world.desktop.window(notes)->subrole = "AXFloatingWindow";
    EXPECT_EQ(presence(), AppWindowPresence::absent);

    world.desktop.closeWindow(notes);
    open(editorID, "closed", 1, [](SimulatedWindow& w) { w.isOrderedOut = true; });
    EXPECT_EQ(presence(), AppWindowPresence::absent) << "a closed surface shows nothing";

    EXPECT_EQ(windows().appWindowPresence("org.example.NotRunning"), AppWindowPresence::absent);
    // An app that is not running has no windows whatever Accessibility allows, so missing trust
    // does not turn this into unknown as it does for a running app.
    world.desktop.setTrusted(false);
    EXPECT_EQ(windows().appWindowPresence("org.example.NotRunning"), AppWindowPresence::absent);
}

TEST_F(AppPresence, WhatCannotBeReadIsUnknown) {
    // From here the undisturbed answer would be absent, so each unknown below is due to the one
    // thing that was spoiled.
    world.desktop.window(notes)->subrole = "AXFloatingWindow";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"not trusted", [&] { world.desktop.setTrusted(false); }},
        {"window list unreadable", [&] { world.desktop.setWindowListReadable(false); }},
        {"app's windows unreadable",
         [&] { world.desktop.app(editorID)->windowListError = AXError::cannotComplete; }},
        {"subrole unreadable", [&] { world.desktop.window(notes)->subrole.reset(); }},
    };
    for (const auto& [what, spoil] : cases) {
        spoil();
        EXPECT_EQ(presence(), AppWindowPresence::unknown) << what;
        // Everything is put back after each case, whichever one ran, so that failures do not add
        // up and hide each other.
        world.desktop.setTrusted(true);
        world.desktop.setWindowListReadable(true);
        world.desktop.app(editorID)->windowListError = AXError::success;
        world.desktop.window(notes)->subrole = "AXFloatingWindow";
    }
}

TEST_F(AppPresence, AWindowOnAnotherDesktopIsUnknownUntilCachedAsStandard) {
    // Otherwise notes.txt, a standard window, would make the app present by itself.
    world.desktop.closeWindow(notes);
    const auto away = open(editorID, "away", 2);
    EXPECT_EQ(presence(), AppWindowPresence::unknown) << "no element, no verdict";

    // Seen as a standard window on the showing Desktop, then moved away by the user; its
    // element dies with the move, the verdict stays.
    world.desktop.window(away)->spaces = {world.desktopID(0, 1)};
    // This inventory stores the standard verdict; without it the last expectation would be
    // unknown, as above.
    detailed();
    world.desktop.window(away)->spaces = {world.desktopID(0, 2)};
    // With the element unusable, present can come from the cached verdict alone.
    world.desktop.makeElementStale(away);
    EXPECT_EQ(presence(), AppWindowPresence::present);
}

} // namespace
} // namespace wynfold
