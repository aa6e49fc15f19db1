// Window access through the app model on a real X server: granted while openbox answers with
// the hints the backend needs; once openbox has ended, the next once-a-second check reports the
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

    // Checks as the window-access card does, once a second, for at most `checks` seconds.
    bool checkUntil(bool granted, int checks) {
        for (int check = 0; check <= checks; ++check) {
            QCoreApplication::processEvents();
            model->checkPermissionStatus();
            if (model->hasAccessibility() == granted)
                return true;
            X11Session::waitUntil([] { return false; }, std::chrono::seconds(1));
        }
        return false;
    }
};

TEST_F(X11WindowAccess, FollowsTheWindowManager) {
    if (!session)
        return;
    model = makeModel(folder / "data");
    EXPECT_TRUE(model->hasAccessibility());
    EXPECT_EQ(model->lastStatus(), "Window access confirmed by this desktop.");

    const auto waitLong = [this](std::stop_token token) -> QCoro::Task<void> {
        co_await sleep(clock, platform::seconds(600), token);
    };
    ASSERT_TRUE(model->operation().start(waitLong));
    session->stopWindowManager();
    ASSERT_TRUE(checkUntil(false, 2)) << "noticed within a check or two";
    EXPECT_EQ(model->lastStatus(), "Window access was removed. Enable it to move windows again.");
    ASSERT_TRUE(X11Session::waitUntil([&] {
        QCoreApplication::processEvents();
        return !model->operation().isRunning();
    }));

    ASSERT_TRUE(session->restartWindowManager());
    EXPECT_TRUE(checkUntil(true, 3));
}

} // namespace
} // namespace wynfold::testing
