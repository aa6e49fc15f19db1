// The world of app-recovery tests: a simulated desktop with two apps and a saved setup of their
// windows, a restore session, and recovery calls whose observation claims ready windows.
#pragma once

#include "Support/ModelWorld.h"
#include "Support/PipelineRun.h"
#include "Support/RunTask.h"
#include "Wynfold/Recovery/SavedAppWindowRecovery.h"
#include "Wynfold/Runtime/Sleep.h"

#include <functional>
#include <gtest/gtest.h>

namespace wynfold::testing {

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
    std::unique_ptr<PipelineRun> pipeline;
    platform::Instant start;
    std::vector<Observation> observations;
    platform::Duration observationTime{0};   // virtual time each observation takes
    std::function<void()> beforeObservation; // what a test reads as each observation begins

    static constexpr const char* editor = ModelWorld::editorID;
    static constexpr const char* terminal = ModelWorld::terminalID;
    static inline const Rect notesFrame = Rect::make(100, 100, 800, 600);
    static inline const Rect shellFrame = Rect::make(300, 200, 700, 500);

    // `arrange` adds to the desktop before the model starts.
    explicit RecoveryWorld(const std::function<void(ModelWorld&)>& arrange = {}) {
        fixture.oneScreenTwoDesktops();
        if (arrange)
            arrange(fixture);
        fixture.open(editor, "Notes", 1, notesFrame);
        fixture.open(terminal, "Shell", 2, shellFrame);
        clock().advance(platform::seconds(60));
        fixture.storeGuide({{"isPresented", false}});
        model = &fixture.startModel();
        setup = model->library().saveSetup("Work").value();
        // The windows open now were checked, as the restore's first window attempts would have.
        for (const auto& window : model->picture().ordinaryWindows())
            EXPECT_EQ(
                errorText(runToEnd(clock(), model->engine().verifyStandardWindow(window, {}))), "");
        model->refresh(OnboardingPreview::keep);
    }

    platform::VirtualClock& clock() { return fixture.world.clock; }
    platform::simulated::SimulatedDesktop& desktop() { return fixture.world.desktop; }
    platform::simulated::SimulatedApp& app(const std::string& bundleID) {
        return *desktop().app(bundleID);
    }
    double now() const { return fixture.world.clock.now().secondsSince(start); }

    // Quits the app; the next launch opens a window with the saved title after `windowDelay`,
    // away from where it was saved.
    void closeApp(const std::string& bundleID, std::optional<platform::Duration> windowDelay) {
        desktop().quit(bundleID);
        if (windowDelay)
            app(bundleID).windowsOnLaunch.push_back(
                {platform::simulated::SimulatedWindow{.frame = Rect::make(40, 60, 640, 480),
                                                      .title =
                                                          bundleID == editor ? "Notes" : "Shell"},
                 *windowDelay});
        model->refresh(OnboardingPreview::keep);
    }
    // The app's first window on the desktop, absent while it shows none.
    const platform::simulated::SimulatedWindow* windowOf(const std::string& bundleID) {
        const auto pid = app(bundleID).pid;
        const auto entries = desktop().windowList().copyWindowList(
            platform::WindowListQuery::allExcludingDesktopElements, 0);
        for (const auto& entry : *entries)
            if (pid && entry.ownerPID == *pid)
                return desktop().window(*entry.number);
        return nullptr;
    }
    void closeWindows(const std::string& bundleID) {
        for (const auto& window : model->picture().windows())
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
    // A saved browser window of the profile; answers its saved window number.
    std::uint32_t addSavedBrowserWindow(const BrowserProfile& profile) {
        addSaved(std::string(BrowserProfile::browserBundleID), "Google Chrome", false);
        setup.assignments.back().windowIdentity = SavedWindowIdentity{.browserProfile = profile};
        return setup.assignments.back().id;
    }

    // The next restore: a run of its own, with the model's records of earlier runs.
    void nextRestore() {
        pipeline.reset();
        session.reset();
    }

    RestoreRun& run() {
        if (!session) {
            startRestoreSession(*model, setup, session);
            pipeline = std::make_unique<PipelineRun>(*model, *session, stop.get_token());
        }
        return pipeline->run;
    }

    // Claims every confirmed ordinary window nothing claimed for the first unclaimed saved window
    // of its app (and of its browser profile, for a window saved with one), then takes
    // `observationTime`.
    QCoro::Task<std::map<std::uint32_t, RestoreWindow>> observe(AppWindowRecovery recovery) {
        if (beforeObservation)
            beforeObservation();
        observations.push_back({now(), std::move(recovery)});
        auto& queue = session->queue;
        // The run's own reading: recovery reads the desktop again before each observation.
        for (const auto& window : pipeline->desktop.ordinaryWindows()) {
            if (!model->engine().isConfirmedStandard(window))
                continue;
            for (const auto& saved : setup.assignments)
                if (saved.bundleID == window.bundleID && showsSavedProfile(window, saved) &&
                    !queue.attempted().contains(saved.id) &&
                    queue.claim(saved.id, window.restoreIdentity(), clock().date()))
                    break;
        }
        if (observationTime > platform::Duration{0})
            co_await sleep(clock(), observationTime, stop.get_token());
        co_return queue.attempted();
    }

    static bool showsSavedProfile(const AppWindow& window, const SavedAssignment& saved) {
        const auto& savedIdentity = saved.windowIdentity;
        if (!savedIdentity || !savedIdentity->browserProfile)
            return true;
        return window.identity && window.identity->browserProfile &&
               window.identity->browserProfile->directory ==
                   savedIdentity->browserProfile->directory;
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
        clock().runUntil([&] { return outcome->finished; }, platform::seconds(300));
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
        for (const auto& entry : model->status().activity())
            if (lines.size() < newest)
                lines.insert(lines.begin(), entry.title + " · " + entry.detail);
        return lines;
    }
};

} // namespace wynfold::testing
