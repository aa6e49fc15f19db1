// What the X11 benchmarks share: a private X session (Xvfb with two monitors and openbox, three
// workspaces in use) with `count` windows of the test client, 400 × 300, alternately on the left
// and the right monitor and window i on workspace i mod 3. The windows belong to one process, as
// the first benchmarks had them, or to `count` processes, one app each with a WM_CLASS of its
// own, as on a real desk, where /proc is read per process.
#pragma once

#include "Support/X11Session.h"
#include "X11BenchPager.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::x11bench {

// How the bench's windows are spread over processes.
enum class Processes { one, perWindow };

// The test client's options for window `index` of the bench.
inline std::vector<std::string> benchWindowArguments(int index) {
    const bool left = index % 2 == 0;
    const int x = left ? 40 + (index % 6) * 90 : 1320 + (index % 6) * 60;
    const int y = 40 + (index % 5) * 80;
    return {"--title",    "Window " + std::to_string(index + 1),
            "--geometry", "400x300+" + std::to_string(x) + "+" + std::to_string(y),
            "--desktop",  std::to_string(index % 3)};
}

// The options of windows `first` to `first + count - 1`, in one process.
inline std::vector<std::string> benchWindowArguments(int first, int count) {
    std::vector<std::string> arguments;
    for (int index = first; index < first + count; ++index) {
        if (index > first)
            arguments.push_back("--window");
        const auto window = benchWindowArguments(index);
        arguments.insert(arguments.end(), window.begin(), window.end());
    }
    return arguments;
}

// The benchmark's process count from its argument: 1, or one per window.
inline Processes processesFor(long processes) {
    return processes == 1 ? Processes::one : Processes::perWindow;
}

struct X11BenchSession {
    std::unique_ptr<testing::X11Session> session;
    std::vector<testing::TestClient> clients;
    std::vector<std::uint32_t> windows; // every client's, in the order they were asked for
    std::string problem;                // why the session is not ready; empty when it is

    X11BenchSession(int count, Processes processes) {
        session = testing::X11Session::start();
        if (!session || !session->problem().empty()) {
            problem = "Xvfb cannot be started";
            return;
        }
        (void)session->observe({"wmctrl", "-n", "3"});
        testing::X11Session::waitUntil([&] { return session->workspaceState().first == 3; });
        if (processes == Processes::one) {
            openAtOnce(count);
            return;
        }
        for (int index = 0; index < count && problem.empty(); ++index) {
            auto arguments = benchWindowArguments(index);
            const auto name = std::to_string(index + 1);
            arguments.insert(arguments.end(),
                             {"--class", "bench-app-" + name + ",BenchApp" + name});
            open(arguments);
        }
    }

private:
    // Every window in one process. The window manager takes on thousands at its own pace (openbox
    // a minute or more for 5,000 on a loaded machine) and goes on working for a minute more once
    // it lists them all, holding up any window mapped meanwhile; so the session waits, as long as
    // that takes, until it lists them all and then until it rests.
    void openAtOnce(int count) {
        const auto client = session->startClient(benchWindowArguments(0, count));
        const X11BenchPager pager(session->display());
        const auto listed = [&] { return pager.managedCount() >= static_cast<std::size_t>(count); };
        const auto patience = std::chrono::minutes(30);
        if (!client || !pager.connected() || !testing::X11Session::waitUntil(listed, patience) ||
            !testing::X11Session::waitUntil(resting(session->windowManagerPID()), patience)) {
            problem = "the window manager did not take on the test client's windows";
            return;
        }
        windows = client->windows;
        clients.push_back(*client);
    }

    // Whether a process rests: asked again and again, true once it has taken less than 1 % of a
    // core over the last second.
    static std::function<bool()> resting(int pid) {
        using Clock = std::chrono::steady_clock;
        const auto processorTime = [pid] {
            // Nanoseconds on the processor, the first field of the scheduler's own count.
            std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
            double running = -1;
            schedstat >> running;
            return running;
        };
        return [processorTime, since = Clock::now(), before = processorTime()]() mutable {
            if (Clock::now() - since < std::chrono::seconds(1))
                return false;
            const double now = processorTime();
            const bool rests = before >= 0 && now >= 0 && now - before < 0.01e9;
            since = Clock::now();
            before = now;
            return rests;
        };
    }

    void open(const std::vector<std::string>& arguments) {
        auto client = session->openClient(arguments);
        if (!client) {
            problem = "the test client did not open its windows";
            return;
        }
        windows.insert(windows.end(), client->windows.begin(), client->windows.end());
        clients.push_back(std::move(*client));
    }
};

} // namespace wynfold::x11bench
