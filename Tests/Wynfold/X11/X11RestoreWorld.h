// The app model on the real X11 backend (X11EngineWorld) for whole restores: a private data
// folder, three workspaces, the windows' places as wmctrl and xprop show them, and a run of Qt's
// event loop until the model's operation ends.
#pragma once

#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "X11EngineWorld.h"

#include <gtest/gtest.h>
#include <set>

namespace wynfold::testing {

struct Placed {
    std::uint32_t id = 0;
    int workspace = 0;
    std::vector<int> frame; // outer frame as wmctrl and xprop show it
};

struct X11RestoreWorld : X11EngineWorld {
    TemporaryFolder folder;
    std::unique_ptr<WynfoldModel> model;

    // The window manager the session starts with.
    X11Session::WindowManager windowManager = X11Session::WindowManager::openbox;

    void SetUp() override {
        startSession(X11Session::Monitors::two, windowManager);
        if (!backend)
            return;
        ASSERT_TRUE(wmctrl({"-n", "3"}));
        ASSERT_TRUE(X11Session::waitUntil([&] { return session->workspaceState().first == 3; }));
    }
    void TearDown() override { model.reset(); }

    bool wmctrl(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "wmctrl");
        return session->observe(arguments).has_value();
    }

    void startModel() {
        model = makeModel(folder / "data");
        model->guide().deferOnboarding();
        model->preferences().setShowRestoreAnimation(false);
    }

    std::vector<Placed> observe(const std::vector<std::uint32_t>& ids) {
        std::vector<Placed> placed;
        for (const auto id : ids) {
            const auto window = session->window(id);
            const auto frame = session->frame(id);
            EXPECT_TRUE(window && frame) << id;
            if (window && frame)
                placed.push_back({id, window->workspace, *frame});
        }
        return placed;
    }

    // The last restore put every window back within 4 points on its workspace and monitor,
    // moving `moved` (every window when empty) and finding the others in place.
    void expectBack(const std::vector<std::uint32_t>& ids, const std::vector<Placed>& saved,
                    const std::set<std::uint32_t>& moved = {}) {
        ASSERT_TRUE(model->restoreState().restoreResult());
        const auto& result = *model->restoreState().restoreResult();
        EXPECT_FALSE(result.preparationError) << *result.preparationError;
        ASSERT_EQ(result.windows.size(), ids.size());
        for (const auto& line : result.windows) {
            const bool wasMoved = moved.empty() || moved.contains(line.id);
            EXPECT_EQ(line.category, wasMoved ? RestoreResultCategory::restored
                                              : RestoreResultCategory::alreadyInPlace)
                << line.reason;
        }
        const auto after = observe(ids);
        ASSERT_EQ(after.size(), ids.size());
        for (std::size_t index = 0; index < ids.size(); ++index) {
            SCOPED_TRACE(ids[index]);
            expectAt(after[index], saved[index]);
        }
    }

    // The window is on the saved workspace, its frame within 4 points of the saved one.
    static void expectAt(const Placed& after, const Placed& saved) {
        EXPECT_EQ(after.workspace, saved.workspace);
        for (std::size_t edge = 0; edge < 4; ++edge)
            EXPECT_LE(std::abs(after.frame[edge] - saved.frame[edge]), 4) << "edge " << edge;
    }

    // How long a whole restore may run before a test calls it hung: beyond every wait the
    // restore bounds itself by, which a loaded machine stretches (the time spent restoring
    // windows does not count toward recovery's deadline).
    static constexpr std::chrono::milliseconds restoreLimit = 3 * patience;

    bool runUntilIdle(std::chrono::milliseconds limit = restoreLimit) {
        QEventLoop loop;
        QTimer check;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (!model->status().isBusy() || std::chrono::steady_clock::now() >= deadline)
                loop.quit();
        });
        check.start(10);
        if (model->status().isBusy())
            loop.exec();
        return !model->status().isBusy();
    }
};

} // namespace wynfold::testing
