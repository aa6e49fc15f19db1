// The fixed set of usage events, each with the names of the properties it may carry. Nothing else
// is ever reported.
#pragma once

#include "WynfoldCore/Analytics/AnalyticsCountry.h"
#include "WynfoldCore/Analytics/AnalyticsProperties.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string_view>

namespace wynfold {

enum class WynfoldAnalyticsEvent {
    appStarted,
    onboardingStepViewed,
    onboardingDeferred,
    onboardingResumed,
    onboardingSaveFailed,
    onboardingCompleted,
    permissionRequested,
    permissionGranted,
    setupSaved,
    setupUpdated,
    restoreStarted,
    restoreReviewShown,
    restoreCompleted,
};

inline constexpr std::array<WynfoldAnalyticsEvent, 13> allWynfoldAnalyticsEvents{
    WynfoldAnalyticsEvent::appStarted,           WynfoldAnalyticsEvent::onboardingStepViewed,
    WynfoldAnalyticsEvent::onboardingDeferred,   WynfoldAnalyticsEvent::onboardingResumed,
    WynfoldAnalyticsEvent::onboardingSaveFailed, WynfoldAnalyticsEvent::onboardingCompleted,
    WynfoldAnalyticsEvent::permissionRequested,  WynfoldAnalyticsEvent::permissionGranted,
    WynfoldAnalyticsEvent::setupSaved,           WynfoldAnalyticsEvent::setupUpdated,
    WynfoldAnalyticsEvent::restoreStarted,       WynfoldAnalyticsEvent::restoreReviewShown,
    WynfoldAnalyticsEvent::restoreCompleted};

// Allowed on every event; the queue sets their values, not the senders.
inline constexpr std::array<std::string_view, 7> commonAnalyticsPropertyNames{
    "app", "surface", "environment", "schema_version", "app_version", "app_build", "os_version"};

// The event name sent to the analytics service, such as "wynfold_setup_saved".
std::string_view rawValue(WynfoldAnalyticsEvent event);
// The event with exactly this name; none for any other text.
std::optional<WynfoldAnalyticsEvent> analyticsEventFromRawValue(std::string_view name);

// The event's own allowlist, without the common names.
std::span<const std::string_view> propertyNames(WynfoldAnalyticsEvent event);

// The filter every property passes before it may leave the machine: an entry survives only when
// its name is on the event's allowlist or a common name (exact case) and its value is a text, a
// number or a Boolean. Nothing is converted; every other entry is dropped silently.
AnalyticsProperties sanitized(WynfoldAnalyticsEvent event, const nlohmann::json& properties);

// What the analytics service receives: the filtered properties, the service's own keys that
// stop it from locating the sender by network address, and the person properties, with the
// country's keys when a country is known. Applied to its own output it gives the same output.
AnalyticsUploadProperties uploadProperties(WynfoldAnalyticsEvent event,
                                           const nlohmann::json& properties,
                                           const std::optional<AnalyticsCountry>& country);

} // namespace wynfold
