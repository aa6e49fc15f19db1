// The one way the app reports usage events. Nothing leaves the machine: an event is accepted
// only with the user's consent in a distribution build, filtered to its allowed properties and
// kept in a bounded queue that the upload will drain once it is built.
#pragma once

#include "WynfoldCore/Analytics/WynfoldAnalyticsEvent.h"
#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Guide/OnboardingStep.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace wynfold {

class UsageAnalytics {
public:
    struct PendingEvent {
        WynfoldAnalyticsEvent event;
        AnalyticsProperties properties;
        Date timestamp; // when the event was accepted
    };

    static constexpr std::size_t pendingLimit = 100;

    // `defaults` holds the consent; `now` gives the wall-clock date events are stamped with.
    UsageAnalytics(UserDefaults& defaults, bool distributionBuild, std::function<Date()> now);

    UserDefaults& defaults() { return defaults_; }
    const UserDefaults& defaults() const { return defaults_; }
    bool distributionBuild() const { return distributionBuild_; }

    // Records the consent; turning it off drops the waiting events.
    void setEnabled(bool enabled);
    // Reports a guide page view at most once per page until consent is withdrawn.
    void stepViewed(OnboardingStep step);
    // True when the event was accepted; false when it was dropped.
    bool enqueue(WynfoldAnalyticsEvent event, const nlohmann::json& properties);

    const std::vector<PendingEvent>& pending() const { return pending_; }

private:
    bool mayCapture() const;
    // Wipes what the analytics client stored locally; there is no client yet, so nothing is
    // stored and the reset is done at once.
    void resetLocalStorage();

    UserDefaults& defaults_;
    bool distributionBuild_;
    std::function<Date()> now_;
    std::set<OnboardingStep> viewedSteps_;
    std::vector<PendingEvent> pending_;
};

} // namespace wynfold
