// Matched windows get their live destination Desktops: missing Desktops are created one at a
// time through the workspace overview until the screen has the planned position, a creation on
// screens that share their Desktops serves every screen, the layout is remembered even when a later
// Desktop fails, and a window that will be fitted to a smaller screen is noted.
#include "Support/EngineWorld.h"
#include "Support/RecordedRestoreRun.h"
#include "Support/RecordingRestoreHost.h"
#include "Support/RunTask.h"
#include "Support/TestAppIDs.h"
#include "Support/TwoScreens.h"
#include "Wynfold/Restore/DesktopPreparation.h"
#include "WynfoldCore/Engine/WynfoldError.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::builtInFrame;
using testing::editorID;
using testing::errorText;
using testing::externalFrame;
using testing::RecordingRestoreHost;
using testing::runToEnd;
using testing::TaskOutcome;

// A test calls start() first, then savedAt() for each window to place, then prepare(), and then
// compares the session, the host's records and the screens. Desktop limits and shared Desktops are
// set on the simulated desktop in between, so that they are in force when the run creates
// Desktops.
struct DesktopPreparation : ::testing::Test {
    testing::EngineWorld fixture;
    // Made in start(), because it needs the profiles that exist only once the engine has started.
    std::unique_ptr<RecordingRestoreHost> host;
    // The desktop as the app last read it, before the run.
    std::optional<DesktopReading> picture;
    SavedSetup setup{.id = UUID::random(), .name = "Work"};
    // Keyed by the saved assignment's id, not by the live window's own number. A saved window
    // without an entry here has nothing to place.
    std::map<std::uint32_t, AppWindow> live;

    // Screens with `desktops` Desktops each, one window of the editor per saved window on the
    // first Desktop of its screen, and the engine started on them.
    void start(int desktops, bool external = false) {
        fixture.world.screen("Built-in Display", builtInFrame, desktops,
                             platform::simulated::ScreenKind::builtIn);
        if (external)
            fixture.world.screen("Desk Monitor", externalFrame, desktops);
        fixture.world.app(editorID, "Editor");
        auto& engine = fixture.startEngine();
        host = std::make_unique<RecordingRestoreHost>(fixture.world.clock, *fixture.profiles);
        picture = testing::readDesktop(engine);
    }

    // Needs the reading that start() takes. Screen 0 is the built-in one and 1 the external one.
    std::string screenID(int screen = 0) const {
        return picture->displays()[static_cast<std::size_t>(screen)].id;
    }

    // A saved window of the editor at a Desktop position of a screen, saved without a Desktop id
    // (as by an earlier version), matched to a new live window on that screen's first Desktop.
    void savedAt(std::int64_t desktopIndex, int screen = 0,
                 std::optional<Size> windowSize = Size{800, 600}) {
        // Counts on from the assignments already there, starting at 1: after sixteen others the
        // next id is 17. The ids must stay distinct, as they are the keys of the live windows.
        const auto number = static_cast<std::uint32_t>(setup.assignments.size() + 1);
        setup.assignments.push_back(SavedAssignment{.id = number,
                                                    .bundleID = editorID,
                                                    .appName = "Editor",
                                                    .displayID = screenID(screen),
                                                    .desktopIndex = desktopIndex,
                                                    .windowSize = windowSize});
        // The live window has the same size whatever size was saved, so a test can vary the saved
        // size alone.
        const auto frame =
            screen == 0 ? Rect::make(100, 100, 800, 600) : Rect::make(1540, 100, 800, 600);
        const auto window =
            fixture.world.window(editorID, {.title = "Window " + std::to_string(number),
                                            .frame = frame,
                                            .screen = screen,
                                            .desktop = 1});
        // The earlier reading does not hold the window just opened, and the lookup on the next
        // line relies on finding it.
        picture = testing::readDesktop(*fixture.engine);
        live[number] = *std::ranges::find(picture->windows(), window, &AppWindow::id);
    }

    // Runs the preparation to its end on the simulated clock. A failure is kept in the outcome, so
    // a test can look at what was done before it. Each call begins with a new session, so the
    // count of created Desktops starts over.
    TaskOutcome<PreparedRestore> prepare(int screens = 1) {
        // Gives the host one write from the start, which stored() needs even when the preparation
        // writes nothing itself.
        EXPECT_TRUE(host->storeSetups({setup}));
        host->progress = RestoreProgress::starting(setup);
        // Each screen is mapped to itself. `screens` must cover every screen the test saved a
        // window on.
        std::map<std::string, std::string> mapping;
        for (int screen = 0; screen < screens; ++screen)
            mapping[screenID(screen)] = screenID(screen);
        session.emplace(setup, std::vector<std::string>{}, std::nullopt);
        pipeline = std::make_unique<testing::RecordedRestoreRun>(*fixture.engine, *host, *session,
                                                                 *picture);
        return runToEnd(fixture.world.clock,
                        prepareMatchedWindows(pipeline->run, setup, live, mapping));
    }

    // The screens as the run last read them: preparation reads them again after it created
    // Desktops.
    const std::vector<Display>& runDisplays() const { return pipeline->desktop.displays(); }
    // Counts in the run's own reading, so it can be used only after prepare().
    std::size_t desktopCount(int screen = 0) const {
        return runDisplays()[static_cast<std::size_t>(screen)].desktops.size();
    }
    // The details of the entries with exactly this title, in the order the host holds them.
    std::vector<std::string> activity(const std::string& title) const {
        std::vector<std::string> details;
        for (const auto& entry : host->activity)
            if (entry.title == title)
                details.push_back(entry.detail);
        return details;
    }
    // The setup as last written.
    SavedSetup stored() const { return host->writes().back().front(); }
    // Takes the layout written last, and gives an empty list for a setup without layouts, so tests
    // can compare sizes without checking for a layout first.
    std::vector<SavedDesktopDestination> rememberedDestinations() const {
        const auto written = stored();
        if (!written.restoreLayouts || written.restoreLayouts->empty())
            return {};
        return written.restoreLayouts->back().destinations;
    }

    std::optional<RestoreSession> session;
    // Declared after the session it is built on, so it is destroyed before it.
    std::unique_ptr<testing::RecordedRestoreRun> pipeline;
};

// Desktops are added one after another, so reaching position 5 from two Desktops takes 3, 4 and 5,
// although no window is saved on 4. Position 3 is met on the way and costs no creation of its own.
TEST_F(DesktopPreparation, PositionsThreeAndFiveOnAScreenWithTwoDesktopsCreateThree) {
    start(2);
    savedAt(3);
    savedAt(5);

    const auto outcome = prepare();

    outcome.rethrow();
    const auto& prepared = *outcome.value;
    ASSERT_EQ(prepared.entries.size(), 2u);
    EXPECT_EQ(prepared.entries[0].sourceID, 1u);
    EXPECT_EQ(prepared.entries[0].assignment.id, live[1].id) << "the live window's number";
    EXPECT_EQ(prepared.entries[0].assignment.desktopIndex, 3);
    EXPECT_EQ(prepared.entries[1].assignment.desktopIndex, 5);
    // Positions count from 1 and the list from 0, so position 5 is element 4.
    EXPECT_EQ(prepared.entries[1].assignment.desktopID, runDisplays()[0].desktops[4].id);
    EXPECT_EQ(prepared.entries[1].assignment.desktopSessionID, runDisplays()[0].sessionID);
    EXPECT_EQ(prepared.screenIDs, std::vector<std::string>{screenID()});
    EXPECT_EQ(prepared.desktopSessionID, fixture.engine->desktopSessionID());
    EXPECT_EQ(session->result.createdDesktops, 3);
    EXPECT_EQ(desktopCount(), 5u);
    EXPECT_EQ(activity("Desktop created"),
              (std::vector<std::string>{"Built-in Display · Desktop 3 is ready.",
                                        "Built-in Display · Desktop 4 is ready.",
                                        "Built-in Display · Desktop 5 is ready."}));
    // The run has to close the overview it used for creating Desktops.
    EXPECT_FALSE(fixture.world.desktop.isMissionControlShowing());
    EXPECT_EQ(rememberedDestinations().size(), 2u);
    EXPECT_EQ(rememberedDestinations()[1].desktopID, runDisplays()[0].desktops[4].id);
    EXPECT_EQ(host->progress->overlayPhase, RestoreOverlayPhase::changingDesktops);
    EXPECT_FALSE(host->progress->preparation) << "cleared once Desktops are ready";
}

// Both screens start with two Desktops and need a third. The creation for the first screen adds
// one to the second as well, so the second window must find its position filled rather than cause
// another creation, which would leave four.
TEST_F(DesktopPreparation, ScreensThatShareTheirDesktopsGetOneCreationForBoth) {
    start(2, true);
    fixture.world.desktop.setDesktopChangesApplyToEveryScreen(true);
    savedAt(3, 0);
    savedAt(3, 1);

    const auto outcome = prepare(2);

    outcome.rethrow();
    EXPECT_EQ(session->result.createdDesktops, 1) << "the first creation gave both a Desktop 3";
    EXPECT_EQ(desktopCount(0), 3u);
    EXPECT_EQ(desktopCount(1), 3u);
    ASSERT_EQ(outcome.value->entries.size(), 2u);
    EXPECT_EQ(outcome.value->entries[1].assignment.displayID, screenID(1));
    EXPECT_EQ(outcome.value->entries[1].assignment.desktopIndex, 3);
    EXPECT_EQ(activity("Desktop created"), std::vector<std::string>{"Desktop 3 is ready."})
        << "a Desktop of every screen is named by no screen";
}

// The limit equals the two Desktops already there, so the first creation fails. That keeps the
// progress text in place to be compared, since a successful run clears it.
TEST_F(DesktopPreparation, ADesktopSharedByTheScreensIsPreparedWithoutNamingAScreen) {
    start(2, true);
    fixture.world.desktop.setDesktopChangesApplyToEveryScreen(true);
    fixture.world.desktop.setDesktopLimit(2);
    savedAt(3, 1);

    const auto outcome = prepare(2);

    EXPECT_NE(errorText(outcome), "");
    EXPECT_EQ(host->progress->preparation, "Preparing Desktops…");
}

// The limit lets Desktop 3 be created and stops Desktop 4, so one run shows both the activity
// entry of a success and the progress text left by a failure. With a single screen, both name it
// despite the sharing.
TEST_F(DesktopPreparation, OneScreenNamesItsDesktopsThoughItsChangesWouldApplyToEveryScreen) {
    start(2);
    fixture.world.desktop.setDesktopChangesApplyToEveryScreen(true);
    fixture.world.desktop.setDesktopLimit(3);
    savedAt(3);
    savedAt(4);

    const auto outcome = prepare();

    EXPECT_NE(errorText(outcome), "") << "the fourth Desktop is beyond the limit";
    EXPECT_EQ(activity("Desktop created"),
              std::vector<std::string>{"Built-in Display · Desktop 3 is ready."});
    EXPECT_EQ(host->progress->preparation, "Preparing Desktops on Built-in Display…");
}

// The window already on Desktop 2 shows that a position is taken literally: an occupied Desktop is
// neither avoided nor a reason to create another.
TEST_F(DesktopPreparation, AScreenWithEnoughDesktopsUsesThePositionAsItIs) {
    start(2);
    fixture.world.window(
        editorID,
        {.title = "Already there", .frame = Rect::make(100, 100, 800, 600), .desktop = 2});
    savedAt(2);

    const auto outcome = prepare();

    outcome.rethrow();
    EXPECT_EQ(session->result.createdDesktops, 0);
    EXPECT_EQ(outcome.value->entries[0].assignment.desktopID, runDisplays()[0].desktops[1].id)
        << "even though it holds another window";
    EXPECT_TRUE(activity("Desktop created").empty());
}

// The position has to be checked before the first creation. Otherwise the run would add Desktops
// from 3 on and fail only after changing the screen.
TEST_F(DesktopPreparation, APositionBeyondSixteenFailsBeforeAnythingIsCreated) {
    start(2);
    // Seventeen saved Desktops, of which only the last has a window to place.
    for (std::int64_t index = 1; index <= 16; ++index)
        setup.assignments.push_back(SavedAssignment{.id = static_cast<std::uint32_t>(100 + index),
                                                    .bundleID = editorID,
                                                    .displayID = screenID(),
                                                    .desktopIndex = index});
    // The sixteen assignments above have ids 101 to 116, so this one gets id 17 and is the only
    // one with a live window.
    savedAt(17);

    const auto outcome = prepare();

    EXPECT_EQ(
        errorText(outcome),
        "This setup needs more Desktops than this desktop environment can create on this screen.");
    // Still the two Desktops from the start, and no destination was remembered for a run that
    // placed nothing.
    EXPECT_EQ(desktopCount(), 2u);
    EXPECT_TRUE(rememberedDestinations().empty());
}

// With room for three Desktops, position 3 is created and the way to position 5 stops at Desktop
// 4. The finished part must outlast the error: one creation counted and one destination written.
TEST_F(DesktopPreparation, ALaterFailureStillRemembersWhereTheFirstDesktopWent) {
    start(2);
    fixture.world.desktop.setDesktopLimit(3);
    savedAt(3);
    savedAt(5);

    const auto outcome = prepare();

    EXPECT_EQ(errorText(outcome), "The workspace overview cannot add a Desktop on this screen. "
                                  "Check window access and the Desktop limit, then try again.");
    EXPECT_EQ(session->result.createdDesktops, 1) << "the count survives the failure";
    const auto remembered = rememberedDestinations();
    ASSERT_EQ(remembered.size(), 1u);
    // The remembered destination belongs to the window saved at position 3; the one saved at 5 has
    // none.
    EXPECT_EQ(remembered[0].source, SavedDesktopKey::of(setup.assignments[0]));
    EXPECT_FALSE(fixture.world.desktop.isMissionControlShowing()) << "closed after the failure";
    EXPECT_EQ(host->progress->preparation, "Preparing Desktops on Built-in Display…")
        << "the last step stays visible";
}

// With no saved windows there is nothing to place or create, yet the second run must fail.
TEST_F(DesktopPreparation, WithoutWindowsNothingChangesButTheSessionsAreChecked) {
    start(2);
    const auto outcome = prepare();

    outcome.rethrow();
    EXPECT_TRUE(outcome.value->entries.empty());
    EXPECT_EQ(desktopCount(), 2u);
    EXPECT_FALSE(stored().restoreLayouts) << "no layout written";
    EXPECT_FALSE(host->progress->preparation);

    // The engine and the reading date from before this restart, so the second run holds a Desktop
    // session that is no longer current.
    fixture.world.desktop.restartDesktopService();
    EXPECT_EQ(errorText(prepare()),
              "This desktop environment restarted its Desktop service. Try Restore again "
              "to refresh the destinations.");
}

// All windows are saved on Desktop 1, which exists, so no creation is involved and the notes
// depend on the saved sizes alone.
TEST_F(DesktopPreparation, OnlyASizeChangedByMoreThanAPointIsNoted) {
    start(2);
    const auto usable = picture->displays()[0].usableFrame.size;
    // The sizes lie around the one-point tolerance: one point wider than the usable frame is still
    // accepted, 1.5 points is noted, and so is a height that is 40 points too large. Without a
    // saved size there is nothing to compare.
    const struct {
        std::optional<Size> saved;
        bool noted;
    } cases[] = {
        {std::nullopt, false},
        {Size{800, 600}, false},
        {Size{usable.width + 1, 600}, false},
        {Size{usable.width + 1.5, 600}, true},
        {Size{800, usable.height + 40}, true},
    };
    for (const auto& example : cases)
        savedAt(1, 0, example.saved);

    const auto outcome = prepare();

    outcome.rethrow();
    const auto notes = activity("Editor fitted to screen");
    // Counted from the table, so a new case needs no other change; the five cases here give two
    // notes.
    std::size_t expected = 0;
    for (const auto& example : cases)
        expected += example.noted ? 1 : 0;
    EXPECT_EQ(notes.size(), expected);
    EXPECT_EQ(notes.front(), "The window fits this screen. Its original arrangement stays saved.");
}

} // namespace
} // namespace wynfold
