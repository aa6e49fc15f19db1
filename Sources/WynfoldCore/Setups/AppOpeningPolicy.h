// A setup's own choice about reopening closed apps during a restore.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace wynfold {

enum class AppOpeningPolicy {
    useGlobal, // follow the global preference
    always,    // reopen closed apps for this setup
    never,     // leave closed apps closed for this setup
};

inline constexpr std::array<AppOpeningPolicy, 3> allAppOpeningPolicies{
    AppOpeningPolicy::useGlobal, AppOpeningPolicy::always, AppOpeningPolicy::never};

// The stored form: "useGlobal", "always" or "never".
std::string_view rawValue(AppOpeningPolicy policy);
std::optional<AppOpeningPolicy> appOpeningPolicyFromRawValue(std::string_view rawValue);

// Whether a restore under this policy reopens closed apps; `globalDefault` is the user's global
// preference, which `useGlobal` follows.
bool opensClosedApps(AppOpeningPolicy policy, bool globalDefault);

} // namespace wynfold
