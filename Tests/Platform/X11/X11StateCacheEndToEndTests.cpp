// The backend's state of the X server follows what other clients and the window manager change,
// from the server's events alone: new and closed windows, restacks, workspaces shown, titles and
// frames. Each change is read for what it touched: a restack reads the root's lists and the
// windows it touched, a title the title; a program retitling its window all the time hides no
// other window's move. A reading right after the backend's own move shows the window manager's
// answer to it. A window number that another process's window takes is read as a new window. A
// storm of new windows is read over several readings, a held reading waits for its release, and
// a fresh one shows every change made before it began.
#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11StateCache.h"
#include "Platform/X11/X11StateReader.h"
#include "Platform/X11/X11WindowReader.h"
#include "Platform/X11/X11Writer.h"
#include "Support/X11SessionRequirement.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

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

TEST_F(X11StateCacheTest, AChangeReadsWhatItTouchedNotTheWholeWindow) {
    const auto client = session->openClient(clientArguments(1, "Window "));
    ASSERT_TRUE(client);
    const auto id = client->windows[0];
    ASSERT_TRUE(becomes([&](const auto& state) { return state.window(id) != nullptr; }));
    std::set<std::uint32_t> watched;
    auto before = connection->traffic();
    (void)X11WindowReader(*connection).read({id}, {}, watched);
    const auto whole = requestsSince(before);

    const std::pair<std::string, std::vector<std::string>> changes[] = {
        {"a title", {"xdotool", "set_window", "--name", "Renamed", std::to_string(id)}},
        {"a move", {"wmctrl", "-i", "-r", std::to_string(id), "-e", "0,700,500,-1,-1"}},
    };
    for (const auto& [change, command] : changes) {
        SCOPED_TRACE(change);
        before = connection->traffic();
        ASSERT_TRUE(session->observe(command));
        ASSERT_TRUE(becomes([&](const auto& state) {
            return state.window(id)->title == "Renamed" &&
                   (change == "a title" || state.window(id)->frame.origin == Point{700, 500});
        }));
        const auto read = requestsSince(before);
        EXPECT_LT(read * 3, whole) << read << " requests; the whole window takes " << whole;
    }
}

TEST_F(X11StateCacheTest, WhileAProgramRetitlesItsWindowAnotherWindowsMoveIsReadAtOnce) {
    const auto moved = session->openClient(clientArguments(1, "Moved "));
    const auto retitling = session->openClient(
        {"--title", "Retitled", "--geometry", "300x200+900+100", "--retitle-rate", "200"});
    ASSERT_TRUE(moved && retitling);
    const auto id = moved->windows[0];
    const auto other = retitling->windows[0];
    ASSERT_TRUE(becomes([&](const auto& state) {
        return state.window(id) && state.window(other) &&
               state.window(other)->title.starts_with("Retitled ");
    }));

    ASSERT_TRUE(
        session->observe({"wmctrl", "-i", "-r", std::to_string(id), "-e", "0,700,500,-1,-1"}));
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto frame = session->frame(id);
        return frame && (*frame)[0] == 700 && (*frame)[1] == 500;
    }));
    // Hundreds of titles come in before the next question, as between two of the app's.
    ASSERT_TRUE(session->waitForTitles(other, 200));
    // The window manager has moved it: the reading of a fresh hold shows it, with no wait.
    cache->hold(X11StateCache::Hold::fresh);
    const auto state = cache->current();
    cache->release();
    EXPECT_EQ(state->window(id)->frame.origin, (Point{700, 500}));
    EXPECT_NE(state->window(other)->title, "Retitled 1") << "the retitling is followed too";
}

TEST_F(X11StateCacheTest, AStormOfNewWindowsIsReadOverSeveralReadingsEachHoldOne) {
    // No time for new windows beyond one batch, so that each reading reads one.
    cache = std::make_unique<X11StateCache>(*connection, X11StateCache::NewWindowTime{0});
    ASSERT_TRUE(cache->current()->windows.empty());
    const std::size_t count = 2 * X11WindowReader::chunk + 80;
    std::vector<std::string> command{X11Session::clientProgram().string()};
    const auto arguments = clientArguments(static_cast<int>(count), "Storm ");
    command.insert(command.end(), arguments.begin(), arguments.end());
    const auto client = testing::ChildProcess::start(command, {{"DISPLAY", session->display()}});
    ASSERT_TRUE(client);
    ASSERT_TRUE(X11Session::waitUntil([&] { return session->windows().size() == count; }));
    sync();

    EXPECT_EQ(cache->current()->windows.size(), X11WindowReader::chunk);
    // A hold's first question reads on; its others answer from that reading.
    cache->hold();
    EXPECT_EQ(cache->current()->windows.size(), 2 * X11WindowReader::chunk);
    EXPECT_EQ(cache->current()->windows.size(), 2 * X11WindowReader::chunk);
    cache->release();
    EXPECT_EQ(cache->current()->windows.size(), count);
}

TEST_F(X11StateCacheTest, AWindowNumberHandedOutAgainIsAnotherProcesssWindow) {
    const auto first = session->openClient(clientArguments(1, "First "));
    ASSERT_TRUE(first);
    const auto id = first->windows[0];
    ASSERT_TRUE(becomes([&](const auto& state) { return state.window(id) != nullptr; }));

    // The server gives the next client the place, and the window number, of the one that ended:
    // nothing is asked between the two.
    ::kill(first->pid, SIGTERM);
    ASSERT_TRUE(X11Session::waitUntil([&] { return !session->window(id); }));
    const auto second = session->openClient(clientArguments(1, "Second "));
    ASSERT_TRUE(second);
    ASSERT_EQ(second->windows[0], id) << "the number was not handed out again";
    sync();
    const auto* window = cache->current()->window(id);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->pid, second->pid);
    EXPECT_EQ(window->title, "Second 1");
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

TEST_F(X11StateCacheTest, AFreshReadingCannotBeHeldInsideAnotherHold) {
    cache->hold();
    EXPECT_DEBUG_DEATH(cache->hold(X11StateCache::Hold::fresh), "a fresh reading cannot be held");
    cache->release();
    // Outermost, it is taken as ever.
    cache->hold(X11StateCache::Hold::fresh);
    cache->hold();
    cache->release();
    cache->release();
}

} // namespace
} // namespace wynfold::platform::x11
