// The standard-window check of app recovery on the simulated desktop, with the checks of one
// browser window ending as each case scripts them: nothing is checked in the first 3 seconds,
// one window at most per pass, a failure's text is kept for its app until a later check
// succeeds, a failure that cannot be retried (or that is not the engine's) ends the checks of
// that window, a stale reference makes the engine forget the window's element, and the progress
// says what recovery is doing.
#include "Recovery/BrowserRecoveryWorld.h"
#include "Recovery/ScriptedWindowChecks.h"
#include "WynfoldCore/Engine/WynfoldError.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace wynfold {
namespace {

using testing::ModelWorld;
using testing::RecoveryWorld;
using testing::ScriptedWindowChecks;
using testing::SimulatedBrowser;
using Errors = std::map<std::string, std::string>;

const std::string browser(BrowserProfile::browserBundleID);

// The recovery world with the browser running one window on Desktop 2 whose profile cannot be
// told, and a saved "Work" window: that window stays a candidate of the checks until they have
// told its profile or given up. The browser lists only the windows of the Desktop showing, so
// the engine holds an element of that window only once a check has looked it up.
struct CheckWorld {
    testing::TemporaryFolder browserFolder;
    std::unique_ptr<SimulatedBrowser> browser;
    std::unique_ptr<ScriptedWindowChecks> checks;
    RecoveryWorld world{[this](ModelWorld& fixture) {
        browser = std::make_unique<SimulatedBrowser>(
            fixture.world, browserFolder.path(),
            std::vector{testing::workProfile, testing::homeProfile});
        checks = std::make_unique<ScriptedWindowChecks>(*browser, fixture.world.desktop);
        fixture.backend = checks.get();
    }};
    std::uint32_t unknown = 0;
    std::vector<std::size_t> checksAtObservations; // how many checks were made by each one

    // The window on `desktop`: 2 unless told otherwise.
    explicit CheckWorld(int desktop = 2) {
        world.addSavedBrowserWindow(testing::workProfile);
        world.desktop().launch(std::string(SimulatedBrowser::bundleID));
        world.app(std::string(SimulatedBrowser::bundleID)).listsOffDesktopWindows = false;
        unknown = browser->openWindow("", Rect::make(200, 150, 900, 700), desktop);
        checks->windows = {unknown};
        world.model->refresh(OnboardingPreview::keep);
        world.beforeObservation = [this] { checksAtObservations.push_back(checks->checks.size()); };
    }

    // Seconds since the call began of each check of `window`.
    std::vector<double> checkTimes(std::optional<std::uint32_t> window = {}) const {
        std::vector<double> times;
        for (const auto& check : checks->checks)
            if (check.window == window.value_or(unknown))
                times.push_back(check.at.secondsSince(world.start));
        return times;
    }
    // Every two checks have an observation between them: each was made in a pass of its own.
    bool onePerPass() const {
        std::size_t previous = 0;
        for (const auto made : checksAtObservations) {
            if (made > previous + 1)
                return false;
            previous = made;
        }
        return checks->checks.size() <= previous + 1;
    }
    // The recovery handed to the first observation at or after `at`.
    const AppWindowRecovery* observedAfter(double at) const {
        for (const auto& seen : world.observations)
            if (seen.at >= at)
                return &seen.recovery;
        return nullptr;
    }
    bool engineHoldsElement() {
        const auto& cached = world.model->engine().caches().accessibilityWindows;
        const auto* window = world.desktop().window(unknown);
        const auto entry = window ? cached.find(window->pid) : cached.end();
        return entry != cached.end() && entry->second.elements.contains(unknown);
    }
};

const std::string notReadyText = "The app has not made its window controls available yet.";
const std::string notAWindowText =
    "This app surface is not a standard window. Update the setup from your current app windows.";
const std::string foreignText = "The accessibility bus went away.";
const std::string staleText = "The app replaced this window’s controls.";

TEST(RecoveryWindowChecks, EachFailureIsKeptRetriedOrGivenUpAsItsKindSays) {
    const struct {
        const char* name;
        ScriptedWindowChecks::Outcome first; // the first check's failure
        bool onlyTheBrowser;                 // the saved windows of the other apps left out
        std::size_t checks;                  // of the window in the whole call
        std::string error;                   // kept for the browser after the first check
        bool clearedBySecond;                // the second check, a success, clears it
        std::string waiting;                 // the progress text between passes
    } cases[] = {
        {"a failure that can be retried",
         [] { throw WynfoldError::accessibilityNotReady(notReadyText); }, true, 4, notReadyText,
         true, "Waiting for app windows…"},
        {"no standard window: never checked again",
         [] { throw WynfoldError::message(notAWindowText); }, false, 1, notAWindowText, false,
         "Waiting for remaining windows…"},
        {"a failure that is not the engine's: never checked again",
         [] { throw std::runtime_error(foreignText); }, false, 1, foreignText, false,
         "Waiting for remaining windows…"},
        {"a stale reference is retried",
         [] { throw WynfoldError::staleAccessibilityReference(staleText); }, false, 4, staleText,
         true, "Waiting for remaining windows…"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        CheckWorld checks;
        auto& world = checks.world;
        if (example.onlyTheBrowser)
            std::erase_if(world.setup.assignments, [](const SavedAssignment& saved) {
                return saved.bundleID != BrowserProfile::browserBundleID;
            });
        checks.checks->outcomes.push_back(example.first);
        world.run(); // the session, and with it the restore's progress, before the call
        std::vector<std::string> progress;
        QObject::connect(&world.model->restoreState(), &RestoreState::restoreProgressChanged,
                         world.model, [&] {
                             const auto& current = world.model->restoreState().restoreProgress();
                             if (current && current->preparation &&
                                 (progress.empty() || progress.back() != *current->preparation))
                                 progress.push_back(*current->preparation);
                         });

        const auto outcome = world.recover(ClosedApps::leaveClosed);

        ASSERT_EQ(testing::errorText(outcome), "");
        const auto times = checks.checkTimes();
        ASSERT_EQ(times.size(), example.checks);
        EXPECT_GE(times.front(), 3.0) << "nothing is checked in the first 3 seconds";
        EXPECT_TRUE(checks.onePerPass());
        const auto* afterFirst = checks.observedAfter(times.front());
        ASSERT_NE(afterFirst, nullptr);
        EXPECT_EQ(afterFirst->windowErrors, (Errors{{browser, example.error}}));
        if (example.clearedBySecond) {
            const auto* afterSecond = checks.observedAfter(times.at(1));
            ASSERT_NE(afterSecond, nullptr);
            EXPECT_EQ(afterSecond->windowErrors, Errors{});
        } else {
            EXPECT_EQ(world.observations.back().recovery.windowErrors,
                      (Errors{{browser, example.error}}))
                << "kept to the end";
        }
        // Nothing claimed yet, or something: the wait's own text, and one text for each check.
        const std::string checking = "Checking Google Chrome windows…";
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.front(), example.waiting);
        EXPECT_EQ(std::size_t(std::ranges::count(progress, checking)), example.checks);
        EXPECT_TRUE(std::ranges::all_of(progress, [&](const std::string& text) {
            return text == example.waiting || text == checking;
        }));
    }
}

TEST(RecoveryWindowChecks, AStaleReferenceMakesTheEngineForgetTheWindowsElement) {
    CheckWorld checks;
    auto& world = checks.world;
    checks.checks->outcomes.push_back(
        [] { throw WynfoldError::staleAccessibilityReference(staleText); });
    std::vector<std::pair<double, bool>> held; // seconds since the call began, element held
    world.beforeObservation = [&] { held.emplace_back(world.now(), checks.engineHoldsElement()); };

    const auto outcome = world.recover(ClosedApps::leaveClosed);

    ASSERT_EQ(testing::errorText(outcome), "");
    const auto times = checks.checkTimes();
    ASSERT_GE(times.size(), 2u);
    const auto heldAfter = [&](double at) {
        const auto seen =
            std::ranges::find_if(held, [at](const auto& entry) { return entry.first >= at; });
        return seen != held.end() && seen->second;
    };
    EXPECT_FALSE(heldAfter(times[0])) << "the reference the failed check used is forgotten";
    EXPECT_TRUE(heldAfter(times[1])) << "the next check looked the window up again";
}

TEST(RecoveryWindowChecks, TwoWindowsDueTogetherAreCheckedOnePerPass) {
    CheckWorld checks(1);
    const auto other = checks.browser->openWindow("", Rect::make(260, 190, 900, 700), 1);
    checks.checks->windows.push_back(other);
    checks.world.model->refresh(OnboardingPreview::keep);

    const auto outcome = checks.world.recover(ClosedApps::leaveClosed);

    ASSERT_EQ(testing::errorText(outcome), "");
    EXPECT_EQ(checks.checkTimes().size(), 4u);
    EXPECT_EQ(checks.checkTimes(other).size(), 4u);
    EXPECT_GE(checks.checks->checks.front().at.secondsSince(checks.world.start), 3.0);
    EXPECT_TRUE(checks.onePerPass());
}

} // namespace
} // namespace wynfold
