// The overlay's windows offscreen: one per screen over its whole screen, click-through, above
// other windows and never focused; the animation's frames run while the restore does and stop
// at the outcome and with reduced motion; a screen reader hears each line once, with one stop.
#include "WynfoldUI/Kit/ReduceMotion.h"
#include "WynfoldUI/Overlay/RestoreOverlayPanels.h"
#include "WynfoldUI/Overlay/RestoreOverlayView.h"
#include "WynfoldUI/Overlay/RestoreOverlayWindow.h"

#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

// The order of the members matters: `panels` is built from `reduceMotion` and its clock reads
// `now`, so both are declared before it and outlive it, and `state` copies `now` as its start.
struct OverlayPanels : ::testing::Test {
    ReduceMotion reduceMotion;
    platform::Instant now{platform::seconds(100)};
    // The clock reads the fixture's `now` at each call, so time stands still unless a test moves
    // it.
    RestoreOverlayPanels panels{reduceMotion, {}, [this] { return now; }};
    RestoreOverlayState state{.title = "Restoring “Work”", .apps = {"a", "b"}, .startedAt = now};
};

TEST_F(OverlayPanels, OneClickThroughWindowCoversEachScreen) {
    auto opened = panels.openPanels(state);
    // A fatal check, as the loop below uses one index for the windows, the handles and the
    // screens; the lists must be equally long and in the same order.
    ASSERT_EQ(opened.size(), QGuiApplication::screens().size());
    const auto windows = panels.windows();
    ASSERT_EQ(windows.size(), opened.size());
    for (std::size_t index = 0; index < windows.size(); ++index) {
        auto* window = windows[index];
        EXPECT_EQ(window->geometry(), QGuiApplication::screens()[index]->geometry());
        EXPECT_EQ(window->windowTitle(), "Wynfold restore progress");
        const auto flags = window->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
        EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_NE(opened[index]->windowID(), 0u);
        EXPECT_TRUE(window->view().isAnimating());
    }
    // The windows live as long as the handles returned by `openPanels`, so a test has to keep
    // `opened` while it looks at a window.
    opened.clear();
    EXPECT_TRUE(panels.windows().empty()) << "an ended panel hides its window at once";
}

// A full stop and a space go between the lines whatever a line ends with, so "Moving Editor…" is
// followed by "…. " and a line with its own full stop shows two.
TEST(OverlayAccessibleText, TheThreeLinesAreJoinedAsTheyStand) {
    const std::pair<RestoreOverlayState, const char*> cases[] = {
        {{.title = "Restoring “Work”",
          .detail = "Moving Editor…",
          .count = "1 of 3 windows checked"},
         "Restoring “Work”. Moving Editor…. 1 of 3 windows checked"},
        {{.title = "Work is in place",
          .detail = "Window layout restored.",
          .count = "3 of 3 windows in place"},
         "Work is in place. Window layout restored.. 3 of 3 windows in place"},
    };
    for (const auto& [state, text] : cases)
        EXPECT_EQ(overlayAccessibleText(state), text);
}

TEST_F(OverlayPanels, TheFramesStopAtTheOutcomeAndWithReducedMotion) {
    auto opened = panels.openPanels(state);
    // The reference belongs to a window that `opened` keeps alive, so it stays valid through the
    // calls below.
    auto& view = panels.windows().front()->view();
    EXPECT_TRUE(view.isAnimating());
    view.setReduceMotion(true);
    EXPECT_FALSE(view.isAnimating()) << "with reduced motion nothing moves";

    auto ended = state;
    ended.outcome = RestoreOverlayOutcome::needsAttention;
    ended.stoppedAt = now;
    // The state goes in through the handle and is read back from the view, which shows that both
    // stand for the same window and that its accessible name is renewed with the state.
    opened.front()->present(ended);
    EXPECT_EQ(view.state(), ended);
    EXPECT_EQ(view.accessibleName().toStdString(), overlayAccessibleText(ended));
    EXPECT_FALSE(view.isAnimating()) << "the outcome's dimming happens at once";
}

// Even a duration of 0 reports its end through the event loop, so a caller may still finish its
// own work after the call. The flag is therefore false until events are processed.
TEST_F(OverlayPanels, AFadeOutEndsLaterOnceTheWindowIsTransparent) {
    auto opened = panels.openPanels(state);
    bool faded = false;
    opened.front()->fadeOut(platform::Duration(0), [&faded] { faded = true; });
    EXPECT_FALSE(faded) << "never from inside the call";
    QApplication::processEvents();
    EXPECT_TRUE(faded);
    // The fade leaves the window in the list, fully transparent; it goes when its handle does.
    EXPECT_EQ(panels.windows().front()->windowOpacity(), 0);
}

} // namespace
} // namespace wynfold::ui
