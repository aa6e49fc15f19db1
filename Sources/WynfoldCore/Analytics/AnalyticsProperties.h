// Event properties that have passed the usage-event filter. The only way to make them is the
// filter itself, so nothing unfiltered can be queued or handed to the analytics client.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace wynfold {

enum class WynfoldAnalyticsEvent;
class AnalyticsCountry;
class AnalyticsProperties;
class AnalyticsUploadProperties;

AnalyticsProperties sanitized(WynfoldAnalyticsEvent event, const nlohmann::json& properties);
AnalyticsUploadProperties uploadProperties(WynfoldAnalyticsEvent event,
                                           const nlohmann::json& properties,
                                           const std::optional<AnalyticsCountry>& country);

// An event's allowlisted and common properties, each a text, a number or a Boolean.
class AnalyticsProperties {
public:
    // A JSON object from property name to value.
    const nlohmann::json& values() const { return values_; }
    bool operator==(const AnalyticsProperties&) const = default;

private:
    friend AnalyticsProperties sanitized(WynfoldAnalyticsEvent, const nlohmann::json&);
    explicit AnalyticsProperties(nlohmann::json values)
        : values_(std::move(values)) {}

    nlohmann::json values_;
};

// The filtered properties together with the analytics service's own keys, as uploaded.
class AnalyticsUploadProperties {
public:
    // A JSON object from property name to value.
    const nlohmann::json& values() const { return values_; }
    bool operator==(const AnalyticsUploadProperties&) const = default;

private:
    friend AnalyticsUploadProperties uploadProperties(WynfoldAnalyticsEvent, const nlohmann::json&,
                                                      const std::optional<AnalyticsCountry>&);
    explicit AnalyticsUploadProperties(nlohmann::json values)
        : values_(std::move(values)) {}

    nlohmann::json values_;
};

} // namespace wynfold
