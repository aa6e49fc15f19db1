// Counters, durations and milestones of one restore run. The run holds it and gives it to the
// window engine while it runs; the pipeline, the engine, Desktop control and app recovery add to
// it. Once finished it ignores every further call. Times come in as instants of the app's clock.
#pragma once

#include "Platform/Time/Instant.h"
#include "Wynfold/Engine/TraceSink.h"

#include <cstdint>
#include <map>
#include <string>

namespace wynfold {

class RestoreTrace final : public TraceSink {
public:
    // A trace whose milestones count from `start`.
    explicit RestoreTrace(platform::Instant start)
        : start_(start) {}
    // A trace that takes nothing: finished from the start.
    static RestoreTrace idle() {
        RestoreTrace trace(platform::Instant{});
        trace.finished_ = true;
        return trace;
    }

    void count(const std::string& key) override;
    void record(const std::string& key, platform::Instant since, platform::Instant now) override;
    // A window was verified at `now`: the first such time is kept, the latest replaces the last.
    void windowVerified(platform::Instant now);
    // Stores the run's total time and stops the trace.
    void finish(platform::Instant now);

    // Read back only by tests; nothing in the app shows, logs or stores a trace.
    platform::Instant start() const { return start_; }
    const std::map<std::string, std::int64_t>& counters() const { return counters_; }
    const std::map<std::string, double>& durations() const { return durations_; } // seconds
    // Seconds from the start: "first_window_seconds", "last_window_seconds", "total_seconds".
    const std::map<std::string, double>& milestones() const { return milestones_; }
    bool isFinished() const { return finished_; }

private:
    platform::Instant start_;
    std::map<std::string, double> durations_;
    std::map<std::string, std::int64_t> counters_;
    std::map<std::string, double> milestones_;
    bool finished_ = false;
};

} // namespace wynfold
