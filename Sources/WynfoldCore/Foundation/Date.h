// A point in time as the stored files write it: seconds since 1 January 2001 00:00:00 UTC.
#pragma once

#include <compare>

namespace wynfold {

struct Date {
    // Seconds since 1 January 2001 00:00:00 UTC, with fraction; earlier times are negative.
    double secondsSinceReferenceDate = 0;

    // The reference date lies this many seconds after 1 January 1970 00:00:00 UTC.
    static constexpr double referenceDateInUnixSeconds = 978307200;

    // 1 January of the year 1, earlier than any time the system meets: "not before" when nothing
    // has to be waited for.
    static constexpr Date distantPast() { return Date{-63114076800}; }

    static constexpr Date fromUnixSeconds(double seconds) {
        return Date{seconds - referenceDateInUnixSeconds};
    }
    constexpr double unixSeconds() const {
        return secondsSinceReferenceDate + referenceDateInUnixSeconds;
    }
    // Seconds from `earlier` to this date; negative when `earlier` is later.
    constexpr double secondsSince(Date earlier) const {
        return secondsSinceReferenceDate - earlier.secondsSinceReferenceDate;
    }
    constexpr Date adding(double seconds) const {
        return Date{secondsSinceReferenceDate + seconds};
    }

    // The wall clock, for the app side; core rules take the date as a parameter.
    static Date now();

    auto operator<=>(const Date&) const = default;
};

} // namespace wynfold
