// The backend's state of the X server follows what other clients and the window manager change,
// from the server's events alone: new and closed windows, restacks, workspaces shown, titles and
// frames. A restack reads the root's lists and the windows it touched, never every window again;
// a reading right after the backend's own move shows the window manager's answer to it. A burst
// of others' windows is read once it pauses, and a held reading waits for its release.
#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11StateCache.h"
#include "Platform/X11/X11StateReader.h"
#include "Platform/X11/X11Writer.h"
#include "Support/X11SessionRequirement.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace wynfold::platform::x11 {
namespace {

using testing::X11Session;

struct X11StateCacheTest : ::testing::Test {
    void SetUp() override {
        session = X11Session::start();
        WYNFOLD_REQUIRE_X_SESSION(session);
        ASSERT_EQ(session->problem(), "");
        connection = X11Connection::open(session->display());
        ASSERT_TRUE(connection);
        cache = std::make_unique<X11StateCache>(*connection);
    }

    // Whether the cache's state comes to satisfy `condition`, as the server's events arrive.
    bool becomes(const std::function<bool(const X11DesktopState&)>& condition) {
        return X11Session::waitUntil([&] { return condition(*cache->current()); });
    }

    // A round trip: every event the server sent before it is in the connection's queue after.
    void sync() const {
        auto* c = connection->get();
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    std::uint64_t requestsSince(const X11Traffic& before) const {
        // Asking for the count is a request of its own.
        return connection->traffic().requests - before.requests - 1;
    }

    std::unique_ptr<X11Session> session;
    std::unique_ptr<X11Connection> connection;
    std::unique_ptr<X11StateCache> cache;
};

std::vector<std::string> clientArguments(int count, const std::string& prefix) {
    std::vector<std::string> arguments;
    for (int index = 0; index < count; ++index) {
        if (index > 0)
            arguments.push_back("--window");
        arguments.insert(arguments.end(),
                         {"--title", prefix + std::to_string(index + 1), "--geometry",
                          "300x200+" + std::to_string(40 + index * 30) + "+60"});
    }
    return arguments;
}

TEST_F(X11StateCacheTest, FollowsWhatOtherClientsChange) {
    const auto client = session->openClient(clientArguments(3, "Window "));
    ASSERT_TRUE(client);
    const auto first = client->windows[0];
    ASSERT_TRUE(becomes([&](const auto& state) { return state.windows.size() == 3; }));

    // A title and a frame that another client changes.
    ASSERT_TRUE(
        session->observe({"xdotool", "set_window", "--name", "Renamed", std::to_string(first)}));
    EXPECT_TRUE(becomes([&](const auto& state) {
        return state.window(first) && state.window(first)->title == "Renamed";
    }));
    ASSERT_TRUE(
        session->observe({"wmctrl", "-i", "-r", std::to_string(first), "-e", "0,700,500,-1,-1"}));
    EXPECT_TRUE(becomes([&](const auto& state) {
        return state.window(first) && state.window(first)->frame.origin == Point{700, 500};
    }));

    // A window raised to the front, then another workspace shown.
    ASSERT_TRUE(session->observe({"wmctrl", "-i", "-a", std::to_string(first)}));
    EXPECT_TRUE(becomes([&](const auto& state) { return state.windows.front().id == first; }));
    ASSERT_TRUE(session->observe({"wmctrl", "-s", "2"}));
    EXPECT_TRUE(becomes([&](const auto& state) { return state.currentWorkspace == 2; }));

    // A client that opens a window, and then ends.
    const auto later = session->openClient(clientArguments(1, "Later "));
    ASSERT_TRUE(later);
    EXPECT_TRUE(becomes([&](const auto& state) {
        return state.windows.size() == 4 && state.window(later->windows[0]);
    }));
    ::kill(later->pid, SIGTERM);
    EXPECT_TRUE(becomes([&](const auto& state) {
        return state.windows.size() == 3 && !state.window(later->windows[0]);
    }));
    const auto state = cache->current();
    ASSERT_TRUE(state->window(first));
    EXPECT_EQ(state->window(first)->title, "Renamed");
}

TEST_F(X11StateCacheTest, ARestackReadsTheListsAndTheRaisedWindowNotEveryWindow) {
    const int count = 12;
    const auto client = session->openClient(clientArguments(count, "Window "));
    ASSERT_TRUE(client);
    ASSERT_TRUE(becomes([&](const auto& state) { return state.windows.size() == count; }));
    auto before = connection->traffic();
    (void)X11StateReader(*connection).read();
    const auto everything = requestsSince(before);

    const auto bottom = cache->current()->windows.back().id;
    before = connection->traffic();
    ASSERT_TRUE(session->observe({"xdotool", "windowraise", std::to_string(bottom)}));
    ASSERT_TRUE(becomes([&](const auto& state) { return state.windows.front().id == bottom; }));
    const auto restack = requestsSince(before);
    EXPECT_EQ(cache->current()->windows.size(), static_cast<std::size_t>(count));
    EXPECT_LT(restack * 4, everything)
        << "a restack took " << restack << " requests; reading every window takes " << everything;
}

TEST_F(X11StateCacheTest, AReadingAfterAMoveShowsTheWindowManagersAnswer) {
    const auto client = session->openClient(clientArguments(1, "Window "));
    ASSERT_TRUE(client);
    const auto id = client->windows[0];
    ASSERT_TRUE(becomes([&](const auto& state) { return state.window(id) != nullptr; }));
    X11Writer writer(*connection, *cache);

    // Read at once, without waiting for the window manager: never the frame from before, so
    // that a check right after a move (such as whether a window must be put back) sees it.
    writer.moveFrame(*cache->current()->window(id), {500, 400});
    EXPECT_EQ(cache->current()->window(id)->frame.origin, (Point{500, 400}));
    writer.moveToWorkspace(*cache->current()->window(id), 2);
    EXPECT_EQ(cache->current()->window(id)->workspace, 2u);
}

TEST_F(X11StateCacheTest, ABurstOfOtherWindowsIsReadOnceItPausesAndTheBackendsOwnMovesAtOnce) {
    // However slowly the window manager takes the windows in, the burst outlasts no limit here.
    cache = std::make_unique<X11StateCache>(
        *connection, BurstRule{.changes = 100, .limit = std::chrono::hours(1)});
    ASSERT_TRUE(cache->current()->windows.empty());
    const int count = 100;
    const auto client = session->openClient(clientArguments(count, "Burst "));
    ASSERT_TRUE(client);
    sync();
    // The burst's events are taken now: the reading waits for them to pause.
    EXPECT_TRUE(cache->current()->windows.empty()) << "read in the middle of the burst";
    EXPECT_TRUE(becomes([&](const auto& state) { return state.windows.size() == count; }))
        << "a burst left unread once it paused";

    // The backend's own move is read at once, whatever else came in.
    X11Writer writer(*connection, *cache);
    const auto id = client->windows[0];
    writer.moveFrame(*cache->current()->window(id), {500, 400});
    EXPECT_EQ(cache->current()->window(id)->frame.origin, (Point{500, 400}));
}

TEST_F(X11StateCacheTest, AHeldReadingShowsOthersChangesOnlyAfterItsRelease) {
    const auto client = session->openClient(clientArguments(1, "Window "));
    ASSERT_TRUE(client);
    const auto id = client->windows[0];
    ASSERT_TRUE(becomes([&](const auto& state) { return state.window(id) != nullptr; }));

    cache->hold();
    ASSERT_TRUE(
        session->observe({"xdotool", "set_window", "--name", "Renamed", std::to_string(id)}));
    sync();
    EXPECT_EQ(cache->current()->window(id)->title, "Window 1") << "a held reading changed";
    cache->release();
    EXPECT_TRUE(becomes([&](const auto& state) { return state.window(id)->title == "Renamed"; }));
}

} // namespace
} // namespace wynfold::platform::x11
