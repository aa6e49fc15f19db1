// An instant of the monotonic clock, in whole nanoseconds so that virtual time moves exactly:
// forty steps of 0.025 s make exactly one second.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

namespace wynfold::platform {

using Duration = std::chrono::nanoseconds;

// A duration from seconds, rounded to the nearest nanosecond.
constexpr Duration seconds(double value) {
    const double nanoseconds = value * 1e9;
    return Duration(
        static_cast<std::int64_t>(nanoseconds < 0 ? nanoseconds - 0.5 : nanoseconds + 0.5));
}

constexpr double inSeconds(Duration duration) {
    return static_cast<double>(duration.count()) / 1e9;
}

struct Instant {
    Duration sinceOrigin{0}; // since the clock's arbitrary origin

    constexpr Instant operator+(Duration duration) const { return Instant{sinceOrigin + duration}; }
    constexpr Duration operator-(Instant earlier) const {
        return sinceOrigin - earlier.sinceOrigin;
    }
    // Seconds from `earlier` to this instant.
    constexpr double secondsSince(Instant earlier) const { return inSeconds(*this - earlier); }

    auto operator<=>(const Instant&) const = default;
};

} // namespace wynfold::platform
