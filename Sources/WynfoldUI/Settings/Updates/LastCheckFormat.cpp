/*
 * Formats a moment as UTF-8 text through ICU, for a given locale and optional time zone.
 */
#include "WynfoldUI/Settings/Updates/LastCheckFormat.h"

#include <memory>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace wynfold::ui {

std::string lastCheckText(Date date, const std::string& localeID,
                          const std::optional<std::string>& timeZoneID) {
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort,
                                                icu::Locale::createCanonical(localeID.c_str())));
    // ICU gives null when it cannot create the formatter; the result is then empty.
    if (!formatter)
        return {};
    // The formatter takes ownership of the zone.
    if (timeZoneID)
        formatter->adoptTimeZone(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*timeZoneID)));
    icu::UnicodeString text;
    // ICU counts in milliseconds: 1.5 seconds become 1500.
    formatter->format(static_cast<UDate>(date.unixSeconds() * 1000), text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace wynfold::ui
