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

// Whether the window manager may give the started app's first window the focus.
enum class StartupFocus {
    allowed,
    // The app starts in the background: its startup id carries the timestamp 0, which tells
    // the window manager that no user action asked for its windows.
    withheld,
};

class ProcessLauncher {
public:
    // Starts `arguments` (the program is looked up on PATH when it names no folder) in its own
    // session, in `workingDirectory` when given, with DISPLAY set to `display`. The child never
    // inherits this process's own DESKTOP_STARTUP_ID; with `focus` withheld it gets one of its
    // own with the timestamp 0. The process id, or the reason it could not start.
    std::variant<std::int32_t, std::string>
    start(const std::vector<std::string>& arguments,
          const std::optional<std::string>& workingDirectory, const std::string& display,
          StartupFocus focus = StartupFocus::allowed);
    // The same for the program at the absolute path `program`, which gets `arguments` as its
    // argument vector as they are (its own name first); nothing is looked up on PATH.
    std::variant<std::int32_t, std::string>
    startProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const std::optional<std::string>& workingDirectory, const std::string& display,
                 StartupFocus focus);

    // Collects the started processes that have ended.
    void collectEnded();

private:
    // `program` absent: the first argument, looked up on PATH.
    std::variant<std::int32_t, std::string>
    spawn(const std::optional<std::string>& program, const std::vector<std::string>& arguments,
          const std::optional<std::string>& workingDirectory, const std::string& display,
          StartupFocus focus);

    std::set<std::int32_t> started_;
    int startups_ = 0; // startup ids handed out, to keep each one unique
};

} // namespace wynfold::platform::x11
