// A browser window's profile is read a slice at a time, one slice each time the windows are read,
// and nothing else reads them while the user does nothing. While a profile is still being read,
// the windows are read again every second, for at most 30 s in a row, so that a save finds the
// profile read, or given up on, instead of waiting for the user's next few actions.
#pragma once

#include "Platform/Time/MonotonicClock.h"

#include <QObject>
#include <optional>

namespace wynfold {

class ProfileReadingFollowUp final : public QObject {
    Q_OBJECT

public:
    static constexpr auto interval = platform::seconds(1);
    static constexpr auto longest = platform::seconds(30);

    explicit ProfileReadingFollowUp(platform::MonotonicClock& clock, QObject* parent = nullptr);
    ~ProfileReadingFollowUp() override;

    // What a reading of the windows found: whether some browser window's profile is still being
    // read. Schedules the next reading while one is, and while the run of readings has not gone
    // on for 30 s.
    void observe(bool profilesPending);

Q_SIGNALS:
    // The windows are due to be read again; whoever reads them tells `observe` what it found.
    void readingDue();

private:
    platform::MonotonicClock& clock_;
    std::optional<platform::Instant> pendingSince_;
    std::optional<platform::MonotonicClock::TimerID> timer_;
};

} // namespace wynfold
