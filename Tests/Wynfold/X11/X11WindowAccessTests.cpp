// Window access through the app model on a real X server: granted while openbox answers with
// the hints the backend needs; once the server shows openbox gone, the next check reports the
// access removed and stops the running operation; a new window manager grants it again.
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/Sleep.h"
#include "X11EngineWorld.h"

#include <gtest/gtest.h>

namespace wynfold::testing {
namespace {

struct X11WindowAccess : X11EngineWorld {
    TemporaryFolder folder;
    std::unique_ptr<WynfoldModel> model;

    void SetUp() override { startSession(X11Session::Monitors::one); }
    void TearDown() override { model.reset(); }

    // Checks once, as the window-access card does, after the events so far have arrived.
    bool check() {
        QCoreApplication::processEvents();
        model->windowAccess().check();
        return model->picture().hasAccessibility();
    }

    // Whether the server names a window manager that is there: its check window exists.
    bool windowManagerShown() const {
        const auto root = session->observe({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
        const auto hash = root ? root->find('#') : std::string::npos;
        if (hash == std::string::npos)
            return false;
        const auto id = root->substr(hash + 2, root->find_first_of(" \n", hash + 2) - hash - 2);
        return session->observe({"xprop", "-id", id, "_NET_SUPPORTING_WM_CHECK"}).has_value();
    }
};

TEST_F(X11WindowAccess, FollowsTheWindowManager) {
    if (!session)
        return;
    model = makeModel(folder / "data");
    EXPECT_TRUE(model->picture().hasAccessibility());
    EXPECT_EQ(model->status().lastStatus(), "Window access confirmed by this desktop environment.");

    const auto waitLong = [this](std::stop_token token) -> QCoro::Task<void> {
        co_await sleep(clock, platform::seconds(600), token);
    };
    ASSERT_TRUE(model->operation().start(waitLong));
    session->stopWindowManager();
    ASSERT_TRUE(X11Session::waitUntil([&] { return !windowManagerShown(); }));
    ASSERT_FALSE(check()) << "the first check after the window manager went notices it";
    EXPECT_EQ(model->status().lastStatus(),
              "Window access was removed. Enable it to move windows again.");
    ASSERT_TRUE(X11Session::waitUntil([&] {
        QCoreApplication::processEvents();
        return !model->operation().isRunning();
    }));

    ASSERT_TRUE(session->restartWindowManager());
    EXPECT_TRUE(check()) << "the first check after a new window manager took over";
}

} // namespace
} // namespace wynfold::testing
