/*
 * Sums a run's counts and durations and notes its milestones until `finish` closes the trace.
 */
#include "Wynfold/RestoreRun/RestoreTrace.h"

namespace wynfold {

void RestoreTrace::count(const std::string& key) {
    if (!finished_)
        ++counters_[key];
}

void RestoreTrace::record(const std::string& key, platform::Instant since, platform::Instant now) {
    if (!finished_)
        durations_[key] += now.secondsSince(since);
}

void RestoreTrace::windowVerified(platform::Instant now) {
    if (finished_)
        return;
    const double seconds = now.secondsSince(start_);
    // `try_emplace` leaves an existing entry alone: windows verified after 2 and 5 seconds give 2
    // as the first and 5 as the last.
    milestones_.try_emplace("first_window_seconds", seconds);
    milestones_["last_window_seconds"] = seconds;
}

void RestoreTrace::finish(platform::Instant now) {
    if (finished_)
        return;
    milestones_["total_seconds"] = now.secondsSince(start_);
    finished_ = true;
}

} // namespace wynfold
