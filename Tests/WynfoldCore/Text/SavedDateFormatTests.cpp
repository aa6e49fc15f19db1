/*
 * Formats one fixed instant in several locales and time zones and compares the text exactly, down
 * to the kind of space used.
 */
#include "WynfoldCore/Text/SavedDateFormat.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// 2024-03-14 14:05:30 UTC.
constexpr Date afternoon = Date::fromUnixSeconds(1710425130);

// The zone shifts the hour before the locale arranges it: on this date New York is four hours
// behind UTC, so 14:05 becomes 10:05, and Berlin is one hour ahead, giving 15:05.
TEST(SavedDateFormat, ShortFormShowsMonthDayHourAndMinuteAsTheLocaleArrangesThem) {
    const struct {
        const char* locale;
        const char* zone;
        const char* expected;
    } cases[] = {
        // CLDR puts a narrow no-break space before the day period.
        {"en_US", "UTC", "Mar 14, 2:05\u202FPM"},
        {"en_US", "America/New_York", "Mar 14, 10:05\u202FAM"},
        {"de_DE", "Europe/Berlin", "14. März, 15:05"},
        {"en_GB", "UTC", "14 Mar, 14:05"},
    };
    for (const auto& example : cases)
        EXPECT_EQ(SavedDateFormat(example.locale, example.zone).shortForm(afternoon),
                  example.expected)
            << example.locale;
}

TEST(SavedDateFormat, NumericFormIsTheShortDateWithTheShortTime) {
    EXPECT_EQ(SavedDateFormat("en_US", "UTC").numericForm(afternoon), "3/14/24, 2:05\u202FPM");
    EXPECT_EQ(SavedDateFormat("de_DE", "UTC").numericForm(afternoon), "14.03.24, 14:05");
}

} // namespace
} // namespace wynfold
