// When a setup was saved, as people read dates in their locale: the card's short form with the
// abbreviated month, the day, the hour and the minute ("Mar 14, 2:05 PM" in US English), and
// the numeric date with the short time for its tooltip ("3/14/24, 2:05 PM").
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

class SavedDateFormat {
public:
    // `localeID` is an ICU locale id such as "en_US"; `timeZoneID` defaults to the system's time
    // zone. An unknown locale formats as the root locale, an unknown zone as UTC.
    explicit SavedDateFormat(const std::string& localeID,
                             const std::optional<std::string>& timeZoneID = std::nullopt);

    // Month (abbreviated), day, hour and minute, arranged by the locale.
    std::string shortForm(Date date) const;
    // The locale's numeric date with its short time.
    std::string numericForm(Date date) const;

private:
    // Shared between copies: formatting does not change the formatters.
    std::shared_ptr<const icu::DateFormat> short_;
    std::shared_ptr<const icu::DateFormat> numeric_;
};

} // namespace wynfold
