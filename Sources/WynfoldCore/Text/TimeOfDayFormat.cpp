/*
 * Creates one ICU medium-style time formatter in the constructor and reuses it in format, which
 * turns a Date into UTF-8 text.
 */
#include "WynfoldCore/Text/TimeOfDayFormat.h"

#include <stdexcept>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace wynfold {

TimeOfDayFormat::TimeOfDayFormat(const std::string& localeID,
                                 const std::optional<std::string>& timeZoneID) {
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createTimeInstance(
        icu::DateFormat::kMedium, icu::Locale::createCanonical(localeID.c_str())));
    // Only a broken ICU installation lacks the root locale's patterns that others fall back to.
    if (!formatter)
        throw std::runtime_error("No time format is available for the locale " + localeID);
    // Without an identifier the formatter keeps ICU's default zone. adoptTimeZone takes ownership
    // of the new zone, so nothing here deletes it.
    if (timeZoneID)
        formatter->adoptTimeZone(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*timeZoneID)));
    formatter_ = std::move(formatter);
}

std::string TimeOfDayFormat::format(Date date) const {
    icu::UnicodeString text;
    // UDate counts milliseconds, hence the factor: 2 seconds become 2000.
    formatter_->format(static_cast<UDate>(date.unixSeconds() * 1000), text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace wynfold
