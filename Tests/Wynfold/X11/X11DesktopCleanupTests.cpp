// The cleanup after a whole restore on two monitors that share openbox's four workspaces: a setup
// of two xterms on workspaces 1 and 2, one on each monitor, and an xterm the setup does not hold
// on workspace 4 of one monitor, while the other monitor shows an xterm on every workspace.
// Workspace 4 is kept for the xterm on either monitor and told once, workspace 3 is removed, and
// the cleanup ends without an error.
#include "X11RestoreWorld.h"

namespace wynfold::testing {
namespace {

enum class Side { left, right };

void PrintTo(Side side, std::ostream* out) {
    *out << (side == Side::left ? "left" : "right");
}

// Outer frames as wmctrl -e takes them: on the left monitor (1280×1024 at 0,0) or the right one
// (1024×768 at 1280,0).
std::string placeOn(Side side, int y) {
    return side == Side::left ? "0,100," + std::to_string(y) + ",-1,-1"
                              : "0,1400," + std::to_string(y) + ",-1,-1";
}

struct X11DesktopCleanup : X11RestoreWorld, ::testing::WithParamInterface<Side> {
    void SetUp() override {
        startSession(X11Session::Monitors::two, X11Session::WindowManager::openbox);
        if (!backend)
            return;
        ASSERT_TRUE(X11Session::waitUntil(
            [&] { return session->workspaceState().first == X11Session::workspaces; }));
    }

    // An xterm with its own title, on a workspace (-1: every workspace) and monitor.
    std::optional<std::uint32_t> xterm(const std::string& title, int workspace, Side side, int y) {
        const auto id =
            session->openProgram({"xterm", "-T", title, "-e", "sleep", "1000"}, "XTerm");
        EXPECT_TRUE(id) << title;
        if (!id)
            return std::nullopt;
        // wmctrl takes -1 for the workspace shown.
        EXPECT_TRUE(
            workspace < 0
                ? session->observe({"xdotool", "set_desktop_for_window", std::to_string(*id), "-1"})
                      .has_value()
                : wmctrl({"-i", "-r", std::to_string(*id), "-t", std::to_string(workspace)}));
        EXPECT_TRUE(wmctrl({"-i", "-r", std::to_string(*id), "-e", placeOn(side, y)}));
        EXPECT_TRUE(X11Session::waitUntil([&] {
            const auto placed = observe({*id});
            return placed.size() == 1 && placed[0].workspace == workspace &&
                   (placed[0].frame[0] >= 1280) == (side == Side::right);
        })) << session->observe({"wmctrl", "-lG"}).value_or("");
        return id;
    }

    std::vector<std::string> activity(const std::string& title) const {
        std::vector<std::string> details;
        for (const auto& entry : model->status().activity())
            if (entry.title == title)
                details.push_back(entry.detail);
        return details;
    }
};

TEST_P(X11DesktopCleanup, AWorkspaceWithAWindowOnEitherMonitorIsKeptOnceAndTheEmptyOneGoes) {
    const Side side = GetParam();
    const Side other = side == Side::left ? Side::right : Side::left;
    const auto first = xterm("Saved-A", 0, Side::left, 120);
    const auto second = xterm("Saved-B", 1, Side::right, 200);
    ASSERT_TRUE(first && second);
    startModel();
    const auto setup = model->library().saveSetup("Desk");
    ASSERT_TRUE(setup) << setup.error();
    ASSERT_EQ(setup->assignments.size(), 2u);

    const auto unsaved = xterm("Unsaved", 3, side, 300);
    const auto everywhere = xterm("Everywhere", -1, other, 400);
    ASSERT_TRUE(unsaved && everywhere);
    model->refresh(OnboardingPreview::keep);

    model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    ASSERT_TRUE(runUntilIdle());

    ASSERT_TRUE(model->restoreState().restoreResult());
    const auto& result = *model->restoreState().restoreResult();
    EXPECT_EQ(result.unchanged, 2) << "both saved xterms were in place";
    EXPECT_EQ(result.desktopCleanup,
              (DesktopCleanupResult{.removed = 1, .occupied = 1, .unverified = 0}))
        << result.desktopCleanup.error.value_or("");
    EXPECT_EQ(activity("Extra Desktop kept"),
              std::vector<std::string>{"Desktop 4 still has windows."});
    EXPECT_EQ(activity("Extra Desktop removed"), std::vector<std::string>{"Desktop 3 was empty."});
    EXPECT_TRUE(activity("Desktop cleanup needs attention").empty());
    EXPECT_EQ(session->workspaceState().first, 3);
    EXPECT_TRUE(X11Session::waitUntil([&] { return session->window(*unsaved)->workspace == 2; }))
        << "the kept workspace is the third now, its xterm with it";
    EXPECT_EQ(session->window(*everywhere)->workspace, -1);
}

INSTANTIATE_TEST_SUITE_P(X11Monitors, X11DesktopCleanup, ::testing::Values(Side::left, Side::right),
                         [](const auto& info) {
                             return info.param == Side::left ? "UnsavedOnLeft" : "UnsavedOnRight";
                         });

} // namespace
} // namespace wynfold::testing
