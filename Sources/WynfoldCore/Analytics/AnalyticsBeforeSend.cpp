/*
 * Drops or rewrites an event just before upload, testing consent first, then the name, then the
 * properties.
 */
#include "WynfoldCore/Analytics/AnalyticsBeforeSend.h"

#include "WynfoldCore/Analytics/AnalyticsPreferences.h"
#include "WynfoldCore/Analytics/WynfoldAnalyticsEvent.h"

namespace wynfold {

std::optional<AnalyticsClientEvent> beforeSend(const UserDefaults& defaults,
                                               AnalyticsClientEvent event) {
    if (!AnalyticsPreferences::isEnabled(defaults))
        return std::nullopt;
    const auto kind = analyticsEventFromRawValue(event.name);
    if (!kind)
        return std::nullopt;
    // A missing, non-text or rejected code leaves this empty; the event still goes out.
    std::optional<AnalyticsCountry> country;
    if (event.properties.is_object()) {
        const auto code = event.properties.find("$geoip_country_code");
        if (code != event.properties.end() && code->is_string())
            country = AnalyticsCountry::fromCode(code->get<std::string>());
    }
    // Replaces the whole object, so properties uploadProperties leaves out are gone.
    event.properties = uploadProperties(*kind, event.properties, country).values();
    return event;
}

} // namespace wynfold
