// A saved window's own program started again from its saved command: programs that show each
// window from a process of their own (terminals and the like) bring back a closed window only
// through a start of its own, even while other windows of the app are open. The start is tied
// to its saved window, so the window the started process shows is that saved window's and no
// one has to be asked which it is.
#pragma once

#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Recovery/ApplicationLaunch.h"
#include "WynfoldCore/Setups/RestoreWindow.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace wynfold {

struct WindowLaunchAttempt {
    // How long a start may go without a window before it counts as failed, so that a program
    // that never shows one does not hold the restore up for good.
    static constexpr double expiresAfter = 60; // seconds, wall clock

    UUID setupID;                              // the setup whose restore started the program
    std::uint32_t assignmentID;                // the saved window it was started for
    std::string bundleID;                      // that saved window's app
    Date requestedAt;                          // wall clock
    std::shared_ptr<ApplicationLaunch> launch; // filled in when the desktop answers

    // The window came: the first window of the started process, by window number.
    struct Arrived {
        RestoreWindow window;
        bool operator==(const Arrived&) const = default;
    };
    // The start failed, or brought no window in time; the sentence says why.
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };
    struct Waiting {
        bool operator==(const Waiting&) const = default;
    };
    using Resolution = std::variant<Arrived, Failed, Waiting>;

    // The start's state given the live windows that no saved window has taken, first match
    // wins: failed with the launch's error; arrived when a window of the started process (same
    // process id and launch date) shows; waiting while the start runs, or its process runs and
    // less than a minute has passed; otherwise failed. A clock set back to before the start
    // makes its age unknowable, which counts as a minute passed.
    Resolution resolve(const std::vector<RestoreWindow>& unclaimedWindows, bool processRuns,
                       Date now) const;
    // Waiting for a window now, as far as the launch record tells without windows.
    bool isPending(Date now) const;
};

// By setup and saved window number.
using WindowLaunchAttempts = std::map<std::pair<UUID, std::uint32_t>, WindowLaunchAttempt>;

} // namespace wynfold
