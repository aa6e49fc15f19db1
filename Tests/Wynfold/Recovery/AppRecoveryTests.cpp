// App recovery on the simulated desktop: closed apps opened in the background, running apps
// without a window asked for one and brought to the front, the sentence each app ends with, the
// deadline, a stop, a later call continuing an earlier one, and windows restored as they show.
#include "Support/ModelTestAccess.h"
#include "Support/ModelWorld.h"
#include "Support/PipelineRun.h"
#include "Support/RunTask.h"
#include "Wynfold/Recovery/SavedAppWindowRecovery.h"
#include "Wynfold/Runtime/Sleep.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::seconds;
using platform::simulated::SimulatedApp;
using platform::simulated::SimulatedWindow;
using testing::ModelTestAccess;
using testing::ModelWorld;
using testing::TaskOutcome;
using Errors = std::map<std::string, std::string>;

const std::string editor = ModelWorld::editorID;
const std::string terminal = ModelWorld::terminalID;
const Rect notesFrame = Rect::make(100, 100, 800, 600);
const Rect shellFrame = Rect::make(300, 200, 700, 500);

// One screen with two Desktops: the editor's "Notes" on Desktop 1 and the terminal's "Shell" on
// Desktop 2, saved as "Work" a minute after both apps started. A test closes or changes apps
// after that, then runs one recovery call whose observation claims every ready window, as the
// restore would, or a whole restore through the model.
struct RecoveryWorld {
    struct Observation {
        double at = 0; // seconds since the call began
        AppWindowRecovery recovery;
    };

    ModelWorld fixture;
    WynfoldModel* model = nullptr;
    SavedSetup setup;
    std::optional<RestoreSession> session;
    std::stop_source stop;
    std::unique_ptr<testing::PipelineRun> pipeline;
    platform::Instant start;
    std::vector<Observation> observations;
    platform::Duration observationTime{0}; // virtual time each observation takes

    RecoveryWorld() {
        fixture.oneScreenTwoDesktops();
        fixture.open(editor, "Notes", 1, notesFrame);
        fixture.open(terminal, "Shell", 2, shellFrame);
        clock().advance(seconds(60));
        model = &fixture.startModel();
        auto guide = model->onboarding();
        guide.deferFlow(clock().date());
        ModelTestAccess(*model).setOnboarding(guide);
        setup = model->saveSetup("Work").value();
        // The windows open now were checked, as the restore's first window attempts would have.
        for (const auto& window : model->ordinaryWindows())
            EXPECT_EQ(testing::errorText(testing::runToEnd(
                          clock(), model->engine().verifyStandardWindow(window, {}))),
                      "");
        model->refresh(OnboardingPreview::keep);
    }

    platform::VirtualClock& clock() { return fixture.world.clock; }
    platform::simulated::SimulatedDesktop& desktop() { return fixture.world.desktop; }
    SimulatedApp& app(const std::string& bundleID) { return *desktop().app(bundleID); }
    double now() const { return fixture.world.clock.now().secondsSince(start); }

    // Quits the app; the next launch opens a window with the saved title after `windowDelay`,
    // away from where it was saved.
    void closeApp(const std::string& bundleID, std::optional<platform::Duration> windowDelay) {
        desktop().quit(bundleID);
        if (windowDelay)
            app(bundleID).windowsOnLaunch.push_back(
                {SimulatedWindow{.frame = Rect::make(40, 60, 640, 480),
                                 .title = bundleID == editor ? "Notes" : "Shell"},
                 *windowDelay});
        model->refresh(OnboardingPreview::keep);
    }
    // The app's first window on the desktop, absent while it shows none.
    const SimulatedWindow* windowOf(const std::string& bundleID) {
        const auto pid = app(bundleID).pid;
        const auto entries =
            desktop().copyWindowList(platform::WindowListQuery::allExcludingDesktopElements, 0);
        for (const auto& entry : *entries)
            if (pid && entry.ownerPID == *pid)
                return desktop().window(*entry.number);
        return nullptr;
    }
    void closeWindows(const std::string& bundleID) {
        for (const auto& window : model->windows())
            if (window.bundleID == bundleID)
                desktop().closeWindow(window.id);
        model->refresh(OnboardingPreview::keep);
    }
    void addSaved(const std::string& bundleID, const std::string& appName, bool withProfile) {
        SavedAssignment saved{.id = 9000 + static_cast<std::uint32_t>(setup.assignments.size()),
                              .bundleID = bundleID,
                              .appName = appName,
                              .displayID = setup.assignments.front().displayID};
        if (withProfile)
            saved.windowIdentity =
                SavedWindowIdentity{.browserProfile = BrowserProfile{"Default", "Person 1"}};
        setup.assignments.push_back(saved);
    }

    RestoreRun& run() {
        if (!session) {
            std::vector<std::string> ids;
            for (const auto& screen : model->connectedScreens())
                ids.push_back(screen.id);
            session.emplace(setup, ids, model->engine().desktopSessionID());
            model->engine().startRestoreTrace();
            ModelTestAccess(*model).setRestoreProgress(RestoreProgress::starting(setup));
            pipeline = std::make_unique<testing::PipelineRun>(*model, *session, stop.get_token());
        }
        return pipeline->run;
    }

    // Claims every confirmed ordinary window nothing claimed for the first unclaimed saved window
    // of its app, then takes `observationTime`.
    QCoro::Task<std::map<std::uint32_t, RestoreWindow>> observe(AppWindowRecovery recovery) {
        observations.push_back({now(), std::move(recovery)});
        auto& queue = session->queue;
        for (const auto& window : model->ordinaryWindows()) {
            if (!model->engine().isConfirmedStandard(window))
                continue;
            for (const auto& saved : setup.assignments)
                if (saved.bundleID == window.bundleID && !queue.attempted().contains(saved.id) &&
                    queue.claim(saved.id, window.restoreIdentity(), clock().date()))
                    break;
        }
        if (observationTime > platform::Duration{0})
            co_await sleep(clock(), observationTime, stop.get_token());
        co_return queue.attempted();
    }

    std::shared_ptr<TaskOutcome<AppWindowRecovery>> startRecovery(ClosedApps closedApps) {
        auto& recovering = run();
        start = clock().now();
        observations.clear();
        RecoveryRequest request{
            .setup = setup,
            .closedApps = closedApps,
            .hasPendingRestores = [] { return false; },
            .onObservation =
                [this](AppWindowRecovery recovery) { return observe(std::move(recovery)); }};
        return testing::start(recoverSavedAppWindows(recovering, std::move(request)));
    }
    TaskOutcome<AppWindowRecovery> recover(ClosedApps closedApps = ClosedApps::open) {
        auto outcome = startRecovery(closedApps);
        clock().runUntil([&] { return outcome->finished; }, seconds(300));
        return *outcome;
    }

    // The app-open requests since the call began: (activates, seconds since the call began).
    std::vector<std::pair<bool, double>> opens() const {
        std::vector<std::pair<bool, double>> found;
        for (const auto& request : fixture.world.desktop.openRequests())
            found.emplace_back(request.configuration.activates,
                               request.requestedAt.secondsSince(start));
        return found;
    }
    std::vector<std::string> activity(std::size_t newest) const {
        std::vector<std::string> lines;
        for (const auto& entry : model->activity())
            if (lines.size() < newest)
                lines.insert(lines.begin(), entry.title + " · " + entry.detail);
        return lines;
    }
};

TEST(AppRecovery, EachKindOfAppEndsWithItsOutcome) {
    using Open = std::pair<bool, double>; // activates, seconds after the call began
    const auto openedWithout = recoverySentences::openedWithoutWindow("Editor");
    const struct {
        const char* name;
        std::function<void(RecoveryWorld&)> arrange;
        ClosedApps closedApps;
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
         {{"org.example.Gone", recoverySentences::notInstalled("Gone")}},
         {},
         0},
        {"a saved id naming a file is no installed app",
         [](RecoveryWorld& w) { w.addSaved(w.app(editor).location, "Editor file", false); },
         ClosedApps::open,
         {{"/usr/share/applications/org.example.Editor.desktop",
           recoverySentences::notInstalled("Editor file")}},
         {},
         0},
        {"a launch that fails",
         [](RecoveryWorld& w) {
             w.closeApp(editor, seconds(2));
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
             w.app(editor).launchDelay = seconds(100);
         },
         ClosedApps::open,
         {{editor, openedWithout}},
         {{false, 0}},
         30},
        {"a saved browser profile adds 4 s",
         [](RecoveryWorld& w) {
             w.closeApp(editor, seconds(1));
             w.app(editor).launchDelay = seconds(100);
             w.addSaved("com.google.Chrome", "Google Chrome", true);
         },
         ClosedApps::open,
         {{editor, openedWithout},
          {"com.google.Chrome", recoverySentences::noRestorableWindow("Google Chrome")}},
         {{false, 0}},
         34},
    };

    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        RecoveryWorld world;
        example.arrange(world);

        const auto outcome = world.recover(example.closedApps);

        ASSERT_EQ(testing::errorText(outcome), "");
        EXPECT_EQ(outcome.value->launchErrors, example.errors);
        std::vector<Open> background;
        for (const auto& open : world.opens())
            if (!open.first)
                background.push_back(open);
        EXPECT_EQ(background, example.opens);
        if (example.endsAt >= 0) {
            EXPECT_EQ(world.now(), example.endsAt);
        } else {
            EXPECT_LT(world.now(), 30);
        }
        ASSERT_GE(world.observations.size(), 1u);
        EXPECT_EQ(world.observations.back().at, world.now()) << "a final observation";
        EXPECT_TRUE(world.model->engine().restoreTrace().durations().contains("recovery"));
    }
}

TEST(AppRecovery, ARunningAppWithoutWindowsIsAskedAfterThreeSecondsThenActivatedThreeTimes) {
    RecoveryWorld world;
    world.closeWindows(editor);

    const auto outcome = world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    const auto opens = world.opens();
    ASSERT_EQ(opens.size(), 4u);
    EXPECT_FALSE(opens[0].first);
    EXPECT_GE(opens[0].second, 3.0) << "not within the first 3 s";
    EXPECT_LT(opens[0].second, 3.4);
    // Each launch answers at once, so each foreground reopen follows the previous request by
    // its wait, at the next pass.
    const double waits[] = {2, 4, 8};
    for (std::size_t i = 1; i < opens.size(); ++i) {
        EXPECT_TRUE(opens[i].first) << "reopen " << i << " comes to the front";
        EXPECT_GE(opens[i].second - opens[i - 1].second, waits[i - 1] - 1e-9);
        EXPECT_LT(opens[i].second - opens[i - 1].second, waits[i - 1] + 0.41);
    }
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
    world.app(editor).windowsOnReopen.push_back(
        {SimulatedWindow{.frame = Rect::make(40, 60, 640, 480), .title = "Notes"}, seconds(1)});

    const auto outcome = world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    EXPECT_TRUE(outcome.value->launchErrors.empty());
    EXPECT_EQ(world.opens().size(), 1u);
    EXPECT_EQ(world.session->queue.attempted().size(), 2u);
    EXPECT_TRUE(world.model->appReopenRecords().appReopenRequests.empty())
        << "the request is forgotten once the app shows its window";
}

TEST(AppRecovery, TheDeadlineLeavesOutTheTimeSpentInObservations) {
    RecoveryWorld world;
    world.closeApp(editor, seconds(1));
    world.app(editor).launchDelay = seconds(100);
    world.observationTime = seconds(0.5);

    const auto outcome = world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    EXPECT_EQ(world.now(), 30 + 0.5 * static_cast<double>(world.observations.size()));
}

TEST(AppRecovery, AStopDuringTheWaitEndsTheCallAtOnceAndStillRecordsIt) {
    RecoveryWorld world;
    world.closeApp(editor, seconds(20));
    auto outcome = world.startRecovery(ClosedApps::open);
    world.clock().advance(seconds(1.1)); // inside the sleep after the third pass

    world.stop.request_stop();
    world.clock().advance(platform::Duration{0});

    EXPECT_TRUE(outcome->finished);
    EXPECT_EQ(testing::errorText(*outcome), "cancelled");
    EXPECT_EQ(world.observations.size(), 3u) << "no final observation";
    EXPECT_DOUBLE_EQ(world.model->engine().restoreTrace().durations().at("recovery"), 1.1);
    EXPECT_EQ(world.model->appReopenRecords().appReopenRequests.size(), 1u)
        << "the request stays for the next call";
}

TEST(AppRecovery, ALaterCallContinuesTheRequestOfAnEarlierOne) {
    // The editor starts 3 s after the request and shows its window half a second later; the
    // first call is stopped while nothing runs yet, so only the request tells that it comes.
    RecoveryWorld world;
    world.closeApp(editor, seconds(0.5));
    world.app(editor).launchDelay = seconds(3);
    auto first = world.startRecovery(ClosedApps::open);
    world.clock().advance(seconds(1));
    world.stop.request_stop();
    world.clock().runUntil([&] { return first->finished; });
    world.stop = std::stop_source();
    world.pipeline = std::make_unique<testing::PipelineRun>(*world.model, *world.session,
                                                            world.stop.get_token());

    const auto second = world.recover();

    ASSERT_EQ(testing::errorText(second), "");
    EXPECT_EQ(world.desktop().openRequests().size(), 1u) << "the app was not opened twice";
    EXPECT_TRUE(second.value->launchErrors.empty());
    EXPECT_EQ(world.session->queue.attempted().size(), 2u) << "its window arrived";
}

TEST(AppRecovery, AReopenedAppsWindowIsRestoredAsSoonAsItShows) {
    // The editor's window shows 2 s after its launch, the terminal's only after 10 s; the
    // editor's is in place before the terminal's appears, and both end restored.
    RecoveryWorld world;
    world.closeApp(editor, seconds(2));
    world.closeApp(terminal, seconds(10));

    world.model->restoreSetup(world.setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    world.clock().runUntil([&] { return world.windowOf(terminal) != nullptr; }, seconds(60));

    const auto* notes = world.windowOf(editor);
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->frame, notesFrame);
    world.clock().runUntil([&] { return !world.model->isBusy(); }, seconds(120));
    ASSERT_TRUE(world.model->restoreResult());
    const auto& result = *world.model->restoreResult();
    EXPECT_EQ(result.restored, 2);
    EXPECT_TRUE(result.isComplete());
    EXPECT_EQ(world.windowOf(terminal)->frame, shellFrame);
    EXPECT_EQ(world.windowOf(terminal)->spaces,
              std::vector<std::uint64_t>{world.fixture.world.desktopID(0, 2)});
}

TEST(AppRecovery, ARestoreNamesTheAppThatIsNotInstalledAndRestoresTheRest) {
    RecoveryWorld world;
    world.addSaved("org.example.Gone", "Gone", false);
    auto stored = world.model->setups();
    stored.front() = world.setup;
    ModelTestAccess(*world.model).setSetups(stored);
    world.closeApp(editor, seconds(1));

    world.model->restoreSetup(world.setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    world.clock().runUntil([&] { return !world.model->isBusy(); }, seconds(120));

    ASSERT_TRUE(world.model->restoreResult());
    const auto& result = *world.model->restoreResult();
    const auto category = [&](const std::string& bundleID) {
        return std::ranges::find(result.windows, bundleID, &RestoreWindowResult::bundleID)
            ->category;
    };
    EXPECT_EQ(category(editor), RestoreResultCategory::restored) << "reopened away from its place";
    EXPECT_EQ(category(terminal), RestoreResultCategory::alreadyInPlace);
    const auto gone =
        std::ranges::find(result.windows, "org.example.Gone", &RestoreWindowResult::bundleID);
    ASSERT_NE(gone, result.windows.end());
    EXPECT_EQ(gone->category, RestoreResultCategory::unavailable);
    EXPECT_EQ(gone->reason, recoverySentences::notInstalled("Gone"));
}

} // namespace
} // namespace wynfold
