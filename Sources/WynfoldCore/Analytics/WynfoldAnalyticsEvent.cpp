/*
 * Ties each usage event to its wire name and its property allowlist, and builds what is uploaded
 * from them. sanitized filters the incoming entries by name and by kind of value; uploadProperties
 * runs that filter first and adds the service's own keys afterwards, since the filter would drop
 * them. A new event needs an enumerator, a place in allWynfoldAnalyticsEvents and a case in both
 * switches. The lists are constants that live as long as the program, so the spans handed out stay
 * valid.
 */
#include "WynfoldCore/Analytics/WynfoldAnalyticsEvent.h"

#include "WynfoldCore/Analytics/AnalyticsCommonProperties.h"
#include "WynfoldCore/Foundation/RawValue.h"

#include <algorithm>

namespace wynfold {
namespace {

using nlohmann::json;

// The size must match the number of names. Too small a size doesn't compile, but too large a one
// leaves empty names at the end, and the filter would then let a property with an empty name
// through.
constexpr std::array<std::string_view, 5> appStartedNames{
    "setup_count", "screen_count", "accessibility_allowed", "onboarding_complete",
    "first_analytics_launch"};
constexpr std::array<std::string_view, 1> stepNames{"step"};
constexpr std::array<std::string_view, 1> reasonNames{"reason"};
constexpr std::array<std::string_view, 3> setupNames{"window_count", "screen_count", "setup_count"};
constexpr std::array<std::string_view, 3> restoreStartedNames{"window_count", "screen_count",
                                                              "open_closed_apps"};
// These must stay equal to the keys that analyticsProperties writes for a finished restore. A key
// added there but not here is dropped by sanitized without any error.
constexpr std::array<std::string_view, 10> restoreCompletedNames{"outcome",
                                                                 "duration_seconds",
                                                                 "window_count",
                                                                 "restored_count",
                                                                 "unchanged_count",
                                                                 "skipped_count",
                                                                 "failed_count",
                                                                 "pending_count",
                                                                 "created_desktop_count",
                                                                 "removed_desktop_count"};

// For example, "step" passes for onboardingResumed but not for setupSaved, while "app_version"
// passes for both.
bool isAllowed(WynfoldAnalyticsEvent event, std::string_view name) {
    const auto own = propertyNames(event);
    return std::ranges::find(own, name) != own.end() ||
           std::ranges::find(commonAnalyticsPropertyNames, name) !=
               commonAnalyticsPropertyNames.end();
}

// Booleans are JSON values of their own, apart from numbers, but pass like numbers.
bool isSendableValue(const json& value) {
    // Objects and arrays are refused because the filter checks only top-level names; nested
    // content would go out with its own names unchecked. Null is refused too.
    return value.is_string() || value.is_number() || value.is_boolean();
}

} // namespace

std::string_view rawValue(WynfoldAnalyticsEvent event) {
    using Event = WynfoldAnalyticsEvent;
    // There is no default label, so a compiler can warn when an enumerator has no case.
    switch (event) {
    case Event::appStarted:
        return "wynfold_app_started";
    case Event::onboardingStepViewed:
        return "wynfold_onboarding_step_viewed";
    case Event::onboardingDeferred:
        return "wynfold_onboarding_deferred";
    case Event::onboardingResumed:
        return "wynfold_onboarding_resumed";
    case Event::onboardingSaveFailed:
        return "wynfold_onboarding_save_failed";
    case Event::onboardingCompleted:
        return "wynfold_onboarding_completed";
    case Event::permissionRequested:
        return "wynfold_permission_requested";
    case Event::permissionGranted:
        return "wynfold_permission_granted";
    case Event::setupSaved:
        return "wynfold_setup_saved";
    case Event::setupUpdated:
        return "wynfold_setup_updated";
    case Event::restoreStarted:
        return "wynfold_restore_started";
    case Event::restoreReviewShown:
        return "wynfold_restore_review_shown";
    case Event::restoreCompleted:
        return "wynfold_restore_completed";
    }
    // Reached only by a value that is none of the enumerators.
    return "wynfold_app_started";
}

std::optional<WynfoldAnalyticsEvent> analyticsEventFromRawValue(std::string_view name) {
    // The search covers just the events in that array, so one left out of it would still have a
    // name but could not be found by it.
    return caseWithRawValue(allWynfoldAnalyticsEvents, name);
}

std::span<const std::string_view> propertyNames(WynfoldAnalyticsEvent event) {
    using Event = WynfoldAnalyticsEvent;
    switch (event) {
    case Event::appStarted:
        return appStartedNames;
    case Event::onboardingStepViewed:
    case Event::onboardingDeferred:
    case Event::onboardingResumed:
        return stepNames;
    case Event::onboardingSaveFailed:
    case Event::restoreReviewShown:
        return reasonNames;
    case Event::onboardingCompleted:
    case Event::permissionRequested:
    case Event::permissionGranted:
        // An empty list still lets the common names through, as isAllowed checks those separately.
        return {};
    case Event::setupSaved:
    case Event::setupUpdated:
        return setupNames;
    case Event::restoreStarted:
        return restoreStartedNames;
    case Event::restoreCompleted:
        return restoreCompletedNames;
    }
    return {};
}

AnalyticsProperties sanitized(WynfoldAnalyticsEvent event, const json& properties) {
    // Input that is not an object, such as null or an array, therefore gives an empty object
    // rather than an error.
    json kept = json::object();
    if (properties.is_object())
        for (const auto& [name, value] : properties.items())
            if (isAllowed(event, name) && isSendableValue(value))
                kept[name] = value;
    return AnalyticsProperties(std::move(kept));
}

AnalyticsUploadProperties uploadProperties(WynfoldAnalyticsEvent event, const json& properties,
                                           const std::optional<AnalyticsCountry>& country) {
    // No allowlist holds a "$" key, so anything of the service's own that came in is gone here
    // and only the values set below go out.
    json upload = sanitized(event, properties).values();
    // Set by assignment after the filter. When the output is passed in again with the same
    // country, the filter drops the "$" keys and these lines put the same values back.
    upload["$geoip_disable"] = true;
    upload["$ip"] = "0.0.0.0";
    upload["$process_person_profile"] = true;
    // nlohmann::json makes an object of this list because each inner pair starts with a string.
    json person{{"app", "wynfold"}, {"surface", analyticsSurface}, {"environment", "production"}};
    if (country)
        for (const auto& [key, value] : country->properties()) {
            // The country's keys go both on the event and on the person. Without a country,
            // neither gets them.
            upload[key] = value;
            person[key] = value;
        }
    // Comes last because the loop above may still add to `person`, which is moved from here.
    upload["$set"] = std::move(person);
    return AnalyticsUploadProperties(std::move(upload));
}

} // namespace wynfold
