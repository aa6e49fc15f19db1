/*
 * Turns reports of pending profiles into one timer at a time, whose signal asks for the reading
 * that brings the next report.
 */
#include "Wynfold/Model/ProfileReadingFollowUp.h"

namespace wynfold {

ProfileReadingFollowUp::ProfileReadingFollowUp(platform::MonotonicClock& clock, QObject* parent)
    : QObject(parent)
    , clock_(clock) {}

ProfileReadingFollowUp::~ProfileReadingFollowUp() {
    if (timer_)
        clock_.cancelTimer(*timer_);
}

void ProfileReadingFollowUp::observe(bool profilesPending) {
    const auto now = clock_.now();
    if (!profilesPending) {
        pendingSince_.reset();
        return;
    }
    if (!pendingSince_)
        pendingSince_ = now;
    // With the first pending report at 0 s, one at 29 s still schedules and one at 30 s does not;
    // only a report of nothing pending starts a new run.
    if (timer_ || now - *pendingSince_ >= longest)
        return;
    timer_ = clock_.schedule(now + interval, [this] {
        // Cleared before the signal, so that a listener calling observe at once can schedule the
        // next reading.
        timer_.reset();
        Q_EMIT readingDue();
    });
}

} // namespace wynfold
