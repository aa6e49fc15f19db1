// One entry of the setup guide's event log: what the user did, on which page, and when.
#pragma once

#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Guide/OnboardingStep.h"

#include <array>
#include <string_view>

namespace wynfold {

struct OnboardingEvent {
    enum class Kind {
        started,
        viewed,
        advanced,
        deferred,
        resumed,
        permissionRequested,
        permissionAllowed,
        permissionMissing,
        saveAttempted,
        saveFailed,
        setupSaved,
        existingSetupSelected,
        completed,
    };

    Kind kind;
    OnboardingStep step; // the record's page when the event was recorded
    Date time;           // wall-clock time of recording, seconds since 2001

    bool operator==(const OnboardingEvent&) const = default;
};

inline constexpr std::array<OnboardingEvent::Kind, 13> allOnboardingEventKinds{
    OnboardingEvent::Kind::started,           OnboardingEvent::Kind::viewed,
    OnboardingEvent::Kind::advanced,          OnboardingEvent::Kind::deferred,
    OnboardingEvent::Kind::resumed,           OnboardingEvent::Kind::permissionRequested,
    OnboardingEvent::Kind::permissionAllowed, OnboardingEvent::Kind::permissionMissing,
    OnboardingEvent::Kind::saveAttempted,     OnboardingEvent::Kind::saveFailed,
    OnboardingEvent::Kind::setupSaved,        OnboardingEvent::Kind::existingSetupSelected,
    OnboardingEvent::Kind::completed};

// The stored form: the case name.
std::string_view rawValue(OnboardingEvent::Kind kind);

} // namespace wynfold
