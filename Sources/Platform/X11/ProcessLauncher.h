// Starts apps as argument lists, never through a shell, on the backend's X display, and
// collects them when they end so that they do not linger as zombies.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace wynfold::platform::x11 {

class ProcessLauncher {
public:
    // Starts `arguments` (the program is looked up on PATH when it names no folder) in its own
    // session, in `workingDirectory` when given, with DISPLAY set to `display`. The process id,
    // or the reason it could not start.
    std::variant<std::int32_t, std::string>
    start(const std::vector<std::string>& arguments,
          const std::optional<std::string>& workingDirectory, const std::string& display);

    // Collects the started processes that have ended.
    void collectEnded();
    bool hasStarted(std::int32_t pid) const { return started_.contains(pid); }

private:
    std::set<std::int32_t> started_;
};

} // namespace wynfold::platform::x11
