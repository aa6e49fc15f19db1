// The time of day as people read it in their locale, with seconds and without the date: the
// medium time style, "9:41:05 AM" in US English, "09:41:05" in German.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

#include <memory>
#include <optional>
#include <string>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class DateFormat;
U_NAMESPACE_END

namespace wynfold {

class TimeOfDayFormat {
public:
    // `localeID` is an ICU locale id such as "en_US"; the app passes the user's locale, tests a
    // fixed one. `timeZoneID` (e.g. "Europe/Berlin") defaults to the system's time zone. An
    // unknown locale formats as the root locale, an unknown zone as UTC.
    explicit TimeOfDayFormat(const std::string& localeID,
                             const std::optional<std::string>& timeZoneID = std::nullopt);

    std::string format(Date date) const;

private:
    // Shared between copies: formatting does not change the formatter.
    std::shared_ptr<const icu::DateFormat> formatter_;
};

} // namespace wynfold
