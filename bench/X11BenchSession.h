// What the X11 benchmarks share: a private X session (Xvfb with two monitors and openbox, three
// workspaces in use) with `count` windows of the test client, 400 × 300, alternately on the left
// and the right monitor and window i on workspace i mod 3.
#pragma once

#include "Support/X11Session.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::x11bench {

inline std::vector<std::string> benchWindowArguments(int count) {
    std::vector<std::string> arguments;
    for (int index = 0; index < count; ++index) {
        if (index > 0)
            arguments.push_back("--window");
        const bool left = index % 2 == 0;
        const int x = left ? 40 + (index % 6) * 90 : 1320 + (index % 6) * 60;
        const int y = 40 + (index % 5) * 80;
        arguments.insert(arguments.end(),
                         {"--title", "Window " + std::to_string(index + 1), "--geometry",
                          "400x300+" + std::to_string(x) + "+" + std::to_string(y), "--desktop",
                          std::to_string(index % 3)});
    }
    return arguments;
}

struct X11BenchSession {
    std::unique_ptr<testing::X11Session> session;
    std::optional<testing::TestClient> client;
    std::string problem; // why the session is not ready; empty when it is

    explicit X11BenchSession(int count) {
        session = testing::X11Session::start();
        if (!session || !session->problem().empty()) {
            problem = "Xvfb cannot be started";
            return;
        }
        (void)session->observe({"wmctrl", "-n", "3"});
        testing::X11Session::waitUntil([&] { return session->workspaceState().first == 3; });
        client = session->openClient(benchWindowArguments(count));
        if (!client)
            problem = "the test client did not open its windows";
    }
};

} // namespace wynfold::x11bench
