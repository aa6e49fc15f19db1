/*
 * Formats one fixed instant as a time of day and compares the exact text for known and unknown
 * locales and zones.
 */
#include "WynfoldCore/Text/TimeOfDayFormat.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// 2024-03-05 17:41:05.8 UTC.
constexpr Date evening = Date::fromUnixSeconds(1709660465.8);

// The fraction is cut, not rounded: 5.8 seconds show as 05. An unknown zone falls back to UTC, an
// unknown locale to a 24-hour form.
TEST(TimeOfDayFormat, ShowsHoursMinutesAndSecondsInTheLocalesStyle) {
    const struct {
        const char* locale;
        const char* zone;
        const char* expected;
    } cases[] = {
        // CLDR puts a narrow no-break space before the day period.
        {"en_US", "UTC", "5:41:05\u202FPM"},    {"en_US", "America/New_York", "12:41:05\u202FPM"},
        {"de_DE", "Europe/Berlin", "18:41:05"}, {"en_GB", "UTC", "17:41:05"},
        {"xx_NOWHERE", "UTC", "17:41:05"},      {"de_DE", "Not/AZone", "17:41:05"},
    };
    for (const auto& example : cases)
        EXPECT_EQ(TimeOfDayFormat(example.locale, example.zone).format(evening), example.expected)
            << example.locale << " in " << example.zone;
}

} // namespace
} // namespace wynfold
