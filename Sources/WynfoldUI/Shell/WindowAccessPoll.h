// The window-access check of the main window: once when its scene becomes active, then every
// 2 seconds while it stays active. The window's sheets and alerts belong to its scene, so a
// restore that waits in its review still notices the window manager going away.
#pragma once

#include "Platform/Time/MonotonicClock.h"

#include <functional>
#include <optional>

namespace wynfold::ui {

class WindowAccessPoll {
public:
    WindowAccessPoll(platform::MonotonicClock& clock, std::function<void()> check);
    ~WindowAccessPoll();
    WindowAccessPoll(const WindowAccessPoll&) = delete;
    WindowAccessPoll& operator=(const WindowAccessPoll&) = delete;

    // Follows the scene: becoming active checks at once and starts the poll; becoming inactive
    // stops it. Saying the same again changes nothing.
    void setSceneActive(bool active);
    bool isRunning() const { return timer_.has_value(); }

private:
    void scheduleNext();

    platform::MonotonicClock& clock_;
    std::function<void()> check_;
    std::optional<platform::MonotonicClock::TimerID> timer_;
};

} // namespace wynfold::ui
