// Window access on its own, over a system whose answer the test sets: only an answer that differs
// from the picture's is announced, a removal also stops what moves windows, and the watch ends
// with the grant and a new reading.
#include "Platform/Time/VirtualClock.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/WindowAccess.h"
#include "Wynfold/Model/WorkStatus.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

struct SettableSystem final : WindowAccessSystem {
    bool trusted = false;
    int asks = 0;
    bool isTrusted() const override { return trusted; }
    void ask() override { ++asks; }
};

// The answer goes to the picture as the model connects it.
struct WindowAccessWorld : ::testing::Test {
    platform::VirtualClock clock;
    SettableSystem system;
    DesktopPicture picture;
    WorkStatus status{clock};
    WindowAccess access{{.system = system, .clock = clock, .picture = picture, .status = status}};

    void SetUp() override {
        picture.readWindowAccess(false);
        QObject::connect(&access, &WindowAccess::accessChanged,
                         [this](bool trusted) { picture.readWindowAccess(trusted); });
    }
};

TEST_F(WindowAccessWorld, OnlyAChangedAnswerIsAnnouncedAndARemovalStopsWhatMoves) {
    QSignalSpy changed(&access, &WindowAccess::accessChanged);
    QSignalSpy removed(&access, &WindowAccess::accessRemoved);
    struct Step {
        bool trusted;
        int changes;
        int removals;
        const char* status;
    };
    const Step steps[] = {
        {false, 0, 0, "Ready."},
        {true, 1, 0, "Window access confirmed by this desktop environment."},
        {true, 1, 0, "Window access confirmed by this desktop environment."},
        {false, 2, 1, "Window access was removed. Enable it to move windows again."},
    };
    for (const auto& step : steps) {
        system.trusted = step.trusted;
        access.check();
        EXPECT_EQ(picture.hasAccessibility(), step.trusted);
        EXPECT_EQ(changed.count(), step.changes);
        EXPECT_EQ(removed.count(), step.removals);
        EXPECT_EQ(status.lastStatus(), step.status);
    }
    access.askSystem();
    EXPECT_EQ(system.asks, 1);
}

TEST_F(WindowAccessWorld, TheWatchEndsWithTheGrantAndAskForANewReading) {
    QSignalSpy granted(&access, &WindowAccess::grantedWhileWatched);
    access.watch();
    clock.advance(platform::seconds(3));
    EXPECT_TRUE(access.watcher().isRunning());
    EXPECT_EQ(granted.count(), 0);

    system.trusted = true;
    clock.advance(platform::seconds(1));
    EXPECT_FALSE(access.watcher().isRunning());
    EXPECT_EQ(granted.count(), 1);
    EXPECT_TRUE(picture.hasAccessibility());
}

} // namespace
} // namespace wynfold
