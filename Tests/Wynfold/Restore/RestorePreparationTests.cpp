// Restore preparation on the simulated desktop: every way a saved window can end before it is
// moved, windows of apps kept closed, the review and what it asks, and the checks that stop a
// restore whose screens changed while it waited.
#include "Support/EngineWorld.h"
#include "Support/InstalledBrowser.h"
#include "Support/RecordedRestoreRun.h"
#include "Support/RecordingRestoreHost.h"
#include "Support/RunTask.h"
#include "Support/TestAppIDs.h"
#include "Support/TwoScreens.h"
#include "Wynfold/Engine/WorkspaceLaunchSources.h"
#include "Wynfold/Restore/RestorePreparation.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "WynfoldCore/Catalog/SetupCatalog.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldCore/Setups/CapturedAssignment.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::builtInFrame;
using testing::chromeID;
using testing::editorID;
using testing::errorText;
using testing::externalFrame;
using testing::RecordingRestoreHost;
using testing::TaskOutcome;
using testing::terminalID;

// "Work" as a save writes it: every window of `reading`, captured through the engine, on the
// screens connected now.
SavedSetup savedWork(WindowEngine& engine, const DesktopReading& reading) {
    // The entries follow the order in which the reading lists its windows, and the list is
    // complete before it is handed on, because the save below takes it by move.
    std::vector<SavedAssignment> assignments;
    for (const auto& window : reading.windows())
        assignments.push_back(capturedAssignment(window, engine.snapshot(window)));
    // Fills in the launch commands in place, so it has to run while this function still owns the
    // list.
    addLaunchCommands(assignments, launchCommandSources(engine.backend().workspace()));
    // The save answers with a list of setups inside a result. value() refuses to go on without
    // one, and back() takes the setup that tests then edit as their own copy.
    return SetupCatalog::saving("Work", std::move(assignments), std::nullopt,
                                reading.connectedScreens(), {}, engine.backend().clock().date())
        .value()
        .back();
}

// Two screens: the built-in one with two Desktops, holding the terminal's "Shell" and, on its
// second Desktop, the editor's "Other"; an external one holding the editor's "Target". The
// three are saved as the setup "Work", which a recording host holds.
struct RestoreWorld {
    using Answer = std::function<void(RestoreWorld&, RestoreChoices&)>;

    // Declared first and so destroyed last: the host is built on its clock and profiles, and the
    // pipeline on its engine, so both must be gone before it.
    testing::EngineWorld fixture;
    // Lends its path to the simulated browser's installation, so it has to outlive the run that
    // may look for profiles there.
    testing::TemporaryFolder browserData;
    // A pointer because the host can be made only at the end of the constructor, once there is a
    // saved setup to give it.
    std::unique_ptr<RecordingRestoreHost> host;
    // The desktop as the app last read it, before the run.
    std::optional<DesktopReading> picture;
    // The host was given its own copy of this. A test that edits the setup after construction
    // changes what prepare() is asked to restore, but not what the host holds, unless it also
    // calls storeSetups().
    SavedSetup setup;
    // One number serves twice: saved() finds the entry by it and live() finds the window by it,
    // because the setup was captured from these very windows.
    std::uint32_t target = 0;
    std::uint32_t other = 0;
    std::uint32_t shell = 0;
    // Empty until startSession(). A test that needs a claimed window or an earlier error in place
    // starts it early, and prepare() then keeps that session.
    std::optional<RestoreSession> session;
    // Its token is taken when the pipeline is made. A requested stop cannot be taken back, so a
    // world that was stopped is of no use for a second run.
    std::stop_source stop;
    // Declared after the session, the picture and the stop source that it is made from, so it is
    // destroyed before them.
    std::unique_ptr<testing::RecordedRestoreRun> pipeline;
    // The request the review showed, and what the user changes in its initial choices before
    // answering. Without `answer`, the initial choices are the answer.
    std::optional<RestoreReviewRequest> reviewed;
    // Gets the world as well as the choices, so a case can also close a window, unplug a screen or
    // let time pass while the review is showing.
    Answer answer;

    // The order matters: screens, apps and windows exist before the desktop is read, the setup is
    // captured from that reading, and the host comes last because it is given the setup.
    RestoreWorld() {
        // Screens are numbered in the order they are added, so this one is 0 and the external one
        // is 1, in the window below as in screenID().
        fixture.world.screen("Built-in Display", builtInFrame, 2,
                             platform::simulated::ScreenKind::builtIn);
        fixture.world.screen("Desk Monitor", externalFrame, 1);
        fixture.world.app(editorID, "Editor");
        fixture.world.app(terminalID, "Terminal");
        shell = fixture.world.window(terminalID, {.title = "Shell"});
        other = fixture.world.window(editorID, {.title = "Other", .desktop = 2});
        target = fixture.world.window(
            editorID, {.title = "Target", .frame = Rect::make(1600, 100, 800, 600), .screen = 1});
        auto& engine = fixture.startEngine();
        readDesktop();
        setup = savedWork(engine, *picture);
        host = std::make_unique<RecordingRestoreHost>(fixture.world.clock, *fixture.profiles,
                                                      SetupList{setup});
    }

    // Reads the desktop again, as the app's picture follows it.
    void readDesktop() { picture = testing::readDesktop(*fixture.engine); }
    // Looks in the picture and not at the live desktop, so the answer holds still while a test
    // changes screens. The index is not checked: 0 and 1 are the two there are.
    std::string screenID(int screen) const {
        return picture->displays()[static_cast<std::size_t>(screen)].id;
    }
    // The number must belong to a saved entry, as the result of the search is used unchecked. The
    // reference points into the setup's vector, so it must not be kept across a push_back.
    SavedAssignment& saved(std::uint32_t number) {
        return *std::ranges::find(setup.assignments, number, &SavedAssignment::id);
    }
    // Answers a copy from the last reading. The number must be in that reading; a window closed
    // since is still found until readDesktop() runs again.
    AppWindow live(std::uint32_t number) const {
        return *std::ranges::find(picture->windows(), number, &AppWindow::id);
    }
    // The session is made from the screens as they are when the restore starts.
    RestoreSession& startSession() {
        // Works from the setup and picture as they are at this call, so a test changes those first
        // and the session afterwards.
        return testing::startRestoreSession(*fixture.engine, *host, *picture, setup, session);
    }
    // The run of the pipeline on the session, stopped by `stop`.
    RestoreRun& run() {
        // The pipeline is made from the session, so that has to exist first. Both are made once:
        // later calls return the same run.
        if (!session)
            startSession();
        if (!pipeline)
            pipeline = std::make_unique<testing::RecordedRestoreRun>(
                *fixture.engine, *host, *session, *picture, stop.get_token());
        return pipeline->run;
    }

    // Drives a whole preparation on the virtual clock. An error does not leave this function; it
    // stays in the outcome, where the caller reads it with errorText() or throws it on with
    // rethrow().
    TaskOutcome<PreparedRestore> prepare(ReviewOptions review = ReviewOptions::whenUnclear) {
        if (!session)
            startSession();
        auto outcome = testing::start(preparePortableRestore(run(), setup, review));
        // Set before the clock moves, because the review may show as soon as it does. Should the
        // run ask more than once, `reviewed` holds the last request.
        host->answerReviews = [this](RestoreReviewSession& shown) {
            reviewed = shown.request();
            auto choices = reviewed->initial;
            if (answer)
                answer(*this, choices);
            // The choices are a copy, so `reviewed->initial` still tells what was proposed after
            // the case has changed its answer.
            shown.answer(choices);
        };
        host->runAnsweringReviews(fixture.world.clock, [&] { return outcome->finished; });
        return *outcome;
    }

    // Starts the preparation and runs it until it ends or shows its review.
    std::shared_ptr<TaskOutcome<PreparedRestore>> startReviewing(ReviewOptions review) {
        // Unlike prepare(), this does not look for a session arranged earlier, so a test calls it
        // once and touches the session only afterwards.
        startSession();
        auto outcome = testing::start(preparePortableRestore(run(), setup, review));
        // Both ends are waited for: a preparation that fails or needs no review would otherwise
        // never satisfy the wait. The caller checks which of the two happened.
        fixture.world.clock.runUntil([&] { return outcome->finished || host->review; });
        return outcome;
    }
    // "Check again" with `choices`: runs until the preparation ends or asks anew.
    void checkAgain(const RestoreChoices& choices, const TaskOutcome<PreparedRestore>& outcome) {
        // The old session is kept for comparison. The host may still hold it just after the call,
        // and waiting for some review to be there would then end at once, with the old one.
        const auto asked = host->review;
        asked->checkAgain(choices);
        fixture.world.clock.runUntil(
            [&] { return outcome.finished || (host->review && host->review != asked); });
    }

    // Null means that no line was written for the window, which is a result of its own: it was
    // handed on to the moves or taken up earlier. The pointer leads into the session's list, so it
    // is good until that list changes.
    const RestoreWindowResult* line(std::uint32_t number) const {
        const auto& lines = session->result.windows;
        const auto found = std::ranges::find(lines, number, &RestoreWindowResult::id);
        return found == lines.end() ? nullptr : &*found;
    }
};

// Each row arranges a world, runs one preparation and checks three things together: the target's
// line, whether the target goes on to the moves, and the activity entry of a skipped window.
TEST(RestorePreparation, EverySavedWindowEndsInOneRowOfTheOutcomeTable) {
    using Category = RestoreResultCategory;
    const auto nothing = [](RestoreWorld&) {};
    const struct {
        const char* name;
        std::function<void(RestoreWorld&)> arrange; // after saving, before preparing
        ReviewOptions review;
        RestoreWorld::Answer answer;
        std::optional<Category> category; // of the target's line; absent: no line
        // Compared only when a line exists, so the rows without a category leave it empty.
        std::string reason;
        bool placed; // the target is among the windows handed to the moves
    } cases[] = {
        // A window that is ready while apps open is restored at once (here: found in place).
        {"ready: restored while apps open",
         nothing,
         ReviewOptions::whenUnclear,
         {},
         Category::alreadyInPlace,
         "Already in place on Desktop 1, Desk Monitor.",
         false},
        {"under review: handed on to be moved",
         nothing,
         ReviewOptions::everyWindow,
         {},
         {},
         "",
         true},
        {"taken up while apps opened",
         [](RestoreWorld& w) {
             // The claim needs a queue, so the session is started here and not by prepare(). A
             // window claimed this way gets neither a line nor an entry for the moves, as it is
             // already being dealt with.
             auto& session = w.startSession();
             session.queue.claim(w.target, w.live(w.target).restoreIdentity(),
                                 w.fixture.world.clock.date());
         },
         ReviewOptions::whenUnclear,
         {},
         {},
         "",
         false},
        {"a saved size that fits nowhere",
         [](RestoreWorld& w) {
             // Width and placement are spoiled together: with no width and no saved frame, nothing
             // is left to work out a destination from.
             w.saved(w.target).windowSize = Size{0, 600};
             w.saved(w.target).windowPlacement.reset();
         },
         ReviewOptions::whenUnclear,
         {},
         Category::unavailable,
         "Its saved layout or destination is unavailable.",
         false},
        // Neither while apps open nor in the final matching: both steps give one answer.
        {"on another screen while screens share their Desktops",
         [](RestoreWorld& w) {
             // The target is saved on the external screen but now sits on the built-in one, so
             // restoring it means crossing screens. Its frame and its Desktop are both changed, to
             // keep the simulated window consistent.
             auto& desktop = w.fixture.world.desktop;
             desktop.setScreensHaveSeparateSpaces(false);
             desktop.window(w.target)->frame = Rect::make(100, 100, 800, 600);
             desktop.window(w.target)->spaces = {w.fixture.world.desktopID(0, 1)};
         },
         ReviewOptions::whenUnclear,
         {},
         Category::unavailable,
         "Give each screen its own Desktops in your window manager’s workspace settings to "
         "restore across screens.",
         false},
        {"the chosen window closes before the final matching", nothing, ReviewOptions::everyWindow,
         [](RestoreWorld& w, RestoreChoices&) { w.fixture.world.desktop.closeWindow(w.target); },
         Category::unavailable,
         "The selected window is no longer available. Open it in the app, then try Restore "
         "again.",
         false},
        {"a browser window saved without its profile",
         [](RestoreWorld& w) {
             // The entry exists in the setup alone: this world has no browser, and no window
             // identity is given, so there is no profile to read from it.
             w.setup.assignments.push_back(SavedAssignment{.id = 4242,
                                                           .bundleID = chromeID,
                                                           .appName = "Google Chrome",
                                                           .displayID = w.screenID(0),
                                                           .windowSize = Size{800, 600}});
             // Points the checks after the run at the added entry instead of the editor's window.
             w.target = 4242;
         },
         ReviewOptions::whenUnclear,
         {},
         Category::unavailable,
         "No Google Chrome profile was saved for this window. Choose its profile in the restore "
         "review, then retry.",
         false},
        {"an app that shows no window at all, even when asked for one",
         [](RestoreWorld& w) {
             // Both editor windows have to go. With "Other" still open the app does show a window,
             // and the answer is the one of the next row, where that window belongs to its own
             // entry.
             w.fixture.world.desktop.closeWindow(w.target);
             w.fixture.world.desktop.closeWindow(w.other);
         },
         ReviewOptions::whenUnclear,
         {},
         Category::unavailable,
         "Editor opened without a restorable window. Open a window in the app, then retry "
         "Restore.",
         false},
        {"an app whose windows are all taken",
         [](RestoreWorld& w) { w.fixture.world.desktop.closeWindow(w.target); },
         ReviewOptions::whenUnclear,
         {},
         Category::unavailable,
         "No available window remains for this saved entry. Open it in the app, then try "
         "Restore again.",
         false},
        {"left out in the review", nothing, ReviewOptions::everyWindow,
         [](RestoreWorld& w, RestoreChoices& choices) {
             // Leaving a window out takes two steps: its chosen window is removed and its number
             // is put among the skipped, so the answer does not say both things at once.
             choices.windows.erase(w.target);
             choices.skipped.insert(w.target);
         },
         Category::leftOut, "Left out of this restore by your selection.", false},
        {"its screen left out in the review", nothing, ReviewOptions::everyWindow,
         [](RestoreWorld& w, RestoreChoices& choices) { choices.screens[w.screenID(1)] = ""; },
         Category::leftOut, "Left out of this restore by your selection.", false},
        {"saved on a screen that no connected screen stands for",
         [](RestoreWorld& w) {
             // Two saved screens that are gone, one connected screen free: no pair is certain.
             w.saved(w.target).displayID = "5D1E0C52-AWAY";
             // The second missing screen is what makes the case unclear. "Shell" still has the
             // built-in screen, so two absent screens are left for the external one.
             w.saved(w.other).displayID = "5D1E0C52-ELSEWHERE";
         },
         ReviewOptions::whenUnclear,
         {},
         Category::leftOut,
         "Left out of this restore by your selection.",
         false},
    };

    // A fresh world for each row, since the arrangements close windows and change settings that
    // would spoil the next one.
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        RestoreWorld world;
        example.arrange(world);
        world.answer = example.answer;

        const auto outcome = world.prepare(example.review);

        // Checked first because the value is read below and is missing after an error. A failure
        // here ends the whole table, not just this row.
        ASSERT_EQ(errorText(outcome), "");
        const auto* line = world.line(world.target);
        // A missing line becomes nullopt, so a row with an empty category asserts that nothing was
        // written, rather than skipping the check.
        EXPECT_EQ(line ? std::optional(line->category) : std::nullopt, example.category);
        if (line) {
            EXPECT_EQ(line->reason, example.reason);
        }
        const auto& entries = outcome.value->entries;
        // Entries carry the number of the saved window they came from, which is compared here, not
        // the number of the live window chosen for it.
        const bool placed =
            std::ranges::find(entries, world.target, &PreparedRestoreAssignment::sourceID) !=
            entries.end();
        EXPECT_EQ(placed, example.placed);
        // A window already in place was not skipped, so it is left out here. The check looks at
        // the last entry, so the target's must come last, or one that reads the same, as with two
        // editor windows that fail for one reason.
        if (example.category && line && *example.category != Category::alreadyInPlace) {
            const auto& entry = world.host->activity.back();
            EXPECT_EQ(entry.title, line->appName + " skipped");
            EXPECT_EQ(entry.detail, example.reason);
            EXPECT_FALSE(entry.succeeded);
        }
    }
}

TEST(RestorePreparation, WindowsOfAppsKeptClosedAreSetAsideWithoutRecoveryOrReview) {
    RestoreWorld world;
    // Changed in the test's copy only, which is enough because prepare() passes that copy to the
    // preparation.
    world.setup.appOpeningPolicy = AppOpeningPolicy::never;
    world.fixture.world.desktop.quit(editorID);
    world.fixture.world.desktop.quit(terminalID);
    // The session starts from the picture, which would otherwise still show the windows of the two
    // apps that have quit.
    world.readDesktop();

    const auto outcome = world.prepare(ReviewOptions::everyWindow);

    // Throws a preparation error on, so the test fails with its message instead of on a missing
    // value in the next line.
    outcome.rethrow();
    EXPECT_EQ(*outcome.value, PreparedRestore{});
    EXPECT_FALSE(world.reviewed) << "nothing to review";
    const auto& result = world.session->result;
    // The three windows are counted apart from the ordinary skips, which stay at 0, yet progress
    // counts them as completed because nothing more will happen to them.
    EXPECT_EQ(result.skippedByPreference, 3);
    EXPECT_EQ(result.skipped, 0);
    EXPECT_EQ(world.host->progress->completed, 3);
    ASSERT_EQ(result.windows.size(), 3u);
    for (const auto& line : result.windows) {
        EXPECT_EQ(line.category, RestoreResultCategory::leftClosed);
        EXPECT_EQ(line.reason,
                  "This app was closed. This setup’s restore preference keeps closed apps "
                  "closed.");
    }
    // Sorted because the order of the apps is not part of the promise. There are two titles for
    // three windows: the editor's two share one entry.
    auto titles = world.host->activityTitles();
    std::ranges::sort(titles);
    EXPECT_EQ(titles, (std::vector<std::string>{"Editor left closed", "Terminal left closed"}));
    EXPECT_EQ(world.host->activity.back().detail,
              "Skipped according to this setup’s app-opening preference.");
    // A stage that ran leaves its name among the durations, so a missing name shows that no app
    // was asked for a window.
    EXPECT_FALSE(world.session->trace.durations().contains("recovery"));
}

TEST(RestorePreparation, ReviewingEveryWindowAsksEvenWhenAllMatched) {
    RestoreWorld world;
    RestoreWorld* seen = &world;
    std::optional<RestoreReviewRequest> shown;
    world.answer = [&](RestoreWorld& w, RestoreChoices&) {
        // Read inside the answer, while the sheet is up: the host no longer holds the review once
        // the preparation has ended.
        shown = w.host->review->request();
        EXPECT_EQ(w.host->progress->overlayPhase, RestoreOverlayPhase::reviewing);
        EXPECT_EQ(w.host->progress->preparation, "Review the remaining windows.");
        w.fixture.world.clock.advance(platform::seconds(3)); // the user takes a while
    };

    const auto outcome = world.prepare(ReviewOptions::everyWindow);

    outcome.rethrow();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->reviewAllWindows);
    EXPECT_EQ(shown->assignments().size(), 3u) << "matched windows are listed too";
    EXPECT_TRUE(shown->unavailable.empty());
    // Nothing on the desktop changes during this run, so the picture read beforehand must equal
    // what the review offers.
    EXPECT_EQ(shown->screens, seen->picture->connectedScreens());
    EXPECT_EQ(shown->windows, seen->picture->ordinaryWindows());
    EXPECT_EQ(shown->initial.windows.size(), 3u);
    // Even windows that are in place go on to the moves here. With whenUnclear the target would
    // have been settled while apps open, as the first row of the outcome table shows.
    EXPECT_EQ(outcome.value->entries.size(), 3u);
    EXPECT_FALSE(world.host->review) << "taken off the screen";
    // On the virtual clock: the 3 s the user took, and the 0.1 s until the restore read the answer.
    EXPECT_DOUBLE_EQ(world.session->trace.durations().at("review"), 3.1);
    const auto& event = world.host->events().back();
    EXPECT_EQ(event.event, WynfoldAnalyticsEvent::restoreReviewShown);
    // The whole property set is compared, so a property added to the event fails here and not just
    // a changed reason.
    EXPECT_EQ(event.properties.values(), (nlohmann::json{{"reason", "requested"}}));
}

TEST(RestorePreparation, TheReviewNamesTheAppThatCouldGiveNoWindow) {
    RestoreWorld world;
    // With both editor windows gone, recovery has to ask the editor for one. The browser entry
    // below is what makes the review appear without asking for every window.
    world.fixture.world.desktop.closeWindow(world.target);
    world.fixture.world.desktop.closeWindow(world.other);
    world.setup.assignments.push_back(SavedAssignment{.id = 4242,
                                                      .bundleID = chromeID,
                                                      .appName = "Google Chrome",
                                                      .displayID = world.screenID(0),
                                                      .windowSize = Size{800, 600}});

    const auto outcome = world.prepare();

    outcome.rethrow();
    ASSERT_TRUE(world.reviewed) << "a browser window needs its profile";
    // The two editor entries and the browser's; the shell matched and is absent.
    EXPECT_EQ(world.reviewed->unavailable,
              (std::set<std::uint32_t>{world.other, world.target, 4242}));
    // Errors are kept by app and not by window, so the editor's two entries share this one.
    EXPECT_EQ(world.reviewed->launchErrors.at(editorID),
              "Editor opened without a restorable window. Open a window in the app, then retry "
              "Restore.")
        << "recovery asked the running editor for a window";
    EXPECT_FALSE(world.reviewed->launchErrors.contains(terminalID)) << "its window matched";
    EXPECT_TRUE(world.reviewed->assignments().empty()) << "nothing left to choose";
}

TEST(RestorePreparation, ALockedScreenKeepsItsTarget) {
    RestoreWorld world;
    // The shell was taken up while apps opened; its screen is being restored to already.
    world.startSession().queue.claim(world.shell, world.live(world.shell).restoreIdentity(),
                                     world.fixture.world.clock.date());
    // Asks to send the built-in screen's windows to the external one, which the lock has to
    // override.
    world.answer = [](RestoreWorld& w, RestoreChoices& choices) {
        choices.screens[w.screenID(0)] = w.screenID(1);
    };

    const auto outcome = world.prepare(ReviewOptions::everyWindow);

    outcome.rethrow();
    EXPECT_EQ(world.reviewed->lockedScreens, std::set<std::string>{world.screenID(0)});
    // Three were saved and one is claimed, which leaves the editor's two.
    EXPECT_EQ(world.reviewed->setup.assignments.size(), 2u) << "the shell is not offered again";
    EXPECT_EQ(world.reviewed->initial.windows.size(), 2u);
    // The answer asked for screen 1, but the mapping still sends screen 0 to itself, so the
    // remaining windows follow the shell already being restored there.
    EXPECT_EQ(outcome.value->screenMapping.at(world.screenID(0)), world.screenID(0));
    EXPECT_FALSE(world.line(world.shell)) << "no second line for a window taken up";
}

TEST(RestorePreparation, CountsFollowTheOutcomes) {
    RestoreWorld world;
    // Gives each of the three windows a different end: this one is unavailable, the shell is left
    // out by choice, and the target goes on to the moves.
    world.fixture.world.desktop.closeWindow(world.other);
    world.answer = [](RestoreWorld& w, RestoreChoices& choices) {
        choices.skipped.insert(w.shell);
        choices.windows.erase(w.shell);
    };
    // Two windows wait for a new match. The shell's mark has to go when it is left out, while the
    // target's stays because its move is still to come.
    world.startSession().needsRematch = {world.target, world.shell};

    const auto outcome = world.prepare(ReviewOptions::everyWindow);

    outcome.rethrow();
    const auto& result = world.session->result;
    EXPECT_EQ(result.skippedByChoice, 1) << "the shell; the other window is unavailable";
    // The choice is part of this count: 1 left out and 1 unavailable make 2. Progress below
    // reaches the same 2, as the target is not finished yet.
    EXPECT_EQ(result.skipped, 2);
    EXPECT_EQ(world.session->needsRematch, std::set<std::uint32_t>{world.target});
    EXPECT_EQ(world.host->progress->completed, 2);
}

TEST(RestorePreparation, ScreensThatChangeDuringTheReviewStopThePreparation) {
    RestoreWorld world;
    // The screen has to go while the review shows. Gone before the start, it would simply not be
    // among the screens the session was made from.
    world.answer = [](RestoreWorld& w, RestoreChoices&) {
        w.fixture.world.desktop.disconnectDisplay(
            w.fixture.world.desktop.displays()[1].screenNumber);
    };

    const auto outcome = world.prepare(ReviewOptions::everyWindow);

    EXPECT_EQ(errorText(outcome), "The screen or Desktop configuration changed. Restore again to "
                                  "continue with the remaining windows.");
    // The screens are checked before outcomes are written, so a stopped preparation leaves no
    // lines behind and the windows remain to be restored.
    EXPECT_TRUE(world.session->result.windows.empty());
}

TEST(RestorePreparation, ClosingTheReviewOrStoppingEndsThePreparation) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "closed");
        RestoreWorld world;
        world.startSession();
        // Started by hand because prepare() would answer the review, and this test needs it left
        // open.
        auto outcome = testing::start(
            preparePortableRestore(world.run(), world.setup, ReviewOptions::everyWindow));
        auto& clock = world.fixture.world.clock;
        clock.runUntil([&] { return outcome->finished || world.host->review; });
        // Keeps the session after the host has let go of it, so its outcome can still be read at
        // the end.
        const auto review = world.host->review;
        ASSERT_TRUE(review);

        if (stop)
            world.stop.request_stop();
        else
            world.host->setRestoreReview(nullptr); // the sheet closed
        clock.runUntil([&] { return outcome->finished; });

        // Both ways of ending give the same result; a closed sheet is not treated as an answer
        // with everything left out.
        EXPECT_EQ(errorText(*outcome), "cancelled");
        EXPECT_FALSE(world.host->review);
        ASSERT_TRUE(review->outcome()) << "the sheet holding the session sees it end";
        EXPECT_EQ(review->outcome()->kind, RestoreReviewOutcome::Kind::cancelled);
        // The time spent in the review is recorded on this way out too, not just after an answer.
        EXPECT_TRUE(world.session->trace.durations().contains("review"));
    }
}

TEST(RestorePreparation, ARunThatAlreadyStoppedEndsWithItsReason) {
    RestoreWorld world;
    // Set on the session before prepare(), which keeps it. The preparation must end with this
    // sentence instead of beginning its work.
    world.startSession().result.preparationError = "A saved Desktop is no longer available.";

    EXPECT_EQ(errorText(world.prepare()), "A saved Desktop is no longer available.");
}

TEST(RestoreReviewRound, CheckAgainMatchesAgainAndAsksWithTheMergedChoices) {
    RestoreWorld world;
    auto& clock = world.fixture.world.clock;
    const auto outcome = world.startReviewing(ReviewOptions::everyWindow);
    ASSERT_TRUE(world.host->review);
    // A copy, since "Check again" replaces the session this request belongs to.
    const auto first = world.host->review->request();
    // A new window of the editor opens while the sheet shows; the user leaves the target out
    // and asks to check again.
    world.fixture.world.window(editorID, {.title = "Later"});
    auto choices = first.initial;
    choices.windows.erase(world.target);
    choices.skipped.insert(world.target);
    world.checkAgain(choices, *outcome);

    ASSERT_FALSE(outcome->finished) << "every window is reviewed, so the sheet asks again";
    const auto second = world.host->review->request();
    // The revision tells the two requests apart, though both concern the same saved windows.
    EXPECT_NE(second.revision, first.revision);
    EXPECT_FALSE(world.host->review->outcome()) << "the new session is open";
    EXPECT_TRUE(second.initial.skipped.contains(world.target)) << "the user's choice stays";
    EXPECT_TRUE(std::ranges::any_of(second.windows, [](const AppWindow& window) {
        return window.title == "Later";
    })) << "the new window is offered";
    // The new editor window must not disturb a settled match. Saved and live numbers are equal
    // because the setup was captured from these windows.
    EXPECT_EQ(second.initial.windows.at(world.other), world.other);

    // The answer passes on the second request's initial choices untouched, so the target ends as
    // left out only if the first round's choice was merged into them.
    world.host->review->answer(second.initial);
    clock.runUntil([&] { return outcome->finished; });
    outcome->rethrow();
    EXPECT_FALSE(world.host->review);
    const auto* line = world.line(world.target);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->category, RestoreResultCategory::leftOut);
}

TEST(RestoreReviewRound, ChosenProfilesAreStoredOnceSoALaterRoundCanBeFinished) {
    RestoreWorld world;
    const BrowserProfile work{"Profile 2", "Work"};
    // Appended last, so back() finds this entry in the host's setups and in the request alike.
    world.setup.assignments.push_back(SavedAssignment{.id = 4242,
                                                      .bundleID = chromeID,
                                                      .appName = "Google Chrome",
                                                      .displayID = world.screenID(0),
                                                      .windowSize = Size{800, 600}});
    // The host's copy dates from the constructor and lacks the browser entry. Without this there
    // would be no stored entry to receive the profile.
    ASSERT_TRUE(world.host->storeSetups({world.setup}));
    testing::installBrowser(world.fixture.world, world.browserData.path(), {work});
    auto& clock = world.fixture.world.clock;
    const auto outcome = world.startReviewing(ReviewOptions::everyWindow);
    ASSERT_TRUE(world.host->review);
    // "Restore with profiles": the chosen profile goes with "Check again".
    auto choices = world.host->review->request().initial;
    // Keyed by the saved entry's number. The choice travels with "Check again", so it has to be
    // stored before the next round asks.
    choices.profiles[4242] = work;
    world.checkAgain(choices, *outcome);

    ASSERT_FALSE(outcome->finished) << "every window is reviewed, so the sheet asks again";
    const auto second = world.host->review->request();
    // Read before the final answer, which shows that the profile was stored by "Check again"
    // itself.
    const auto stored = world.host->heldSetups().front().assignments.back();
    EXPECT_EQ(stored.windowIdentity->browserProfile, work);
    EXPECT_TRUE(second.initial.profiles.empty())
        << "the profile lives in the setup now; a chosen profile would make the primary button "
           "check again instead of finishing";
    // The new request must be built from the updated setup; one built from the old would ask for
    // the profile again.
    EXPECT_EQ(second.setup.assignments.back().windowIdentity->browserProfile, work);

    // The primary button without chosen profiles gives a final answer.
    world.host->review->answer(second.initial);
    clock.runUntil([&] { return outcome->finished; });
    outcome->rethrow();
    EXPECT_FALSE(world.host->review);
    // The final answer carried no profile, and must not clear the one stored in the round before.
    EXPECT_EQ(world.host->heldSetups().front().assignments.back().windowIdentity->browserProfile,
              work);
}

} // namespace
} // namespace wynfold
