// A private X session for an end-to-end test: Xvfb on a free display with two monitors side by
// side (RandR monitors set with xrandr), openbox (or, when asked for, xfwm4) with four
// workspaces, and the clients the test opens. Observers (wmctrl, xdotool, xrandr, xprop) run
// against it and report what the server really shows. Everything it started ends with it.
//
//   Left   1280 × 1024 at (0, 0), primary     Right  1024 × 768 at (1280, 0)
//
// or, when asked for, one monitor: the whole screen, 2304 × 1024.
#pragma once

#include "Support/ChildProcess.h"
#include "TestSupport/Patience.h"
#include "TestSupport/TemporaryFolder.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::testing {

// A client window as `wmctrl -lpG` lists it.
struct ObservedWindow {
    std::uint32_t id = 0;
    int workspace = 0; // -1 on every workspace
    int pid = 0;
    int x = 0, y = 0, width = 0, height = 0; // as wmctrl prints them (see X11Session::frame)
    std::string title;
};

// One of our test clients, with the windows it opened in the order it was asked to.
struct TestClient {
    int pid = 0;
    std::vector<std::uint32_t> windows;
};

class X11Session {
public:
    static constexpr int workspaces = 4;
    enum class Monitors { two, one };
    // xfwm4 takes the screen to end where the monitor with an output (the left one) ends, and
    // keeps every window from going further right than just short of that edge.
    enum class WindowManager { openbox, xfwm4 };

    // A running session, or nothing when Xvfb cannot be started at all (see
    // WYNFOLD_REQUIRE_X_SESSION: a skip on a developer's machine, a failure in CI), with the
    // reason in `unavailableReason`. Anything that fails after Xvfb started is a failure of the
    // test, reported by `problem`.
    static std::unique_ptr<X11Session> start(Monitors monitors = Monitors::two,
                                             WindowManager manager = WindowManager::openbox);
    // Why the last `start` gave no session.
    static std::string unavailableReason();
    // Whether this is a CI run (CI is set), where an X session that cannot start is a failure.
    static bool mustRun();
    ~X11Session();

    const std::string& display() const { return display_; }
    // Why the session could not be set up after Xvfb started; empty when it is ready.
    const std::string& problem() const { return problem_; }
    // The tests' own XDG "applications" folder, with the test client's desktop entry.
    static std::filesystem::path applicationFolder();
    static std::filesystem::path clientProgram();

    int windowManagerPID() const { return windowManager_->pid(); }
    // Ends the window manager and starts a new one, as a user restarting it would.
    bool restartWindowManager();
    // Ends the window manager and leaves the session without one.
    void stopWindowManager() { windowManager_.reset(); }
    // Ends the X server at once, as a crash or the end of a login does: every client's
    // connection breaks.
    void killServer();

    // Starts the test client with `arguments` and waits until the window manager manages each
    // of its windows.
    std::optional<TestClient> openClient(const std::vector<std::string>& arguments);
    // Starts the test client with `arguments` and waits only until it has made its windows: a
    // window manager may take minutes to manage thousands, which its caller waits for its own way.
    std::optional<TestClient> startClient(const std::vector<std::string>& arguments);
    // Starts another X client (xterm, xlogo) and waits for a new managed window of its WM_CLASS;
    // that window's XID.
    std::optional<std::uint32_t> openProgram(const std::vector<std::string>& command,
                                             const std::string& windowClass);

    // The output of an observing tool run against the session; absent when it failed.
    std::optional<std::string> observe(const std::vector<std::string>& command) const;
    std::vector<ObservedWindow> windows() const;
    std::optional<ObservedWindow> window(std::uint32_t id) const;
    // Waits until the window of a client started with --retitle-rate has taken `count` titles
    // more than it shows now; whether it did.
    bool waitForTitles(std::uint32_t id, long count) const;
    // The workspace count and the current workspace, as `wmctrl -d` shows them.
    std::pair<int, int> workspaceState() const;
    // The window's outer frame (x, y, width, height) from `wmctrl -lG` and the decorations that
    // `xprop` reports: wmctrl prints the client's size, and its origin offset once more by the
    // client's place in the frame.
    std::optional<std::vector<int>> frame(std::uint32_t id) const;

    // Polls `condition` every 20 ms until it holds or `limit` passes; whether it held.
    static bool waitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds limit = patience);

private:
    X11Session() = default;
    bool setUp(Monitors monitors);
    bool startWindowManager();
    std::map<std::string, std::string> environment() const;

    TemporaryFolder folder_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::vector<std::unique_ptr<ChildProcess>> clients_;
    std::string display_;
    std::string problem_;
    WindowManager manager_ = WindowManager::openbox;
};

} // namespace wynfold::testing
