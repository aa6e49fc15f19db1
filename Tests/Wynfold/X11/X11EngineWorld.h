// The window engine on the real X11 desktop: a private X session (X11Session), the X11 backend on
// the real clock, the system bridge configured for it, and a way to run the engine's coroutines
// on Qt's event loop until they end. The engine's own waits are real here; every test bounds
// them.
#pragma once

#include "Platform/X11/X11Desktop.h"
#include "Support/RunTask.h"
#include "Support/X11SessionRequirement.h"
#include "Wynfold/App/X11ChangeWatch.h"
#include "Wynfold/Engine/ChromeProfileResolver.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/MissionControl/DesktopCreator.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/QtMonotonicClock.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace wynfold::testing {

// Runs the task on Qt's event loop until it ends or `limit` passes.
template <class T>
TaskOutcome<T> runOnEventLoop(QCoro::Task<T> task, std::chrono::milliseconds limit = patience) {
    auto outcome = start(std::move(task));
    QEventLoop loop;
    QTimer check;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (outcome->finished || std::chrono::steady_clock::now() >= deadline)
            loop.quit();
    });
    check.start(10);
    if (!outcome->finished)
        loop.exec();
    EXPECT_TRUE(outcome->finished) << "the task did not end in time";
    return *outcome;
}

struct X11EngineWorld : ::testing::Test {
    static constexpr const char* ownBundleID = "app.wynfold";

    void startSession(X11Session::Monitors monitors = X11Session::Monitors::two,
                      X11Session::WindowManager manager = X11Session::WindowManager::openbox) {
        session = X11Session::start(monitors, manager);
        WYNFOLD_REQUIRE_X_SESSION(session);
        ASSERT_EQ(session->problem(), "");
        beforeConnecting();
        if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped())
            return;
        backend = connect();
        ASSERT_TRUE(backend);
        changes = std::make_unique<X11ChangeWatch>(*backend);
        WynfoldSystemConfigure(WYNFOLD_SKYLIGHT, backend.get());
        engine = std::make_unique<WindowEngine>(*backend, defaults);
        changes->tell(engine->changeListener());
        engine->setDesktopVisits(DesktopCreator::visitsFor(*engine));
        profiles = ChromeProfileResolver::forBackend(*backend);
        engine->setWindowProfiles(profiles.get());
    }

    // What a test starts in the X session before the backend connects to it.
    virtual void beforeConnecting() {}

    std::unique_ptr<platform::x11::X11Desktop> connect() {
        return platform::x11::X11Desktop::connect(clock, {.display = session->display(),
                                                          .applicationFolders = applicationFolders,
                                                          .locale = "C",
                                                          .configHome = configHome,
                                                          .sessionBus = sessionBus});
    }

    // The window in a detailed inventory, read again until it shows up.
    std::optional<AppWindow> inventoried(std::uint32_t id) {
        std::optional<AppWindow> found;
        X11Session::waitUntil([&] {
            for (const auto& window : engine->windowInventory({.includeAccessibilityDetails = true})
                                          .value_or(std::vector<AppWindow>{}))
                if (window.id == id)
                    found = window;
            return found.has_value();
        });
        return found;
    }

    // The outer frame that wmctrl and xprop show, as a rectangle.
    std::optional<Rect> observedFrame(std::uint32_t id) {
        const auto frame = session->frame(id);
        if (!frame)
            return std::nullopt;
        return Rect::make((*frame)[0], (*frame)[1], (*frame)[2], (*frame)[3]);
    }

    // Where the backend finds desktop entries; a test may name its own before `startSession`.
    std::vector<std::filesystem::path> applicationFolders{X11Session::applicationFolder(),
                                                          "/usr/share/applications"};
    // Where apps keep their settings, and the session bus (never the developer's own session's
    // accessibility unless a test names one).
    std::optional<std::filesystem::path> configHome;
    std::string sessionBus;
    QtMonotonicClock clock;
    UserDefaults defaults = UserDefaults::inMemory(ownBundleID);
    std::unique_ptr<X11Session> session;
    std::unique_ptr<platform::x11::X11Desktop> backend;
    std::unique_ptr<X11ChangeWatch> changes;
    std::unique_ptr<ChromeProfileResolver> profiles;
    std::unique_ptr<WindowEngine> engine;

    // The app model on this session's backend, keeping its files in `dataFolder`.
    // Its engine hears of the desktop's changes from then on.
    std::unique_ptr<WynfoldModel> makeModel(const std::filesystem::path& dataFolder) {
        auto model = std::make_unique<WynfoldModel>(
            WynfoldModel::Environment{.backend = *backend,
                                      .backendName = "x11",
                                      .dataFolder = dataFolder,
                                      .defaults = defaults,
                                      .operatingSystem = "X11 test session"});
        changes->tell(model->engine().changeListener());
        return model;
    }
};

} // namespace wynfold::testing
