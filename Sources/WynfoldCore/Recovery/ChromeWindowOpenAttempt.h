// One request to the browser for a window in a given profile, with the browser windows that
// were open before it, and the rules that tell from later window lists whether the window came,
// the launch failed, the request is still running, or the browser process it went to is gone.
#pragma once

#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldCore/Setups/RestoreWindow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wynfold {

struct ChromeWindowOpenAttempt {
    // How long a request may stay unanswered before it counts as failed, so that a window
    // that never comes does not hold later requests and the restore up for good.
    static constexpr double expiresAfter = 60; // seconds, wall clock

    UUID setupID; // the setup whose restore made the request
    // The saved window the request is meant for, when one was singled out.
    std::optional<std::uint32_t> assignmentID;
    BrowserProfile profile;              // the profile the window was asked for in
    std::vector<RestoreWindow> baseline; // the browser windows open when the request was made
    // The browser process the request went to, absent until one is known.
    std::optional<std::int32_t> pid;
    std::optional<Date> launchDate; // that process's launch date
    Date requestedAt;               // wall clock

    struct Arrived {
        std::vector<RestoreWindow> windows; // the new windows of the requested profile
        bool operator==(const Arrived&) const = default;
    };
    struct Failed {
        std::string message; // the launch's error text
        bool operator==(const Failed&) const = default;
    };
    struct Waiting {
        bool operator==(const Waiting&) const = default;
    };
    // The launch finished, no window came, and the browser process is no longer the one the
    // request went to.
    struct ProcessChanged {
        bool operator==(const ProcessChanged&) const = default;
    };
    using Resolution = std::variant<Arrived, Failed, Waiting, ProcessChanged>;

    // Where the browser stands when the request is looked at.
    struct BrowserFacts {
        bool settled = false; // its window list has stopped changing
        // The launch that carries the request has finished, or none runs for it.
        bool launchFinished = false;
    };

    // The browser windows of the requested profile that were not open when the request was
    // made, in the given order. A baseline window is the same window when its number, process,
    // app and launch date are (absent dates equal each other); its title and the rest of its
    // identity do not count.
    std::vector<RestoreWindow> newWindows(const std::vector<RestoreWindow>& windows) const;
    // Whether the process is the one the request went to; any process is while none is known.
    bool belongsToProcess(std::optional<std::int32_t> currentPID,
                          std::optional<Date> currentLaunch) const;
    // The request's state, first match wins: waiting while the browser's windows have not
    // settled; arrived when new windows of the profile show; waiting while the launch runs;
    // failed with the launch's error; waiting while the request's process still runs (or none
    // is known for it), else process changed. A new window whose profile the browser has not
    // told yet answers nothing: it could be any profile's.
    Resolution resolve(const std::vector<RestoreWindow>& windows, const BrowserFacts& browser,
                       const std::optional<std::string>& launchError,
                       std::optional<std::int32_t> currentPID,
                       std::optional<Date> currentLaunch) const;
    // The request has waited 60 seconds or more at `now`. A clock set back to before the
    // request makes its age unknowable; it then counts as expired too, so that the request
    // cannot stay for as long as the clock was set back.
    bool isExpired(Date now) const;

    bool operator==(const ChromeWindowOpenAttempt&) const = default;
};

} // namespace wynfold
