// A browser window's profile is read a slice at a time, one slice each time the windows are read,
// and nothing else reads them while the user does nothing. While a profile is still being read,
// the windows are read again every second, for at most 30 s in a row, so that a save finds the
// profile read, or given up on, instead of waiting for the user's next few actions.
#pragma once

#include "Platform/Time/MonotonicClock.h"

#include <functional>
#include <optional>

namespace wynfold {

class ProfileReadingFollowUp {
public:
    static constexpr auto interval = platform::seconds(1);
    static constexpr auto longest = platform::seconds(30);

    // `readAgain` reads the windows, and tells this object what it found through `observe`.
    ProfileReadingFollowUp(platform::MonotonicClock& clock, std::function<void()> readAgain);
    ~ProfileReadingFollowUp();
    ProfileReadingFollowUp(const ProfileReadingFollowUp&) = delete;
    ProfileReadingFollowUp& operator=(const ProfileReadingFollowUp&) = delete;

    // What a reading of the windows found: whether some browser window's profile is still being
    // read. Schedules the next reading while one is, and while the run of readings has not gone
    // on for 30 s.
    void observe(bool profilesPending);

private:
    platform::MonotonicClock& clock_;
    std::function<void()> readAgain_;
    std::optional<platform::Instant> pendingSince_;
    std::optional<platform::MonotonicClock::TimerID> timer_;
};

} // namespace wynfold
