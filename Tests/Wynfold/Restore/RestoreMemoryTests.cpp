// What a restore remembers in setups.json: the window each saved window went to, the browser
// profiles chosen in the review and the Desktop layout per combination of screens. Each write
// goes to the file first, happens only when something changed, and never while the file is
// unreadable. Also the ordinary windows that every restore step works with.
#include "Support/EngineWorld.h"
#include "Support/InstalledBrowser.h"
#include "Support/RecordingRestoreHost.h"
#include "Support/TestAppIDs.h"
#include "Wynfold/Restore/RestoreMemory.h"
#include "Wynfold/RestoreRun/DesktopReading.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::chromeID;
using testing::editorID;
using testing::RecordingRestoreHost;

// These tests drive the restore's memory against a simulated desktop and a recording host, then
// compare three things: the setups the host holds, the lists it wrote and the activity it logged.
// A test first edits `work`, then calls start(), which hands the host its own copy, so later edits
// to `work` do not reach it. Window matches are written later and need settleSetupWrites() before
// stored() is read, while profile choices and layouts are written before their call returns.
// Errors are compared by their full sentence.
const Date editorLaunch{700000000};

// Title, window identity and last match stay unset, so any of them found in a written setup was
// put there by the test or by the code under test. The process number 30 differs from the 40 of
// notesWindow, as after an app was started again.
SavedAssignment entry(std::uint32_t id, std::string bundleID = editorID) {
    return SavedAssignment{.id = id,
                           .pid = 30,
                           .bundleID = std::move(bundleID),
                           .appName = "Editor",
                           .displayID = "A"};
}

// Windows made here differ only in their number unless a title is given, and they are on no
// Desktop until a test fills in `spaces`.
AppWindow notesWindow(std::uint32_t id, std::string title = "Notes") {
    return AppWindow{.id = id,
                     .pid = 40,
                     .bundleID = editorID,
                     .appName = "Editor",
                     .title = std::move(title),
                     .launchDate = editorLaunch,
                     .identity = SavedWindowIdentity{.document = "/notes.txt"}};
}

// The mapping and the source stay on screen "A" whatever screens are listed, so two layouts differ
// only in their screens and in the target Desktop. That number, 5 or 6, tells which of two layouts
// was kept.
SavedRestoreLayout layoutFor(std::vector<std::string> screenIDs, std::uint64_t desktopID = 5) {
    return SavedRestoreLayout{
        .screenIDs = std::move(screenIDs),
        .screenMapping = {{"A", "A"}},
        .destinations = {SavedDesktopDestination{.source = {.displayID = "A", .desktopID = 1},
                                                 .displayID = "A",
                                                 .desktopID = desktopID}}};
}

// Gives an empty text when nothing was thrown, so a comparison with an expected sentence fails
// then too. An exception of another type passes through and fails the test.
std::string errorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const WynfoldError& error) {
        return error.description();
    }
    return "";
}

// One screen with two Desktops and the editor running, the engine on it, and the setup "Work"
// held by a recording host.
struct RestoreMemory : ::testing::Test {
    testing::EngineWorld fixture;
    testing::TemporaryFolder browserData;
    // The saved windows are numbered from 1 but indexed from 0: number 3, the browser window, is
    // assignments[2].
    SavedSetup work{.id = UUID::random(),
                    .name = "Work",
                    .assignments = {entry(1), entry(2), entry(3, chromeID)}};
    // Null until start() has run; stored() and memory() both dereference it.
    std::unique_ptr<RecordingRestoreHost> host;

    void SetUp() override {
        fixture.world.screen("Built-in Display", Rect::make(0, 0, 1440, 900), 2,
                             platform::simulated::ScreenKind::builtIn);
        fixture.world.app(editorID, "Editor");
    }

    // Call it after the last change to `work`. It also starts the trace that memoryWrites() reads.
    RecordingRestoreHost& start() {
        auto& engine = fixture.startEngine();
        host = std::make_unique<RecordingRestoreHost>(fixture.world.clock, *fixture.profiles,
                                                      SetupList{work});
        host->engine = &engine;
        fixture.startTrace(engine);
        return *host;
    }
    // What the restore remembers, written through the host.
    wynfold::RestoreMemory memory() { return {*host, *fixture.engine}; }

    // The setup as last written.
    SavedSetup stored() const { return host->writes().back().front(); }
    // A counter that was never raised is absent from the map and reads as 0.
    std::int64_t memoryWrites() const {
        const auto& counters = fixture.trace.counters();
        const auto found = counters.find("window_memory_writes");
        return found == counters.end() ? 0 : found->second;
    }
};

TEST_F(RestoreMemory, OrdinaryWindowsAreOnExactlyOneDesktopOfAConnectedScreen) {
    auto& engine = fixture.startEngine();
    const auto first = fixture.world.desktopID(0, 1);
    const auto second = fixture.world.desktopID(0, 2);
    auto everywhere = notesWindow(11);
    // On two Desktops at once, so it belongs to no single one.
    everywhere.spaces = {first, second};
    auto elsewhere = notesWindow(12);
    // 999 is the number of a Desktop that no connected screen has.
    elsewhere.spaces = {999};
    auto nowhere = notesWindow(13);
    auto ordinary = notesWindow(14);
    ordinary.spaces = {second};
    auto alsoOrdinary = notesWindow(15);
    alsoOrdinary.spaces = {first};

    const DesktopReading reading(engine, engine.displays(),
                                 {everywhere, elsewhere, nowhere, ordinary, alsoOrdinary});

    // The result keeps the order in which the windows were passed in, 14 before 15, although 14 is
    // on the second Desktop.
    EXPECT_EQ(reading.ordinaryWindows(), (std::vector<AppWindow>{ordinary, alsoOrdinary}));
}

TEST_F(RestoreMemory, ARestoredWindowIsRememberedOnceWithItsIdentityAndTitle) {
    work.assignments[0].windowIdentity = SavedWindowIdentity{.accessibilityIdentifier = "main"};
    // Saved window 2 already claims live window 11, which is about to be matched to saved window
    // 1. The same write must take that claim away.
    work.assignments[1].lastMatchedWindow = notesWindow(11).restoreIdentity();
    auto& host = start();

    memory().rememberRestoredWindow(notesWindow(11), 1, work.id);
    EXPECT_EQ(host.heldSetups().front(), work) << "taken once the write ended";
    host.settleSetupWrites();

    const auto saved = stored().assignments;
    EXPECT_EQ(saved[0].lastMatchedWindow, notesWindow(11).restoreIdentity());
    // The identities are merged: the identifier saved earlier stays and the document of the live
    // window is added.
    EXPECT_EQ(saved[0].windowIdentity,
              (SavedWindowIdentity{.accessibilityIdentifier = "main", .document = "/notes.txt"}));
    EXPECT_EQ(saved[0].windowTitle, "Notes");
    EXPECT_FALSE(saved[1].lastMatchedWindow) << "a live window is the last match of one only";
    EXPECT_EQ(host.heldSetups(), host.writes().back());
    EXPECT_EQ(memoryWrites(), 1);

    // The same match again finds the stored values equal, so both the list of writes and the
    // counter stay at 1.
    memory().rememberRestoredWindow(notesWindow(11), 1, work.id);
    host.settleSetupWrites();
    EXPECT_EQ(host.writes().size(), 1u) << "nothing new, no write";
    EXPECT_EQ(memoryWrites(), 1);
}

TEST_F(RestoreMemory, APlaceholderTitleLeavesTheSavedTitle) {
    work.assignments[0].windowTitle = "Draft";
    start();

    memory().rememberRestoredWindow(notesWindow(11, "Window 11"), 1, work.id);
    host->settleSetupWrites();

    EXPECT_EQ(stored().assignments[0].windowTitle, "Draft");
    EXPECT_EQ(stored().assignments[0].lastMatchedWindow->title, std::nullopt);
}

// The two windows' writes are made as one, but each window whose match was not written has an
// entry of its own.
TEST_F(RestoreMemory, EachWindowWhoseMatchCouldNotBeWrittenHasAnEntryOfItsOwn) {
    auto& host = start();
    host.writesFail = true;

    memory().rememberRestoredWindow(notesWindow(11), 1, work.id);
    memory().rememberRestoredWindow(notesWindow(12), 2, work.id);
    // Both matches are still waiting here, so one failed write has to produce two activity
    // entries.
    host.settleSetupWrites();

    EXPECT_EQ(host.heldSetups().front(), work);
    // The counter covers only writes that succeeded.
    EXPECT_EQ(memoryWrites(), 0);
    ASSERT_EQ(host.activity.size(), 2u);
    for (const auto& entry : host.activity) {
        EXPECT_EQ(entry.title, "Window match could not be remembered");
        EXPECT_EQ(entry.detail, "The window was restored, but you may need to choose it again "
                                "next time. Check disk space and folder access.");
        EXPECT_EQ(entry.succeeded, false);
    }
}

TEST_F(RestoreMemory, AChosenProfileIsStoredInTheSavedBrowserWindow) {
    const BrowserProfile personal{"Profile 1", "Personal"};
    work.assignments[2].lastMatchedWindow = notesWindow(13).restoreIdentity();
    work.assignments.push_back(entry(4, chromeID));
    // This browser window already has a profile, so the choice made for number 4 below must not
    // replace it.
    work.assignments[3].windowIdentity =
        SavedWindowIdentity{.browserProfile = BrowserProfile{"Default", "Me"}};
    testing::installBrowser(fixture.world, browserData.path(),
                            {personal, BrowserProfile{"Default", "Me"}});
    auto& host = start();
    auto working = work;

    // Of the four choices only the one for 3 is taken: 4 has a profile already, 1 is an editor
    // window and 9 is not in the setup.
    memory().rememberChosenProfiles({{3, personal}, {4, personal}, {1, personal}, {9, personal}},
                                    working);

    const auto saved = stored().assignments;
    EXPECT_EQ(saved[2].windowIdentity, SavedWindowIdentity{.browserProfile = personal});
    EXPECT_FALSE(saved[2].lastMatchedWindow) << "looked for again next time";
    EXPECT_EQ(working.assignments[2].windowIdentity, saved[2].windowIdentity);
    EXPECT_TRUE(working.assignments[2].lastMatchedWindow) << "the working copy keeps its match";
    EXPECT_EQ(saved[3].windowIdentity->browserProfile->directory, "Default")
        << "a saved profile stays";
    EXPECT_FALSE(saved[0].windowIdentity) << "not a browser window";
    EXPECT_EQ(host.heldSetups(), host.writes().back());
}

// No browser is installed in this world, so "Profile 7" cannot be among the profiles offered.
// Unlike a repeated window match, this call still writes the list, unchanged.
TEST_F(RestoreMemory, AProfileNoLongerOfferedIsIgnoredButTheFileIsWritten) {
    auto& host = start();
    auto working = work;

    memory().rememberChosenProfiles({{3, BrowserProfile{"Profile 7", "Gone"}}}, working);

    EXPECT_EQ(host.writes(), std::vector<SetupList>{SetupList{work}});
    EXPECT_EQ(working, work);
}

TEST_F(RestoreMemory, AProfileChoiceThatCannotBeStoredChangesNothing) {
    const BrowserProfile personal{"Profile 1", "Personal"};
    testing::installBrowser(fixture.world, browserData.path(), {personal});
    auto& host = start();
    auto working = work;
    // The working copy may change only after the write succeeded; otherwise it would show a
    // profile that the file lacks.
    host.writesFail = true;

    const auto error = errorText([&] {
        memory().rememberChosenProfiles({{3, personal}}, working);
    });

    EXPECT_EQ(error, RecordingRestoreHost::failedWrite().description()) << "the write's own error";
    EXPECT_EQ(working, work);
    EXPECT_EQ(host.heldSetups().front(), work);

    // A new id makes the setup unknown to the host. Writes still fail at this point, so getting
    // this sentence shows that the setup is looked up before anything is written, even with no
    // choices to store.
    auto removed = work;
    removed.id = UUID::random();
    EXPECT_EQ(errorText([&] { memory().rememberChosenProfiles({}, removed); }),
              "This setup is unavailable. Reload it before choosing a profile.");
}

TEST_F(RestoreMemory, AnEqualLayoutIsWrittenOnce) {
    auto& host = start();

    memory().persistRestoreLayout(layoutFor({"A"}), work.id);
    EXPECT_EQ(stored().restoreLayouts, std::vector<SavedRestoreLayout>{layoutFor({"A"})});

    memory().persistRestoreLayout(layoutFor({"A"}), work.id);
    EXPECT_EQ(host.writes().size(), 1u) << "nothing new, no write";
    EXPECT_EQ(host.heldSetups().front().restoreLayouts->size(), 1u);
}

TEST_F(RestoreMemory, TheTwentyFirstCombinationOfScreensDropsTheOldest) {
    start();
    // Writes S101 to S121, one combination each. With room for 20, the last one pushes out S101
    // and leaves S102 to S121, oldest first.
    for (int screens = 1; screens <= 21; ++screens)
        memory().persistRestoreLayout(layoutFor({"S" + std::to_string(100 + screens)}), work.id);

    const auto layouts = stored().restoreLayouts.value();
    // Stops the test on a wrong size, since front() and back() are undefined on an empty list.
    ASSERT_EQ(layouts.size(), 20u);
    EXPECT_EQ(layouts.front().screenIDs, std::vector<std::string>{"S102"});
    EXPECT_EQ(layouts.back().screenIDs, std::vector<std::string>{"S121"});
}

// Screens are compared as a set, so {"B", "A"} and {"A", "B"} are one combination. The old entry
// at the front is removed and the new one, with Desktop 6, is added at the end, which makes it the
// last to be dropped when the list is full.
TEST_F(RestoreMemory, ANewLayoutReplacesTheOneForTheSameScreensInAnyOrder) {
    work.restoreLayouts = {layoutFor({"B", "A"}), layoutFor({"C"})};
    start();

    memory().persistRestoreLayout(layoutFor({"A", "B"}, 6), work.id);

    EXPECT_EQ(stored().restoreLayouts,
              (std::vector<SavedRestoreLayout>{layoutFor({"C"}), layoutFor({"A", "B"}, 6)}));
}

// An unknown setup and a failed write give different sentences. A layout failure has its own
// wording, whereas a profile choice passes on the error of the write.
TEST_F(RestoreMemory, LayoutWritesThatCannotHappenThrowTheirSentence) {
    auto& host = start();
    EXPECT_EQ(errorText([&] { memory().persistRestoreLayout(layoutFor({"A"}), UUID::random()); }),
              "The setup is unavailable. Restore stopped before moving windows.");

    host.writesFail = true;
    EXPECT_EQ(errorText([&] { memory().persistRestoreLayout(layoutFor({"A"}), work.id); }),
              "The screen destinations could not be saved. Check disk space and folder access, "
              "then try again.");
    EXPECT_EQ(host.heldSetups().front(), work);
}

// The window match is skipped silently, without an activity entry, because the restore can go on
// without it. The other two calls throw the same sentence as for a setup that no longer exists.
TEST_F(RestoreMemory, NothingIsWrittenWhileSetupsAreUnreadable) {
    auto& host = start();
    host.readable = false;
    auto working = work;

    memory().rememberRestoredWindow(notesWindow(11), 1, work.id);
    host.settleSetupWrites();
    EXPECT_TRUE(host.activity.empty());
    EXPECT_EQ(errorText([&] { memory().rememberChosenProfiles({}, working); }),
              "This setup is unavailable. Reload it before choosing a profile.");
    EXPECT_EQ(errorText([&] { memory().persistRestoreLayout(layoutFor({"A"}), working.id); }),
              "The setup is unavailable. Restore stopped before moving windows.");
    EXPECT_TRUE(host.writes().empty());
}

} // namespace
} // namespace wynfold
