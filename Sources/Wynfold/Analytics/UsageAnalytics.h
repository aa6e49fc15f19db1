// The one way the app reports usage events. An event is accepted only with the user's consent
// in a distribution build, after the analytics client's files were wiped for the current
// consent; it waits until the user's country is known (one lookup at a time, at most 100
// waiting events) and is then handed to the analytics client with the common properties.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Analytics/AnalyticsBuild.h"
#include "Wynfold/Analytics/UsageAnalyticsClient.h"
#include "Wynfold/Analytics/UsageAnalyticsServices.h"
#include "WynfoldCore/Analytics/WynfoldAnalyticsEvent.h"
#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Guide/OnboardingStep.h"
#include "WynfoldCore/Settings/BuildInfo.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <qcoro/qcorotask.h>
#include <set>
#include <stop_token>
#include <string>
#include <system_error>
#include <vector>

namespace wynfold {

class UsageAnalytics {
public:
    struct PendingEvent {
        WynfoldAnalyticsEvent event;
        AnalyticsProperties properties; // the sender's, filtered; the common ones join on sending
        Date timestamp;                 // when the event was accepted; the time it carries
    };

    // What the queue reaches beyond itself.
    using Services = UsageAnalyticsServices;

    static constexpr std::size_t pendingLimit = 100;
    // How long a found country, and the absence of one, stays valid.
    static constexpr platform::Duration countryLifetime = std::chrono::hours(1);
    static constexpr platform::Duration noCountryLifetime = std::chrono::minutes(5);

    // `defaults` holds the consent; `clock` stamps events and times the country's validity.
    UsageAnalytics(UserDefaults& defaults, bool distributionBuild, platform::MonotonicClock& clock,
                   BuildInfo build, Services services);
    ~UsageAnalytics();
    UsageAnalytics(const UsageAnalytics&) = delete;
    UsageAnalytics& operator=(const UsageAnalytics&) = delete;

    UserDefaults& defaults() { return defaults_; }
    const UserDefaults& defaults() const { return defaults_; }
    bool distributionBuild() const { return distributionBuild_; }

    // Records the consent. Withdrawing it stops the lookup, drops the waiting events, opts the
    // client out and closes it, and wipes its files.
    void setEnabled(bool enabled);
    // Reports a guide page view at most once per page until consent is withdrawn.
    void stepViewed(OnboardingStep step);
    // True when the event was sent or queued; false when it was dropped.
    bool enqueue(WynfoldAnalyticsEvent event, const nlohmann::json& properties);

    const std::vector<PendingEvent>& pending() const { return pending_; }
    bool isLookingUpCountry() const { return countryTask_ != nullptr; }
    const std::optional<AnalyticsCountry>& country() const { return country_; }

    // Consent is given and this is a distribution build.
    bool mayCapture() const;

private:
    // Wipes the client's files; only a wipe without error ends the pending reset.
    void clearStorage();
    void send(const PendingEvent& pending);
    static QCoro::Task<void> lookUpCountry(UsageAnalytics* self, std::weak_ptr<void> alive,
                                           UUID generation, std::stop_token stop);
    void countryFound(std::optional<AnalyticsCountry> country);

    UserDefaults& defaults_;
    bool distributionBuild_;
    platform::MonotonicClock& clock_;
    BuildInfo build_;
    Services services_;
    std::unique_ptr<UsageAnalyticsClient> client_;
    std::set<OnboardingStep> viewedSteps_;
    std::optional<AnalyticsCountry> country_;
    std::optional<platform::Instant> countryExpiresAt_; // none: expired
    std::unique_ptr<std::stop_source> countryTask_;
    UUID generation_ = UUID::random();
    std::vector<PendingEvent> pending_;
    // The lookup task holds this weakly: it ends on its own once the queue is gone.
    std::shared_ptr<void> alive_ = std::make_shared<int>(0);
};

} // namespace wynfold
