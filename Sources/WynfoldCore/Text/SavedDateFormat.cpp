/*
 * Formats a saved date in two ways, one from a pattern chosen for the locale and one from ICU's
 * short date and time styles. The constructor builds both formatters and passes them through
 * `zoned`, which turns a missing one into an exception, so the two form methods can dereference
 * them unchecked.
 */
#include "WynfoldCore/Text/SavedDateFormat.h"

#include <stdexcept>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace wynfold {
namespace {

std::shared_ptr<const icu::DateFormat> zoned(std::unique_ptr<icu::DateFormat> formatter,
                                             const std::string& localeID,
                                             const std::optional<std::string>& timeZoneID) {
    // Only a broken ICU installation lacks the root locale's patterns that others fall back to.
    if (!formatter)
        throw std::runtime_error("No date format is available for the locale " + localeID);
    // The formatter takes ownership of the zone. Without an id it keeps ICU's default zone, and an
    // id ICU does not know gives a zone that behaves as GMT.
    if (timeZoneID)
        formatter->adoptTimeZone(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*timeZoneID)));
    return std::shared_ptr<const icu::DateFormat>(std::move(formatter));
}

// The locale's own arrangement of abbreviated month, day, hour (with its day period where the
// locale uses one) and minute.
std::unique_ptr<icu::DateFormat> shortFormat(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // Null stands for any ICU failure here; `zoned` throws on it.
    if (U_FAILURE(status))
        return nullptr;
    // The `j` asks for the hour cycle the locale prefers, so "en_US" gets a 12-hour clock with its
    // day period and "de_DE" a 24-hour one.
    const auto pattern = generator->getBestPattern(icu::UnicodeString(u"MMMdjmm"), status);
    if (U_FAILURE(status))
        return nullptr;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status))
        return nullptr;
    return formatter;
}

std::string formatted(const icu::DateFormat& formatter, Date date) {
    icu::UnicodeString text;
    // `UDate` counts milliseconds since the Unix epoch, so 90 seconds become 90000.
    formatter.format(static_cast<UDate>(date.unixSeconds() * 1000), text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace

SavedDateFormat::SavedDateFormat(const std::string& localeID,
                                 const std::optional<std::string>& timeZoneID) {
    const auto locale = icu::Locale::createCanonical(localeID.c_str());
    short_ = zoned(shortFormat(locale), localeID, timeZoneID);
    numeric_ = zoned(std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateTimeInstance(
                         icu::DateFormat::kShort, icu::DateFormat::kShort, locale)),
                     localeID, timeZoneID);
}

std::string SavedDateFormat::shortForm(Date date) const {
    return formatted(*short_, date);
}

std::string SavedDateFormat::numericForm(Date date) const {
    return formatted(*numeric_, date);
}

} // namespace wynfold
