// App recovery on the simulated desktop: closed apps opened in the background, running apps
// without a window asked for one and brought to the front, the sentence each app ends with, the
// deadline, a stop, a later call continuing an earlier one, and windows restored as they show.
#include "Recovery/RecoveryWorld.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::seconds;
using platform::simulated::SimulatedApp;
using platform::simulated::SimulatedWindow;
using testing::RecoveryWorld;
using testing::TaskOutcome;
using Errors = std::map<std::string, std::string>;

// Arranges a simulated desktop around a saved setup, closes apps or windows on it, and lets
// recovery run until it ends by itself, is stopped or reaches its deadline. The world collects the
// open requests, observations and log entries with their times on the virtual clock, and the tests
// compare those with the expected waits. `recover` runs a call to its end, while `startRecovery`
// returns a result that is filled in later, so a test can advance the clock and step in. The last
// two tests go through the model's restorer, and so check recovery as part of a whole restore.
const std::string editor = RecoveryWorld::editor;
const std::string terminal = RecoveryWorld::terminal;
// The places the setup saved for the two windows; a restored window has to end up exactly there.
const Rect notesFrame = RecoveryWorld::notesFrame;
const Rect shellFrame = RecoveryWorld::shellFrame;

// Each case arranges a new world, runs one recovery and compares the errors, the background opens
// and the time it ended.
TEST(AppRecovery, EachKindOfAppEndsWithItsOutcome) {
    using Open = std::pair<bool, double>; // activates, seconds after the call began
    // Shared by the cases in which the app was asked to open but no window came in time, whatever
    // the cause.
    const auto openedWithout = recoverySentences::openedWithoutWindow("Editor");
    const struct {
        const char* name;
        std::function<void(RecoveryWorld&)> arrange;
        ClosedApps closedApps;
        // Expected sentences by bundle ID; an app that is missing here must not have an error.
        Errors errors;
        std::vector<Open> opens; // only the background opens are timed here
        double endsAt;           // seconds after the call began; -1: before the deadline
    } cases[] = {
        {"nothing outstanding ends at the first pass",
         [](RecoveryWorld&) {},
         ClosedApps::open,
         {},
         {},
         0},
        {"a closed app opens in the background at once",
         [](RecoveryWorld& w) { w.closeApp(editor, seconds(2)); },
         ClosedApps::open,
         {},
         {{false, 0}},
         -1},
        {"a closed app stays closed when apps are not opened",
         [](RecoveryWorld& w) { w.closeApp(editor, seconds(2)); },
         ClosedApps::leaveClosed,
         {{editor, recoverySentences::noRestorableWindow("Editor")}},
         {},
         -1},
        {"an app that is not installed",
         [](RecoveryWorld& w) { w.addSaved("org.example.Gone", "Gone", false); },
         ClosedApps::open,
         {{"org.example.Gone", recoverySentences::notInstalled("Gone", "org.example.Gone")}},
         {},
         0},
        {"a saved id naming a file is no installed app",
         [](RecoveryWorld& w) { w.addSaved(w.app(editor).location, "Editor file", false); },
         ClosedApps::open,
         {{"/usr/share/applications/org.example.Editor.desktop",
           recoverySentences::notInstalled("Editor file",
                                           "/usr/share/applications/org.example.Editor.desktop")}},
         {},
         0},
        {"a launch that fails",
         [](RecoveryWorld& w) {
             w.closeApp(editor, seconds(2));
             // The failure arrives a second after the request. Its message then becomes part of
             // the app's sentence, and the call ends without waiting for the deadline.
             w.app(editor).launchDelay = seconds(1);
             w.app(editor).launchError = "The application could not be started.";
         },
         ClosedApps::open,
         {{editor, "Could not open this app: The application could not be started."}},
         {{false, 0}},
         -1},
        {"an app that quits before its window shows",
         [](RecoveryWorld& w) {
             w.closeApp(editor, seconds(2));
             // The app quits after 1 s, before its window is due at 2 s, so the window can no
             // longer come.
             w.app(editor).quitsAfter = seconds(1);
         },
         ClosedApps::open,
         {{editor, openedWithout}},
         {{false, 0}},
         -1},
        {"an app that never shows a window",
         [](RecoveryWorld& w) { w.closeApp(editor, {}); },
         ClosedApps::open,
         {{editor, openedWithout}},
         {{false, 0}},
         -1},
        {"a start slower than the deadline",
         [](RecoveryWorld& w) {
             w.closeApp(editor, seconds(1));
             // Far longer than the deadline, so the deadline itself ends the call, at 30 s
             // exactly.
             w.app(editor).launchDelay = seconds(100);
         },
         ClosedApps::open,
         {{editor, openedWithout}},
         {{false, 0}},
         30},
        {"a saved browser profile adds 4 s; a browser that is not installed has no profile",
         [](RecoveryWorld& w) {
             w.closeApp(editor, seconds(1));
             // The editor again outlasts the deadline, which makes the extension visible: 30 s + 4
             // s = 34 s.
             w.app(editor).launchDelay = seconds(100);
             w.addSaved("com.google.Chrome", "Google Chrome", true);
         },
         ClosedApps::open,
         {{editor, openedWithout},
          {"com.google.Chrome", "This Google Chrome profile is unavailable. Open the profile in "
                                "Google Chrome, then update the setup."}},
         {{false, 0}},
         34},
    };

    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        RecoveryWorld world;
        example.arrange(world);

        const auto outcome = world.recover(example.closedApps);

        // Checked first, because the value read next is there only if the call did not fail.
        ASSERT_EQ(testing::errorText(outcome), "");
        EXPECT_EQ(outcome.value->launchErrors, example.errors);
        // Foreground reopens are left out here; their times have a test of their own below.
        std::vector<Open> background;
        for (const auto& open : world.opens())
            if (!open.first)
                background.push_back(open);
        EXPECT_EQ(background, example.opens);
        if (example.endsAt >= 0) {
            // Compared without tolerance, as time on this clock moves only as far as the work asks
            // for.
            EXPECT_EQ(world.now(), example.endsAt);
        } else {
            EXPECT_LT(world.now(), 30);
        }
        ASSERT_GE(world.observations.size(), 1u);
        // Recovery looks once more at the moment it ends, so its result rests on the desktop as it
        // is then.
        EXPECT_EQ(world.observations.back().at, world.now()) << "a final observation";
        EXPECT_TRUE(world.session->trace.durations().contains("recovery"));
    }
}

// Running apps are treated more patiently than closed ones: one background request after a pause,
// then up to three foreground reopens with growing waits.
TEST(AppRecovery, ARunningAppWithoutWindowsIsAskedAfterThreeSecondsThenActivatedThreeTimes) {
    RecoveryWorld world;
    // Closes the windows only; the app goes on running.
    world.closeWindows(editor);

    const auto outcome = world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    const auto opens = world.opens();
    // One background request and three reopens. The count has to be right before the entries are
    // read by index.
    ASSERT_EQ(opens.size(), 4u);
    EXPECT_FALSE(opens[0].first);
    EXPECT_GE(opens[0].second, 3.0) << "not within the first 3 s";
    // A wait that has run out is noticed at the next pass, which is why up to 0.4 s more is
    // allowed here and below.
    EXPECT_LT(opens[0].second, 3.4);
    // Each launch answers at once, so each foreground reopen follows the previous request by
    // its wait, at the next pass.
    const double waits[] = {2, 4, 8};
    for (std::size_t i = 1; i < opens.size(); ++i) {
        EXPECT_TRUE(opens[i].first) << "reopen " << i << " comes to the front";
        // The tiny allowance covers rounding when two times are subtracted.
        EXPECT_GE(opens[i].second - opens[i - 1].second, waits[i - 1] - 1e-9);
        EXPECT_LT(opens[i].second - opens[i - 1].second, waits[i - 1] + 0.41);
    }
    // Listed in the order they happened, the background request first.
    EXPECT_EQ(world.activity(4),
              (std::vector<std::string>{
                  "Opening Editor · Requested an app window because none is open.",
                  "Activating Editor · No window is open after the previous request finished. "
                  "Foreground reopen 1 of 3.",
                  "Activating Editor · No window is open after the previous request finished. "
                  "Foreground reopen 2 of 3.",
                  "Activating Editor · No window is open after the previous request finished. "
                  "Foreground reopen 3 of 3.",
              }));
    EXPECT_EQ(outcome.value->launchErrors,
              (Errors{{editor, recoverySentences::openedWithoutWindow("Editor")}}));
    EXPECT_LT(world.now(), 30) << "the app settled once no request was left";
}

TEST(AppRecovery, ARunningAppThatOpensAWindowWhenAskedIsDoneAfterTheFirstRequest) {
    RecoveryWorld world;
    world.closeWindows(editor);
    // The window follows the request after 1 s, inside the 2 s wait before the first foreground
    // reopen, so that reopen must not happen.
    world.app(editor).windowsOnReopen.push_back(
        {SimulatedWindow{.frame = Rect::make(40, 60, 640, 480), .title = "Notes"}, seconds(1)});

    const auto outcome = world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    EXPECT_TRUE(outcome.value->launchErrors.empty());
    EXPECT_EQ(world.opens().size(), 1u);
    // Both windows of the setup were tried, including the one that arrived late.
    EXPECT_EQ(world.session->queue.attempted().size(), 2u);
    EXPECT_TRUE(world.model->restorer().appReopenRecords().appReopenRequests.empty())
        << "the request is forgotten once the app shows its window";
}

TEST(AppRecovery, TheDeadlineLeavesOutTheTimeSpentInObservations) {
    RecoveryWorld world;
    world.closeApp(editor, seconds(1));
    world.app(editor).launchDelay = seconds(100);
    // Makes each observation cost half a second of clock time.
    world.observationTime = seconds(0.5);

    const auto outcome = world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    // The deadline of 30 s counts only time outside observations, so the end moves back by 0.5 s
    // for each one: ten of them would give 35 s.
    EXPECT_EQ(world.now(), 30 + 0.5 * static_cast<double>(world.observations.size()));
}

TEST(AppRecovery, AStopDuringTheWaitEndsTheCallAtOnceAndStillRecordsIt) {
    RecoveryWorld world;
    world.closeApp(editor, seconds(20));
    // Started without waiting for its end, so the test can stop it midway.
    auto outcome = world.startRecovery(ClosedApps::open);
    world.clock().advance(seconds(1.1)); // inside the sleep after the third pass

    world.stop.request_stop();
    // Lets the work that is already due run without moving time, so the recorded duration stays at
    // 1.1 s.
    world.clock().advance(platform::Duration{0});

    EXPECT_TRUE(outcome->finished);
    EXPECT_EQ(testing::errorText(*outcome), "cancelled");
    // One for each of the three passes so far; a call that runs to its end would add another.
    EXPECT_EQ(world.observations.size(), 3u) << "no final observation";
    EXPECT_DOUBLE_EQ(world.session->trace.durations().at("recovery"), 1.1);
    EXPECT_EQ(world.model->restorer().appReopenRecords().appReopenRequests.size(), 1u)
        << "the request stays for the next call";
}

TEST(AppRecovery, ALaterCallContinuesTheRequestOfAnEarlierOne) {
    // The editor starts 3 s after the request and shows its window half a second later; the
    // first call is stopped while nothing runs yet, so only the request tells that it comes.
    RecoveryWorld world;
    // Counted from the request, the app starts at 3 s and its window shows at 3.5 s.
    world.closeApp(editor, seconds(0.5));
    world.app(editor).launchDelay = seconds(3);
    auto first = world.startRecovery(ClosedApps::open);
    // Stops at 1 s, when the app is neither running nor showing a window.
    world.clock().advance(seconds(1));
    world.stop.request_stop();
    world.clock().runUntil([&] { return first->finished; });
    // A stop source that was asked to stop stays that way, so the second call needs a new one, and
    // a new pipeline that holds its token. Model and session stay the same; they carry the earlier
    // request and the queue over.
    world.stop = std::stop_source();
    world.pipeline = std::make_unique<testing::PipelineRun>(*world.model, *world.session,
                                                            world.stop.get_token());

    const auto second = world.recover();

    ASSERT_EQ(testing::errorText(second), "");
    // A second request here would mean that the later call took the app for closed and forgot that
    // it was on its way.
    EXPECT_EQ(world.desktop().openRequests().size(), 1u) << "the app was not opened twice";
    EXPECT_TRUE(second.value->launchErrors.empty());
    EXPECT_EQ(world.session->queue.attempted().size(), 2u) << "its window arrived";
}

TEST(AppRecovery, AReopenedAppsWindowIsRestoredAsSoonAsItShows) {
    // The editor's window shows 2 s after its launch, the terminal's only after 10 s; the
    // editor's is in place before the terminal's appears, and both end restored.
    RecoveryWorld world;
    world.closeApp(editor, seconds(2));
    // Eight seconds after the editor's window, which leaves time to see the first one in place
    // while the other is still missing.
    world.closeApp(terminal, seconds(10));

    world.model->restorer().restoreSetup(world.setup, ReviewOptions::whenUnclear,
                                         RestoreOrigin::user);
    // Halts as soon as the terminal has a window. The restore is still going on, so the frame
    // checked next was set before the terminal's turn.
    world.clock().runUntil([&] { return world.windowOf(terminal) != nullptr; }, seconds(60));

    const auto* notes = world.windowOf(editor);
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->frame, notesFrame);
    // Only now let the restore finish, so the result covers both windows.
    world.clock().runUntil([&] { return !world.model->status().isBusy(); }, seconds(120));
    ASSERT_TRUE(world.model->restoreState().restoreResult());
    const auto& result = *world.model->restoreState().restoreResult();
    EXPECT_EQ(result.restored, 2);
    EXPECT_TRUE(result.isComplete());
    EXPECT_EQ(world.windowOf(terminal)->frame, shellFrame);
    // The terminal also has to be back on its saved Desktop; a matching frame alone would not show
    // that.
    EXPECT_EQ(world.windowOf(terminal)->spaces,
              std::vector<std::uint64_t>{world.fixture.world.desktopID(0, 2)});
}

TEST(AppRecovery, ARestoreNamesTheAppThatIsNotInstalledAndRestoresTheRest) {
    RecoveryWorld world;
    world.addSaved("org.example.Gone", "Gone", false);
    // The setup has just gained an app, so the copy in the library is replaced as well before the
    // restore uses it.
    ASSERT_TRUE(world.model->library().persistSetups(
        world.model->library().setups().replacing(0, world.setup)));
    // Only the editor is closed. The terminal keeps its window, which lets one result hold three
    // different categories.
    world.closeApp(editor, seconds(1));

    world.model->restorer().restoreSetup(world.setup, ReviewOptions::whenUnclear,
                                         RestoreOrigin::user);
    world.clock().runUntil([&] { return !world.model->status().isBusy(); }, seconds(120));

    ASSERT_TRUE(world.model->restoreState().restoreResult());
    const auto& result = *world.model->restoreState().restoreResult();
    // Looks up the category of the first window with this bundle ID; each app looked up here has a
    // single saved window.
    const auto category = [&](const std::string& bundleID) {
        return std::ranges::find(result.windows, bundleID, &RestoreWindowResult::bundleID)
            ->category;
    };
    EXPECT_EQ(category(editor), RestoreResultCategory::restored) << "reopened away from its place";
    EXPECT_EQ(category(terminal), RestoreResultCategory::alreadyInPlace);
    const auto gone =
        std::ranges::find(result.windows, "org.example.Gone", &RestoreWindowResult::bundleID);
    // The entry must exist before its category and reason are read.
    ASSERT_NE(gone, result.windows.end());
    EXPECT_EQ(gone->category, RestoreResultCategory::unavailable);
    // The sentence from recovery reaches the result unchanged, so the user reads the same reason
    // in both.
    EXPECT_EQ(gone->reason, recoverySentences::notInstalled("Gone", "org.example.Gone"));
}

} // namespace
} // namespace wynfold
