// The pages of the setup guide, in the order they are listed.
#pragma once

#include <array>
#include <string_view>

namespace wynfold {

enum class OnboardingStep {
    welcome,  // introduction
    access,   // window access
    desktops, // Desktop preparation; only a stored record can hold it, and loading repairs it
    save,     // save the first setup
    result,   // the saved setup and its test restore
};

inline constexpr std::array<OnboardingStep, 5> allOnboardingSteps{
    OnboardingStep::welcome, OnboardingStep::access, OnboardingStep::desktops, OnboardingStep::save,
    OnboardingStep::result};

// The stored form, also sent as the usage property "step": the case name.
std::string_view rawValue(OnboardingStep step);

} // namespace wynfold
