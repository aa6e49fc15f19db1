/*
 * Converts a setup's app-opening choice to and from its text and settles it against the global
 * preference. Unknown text reads back as no policy, so the caller picks the fallback.
 */
#include "WynfoldCore/Setups/AppOpeningPolicy.h"

namespace wynfold {

std::string_view rawValue(AppOpeningPolicy policy) {
    switch (policy) {
    case AppOpeningPolicy::useGlobal:
        return "useGlobal";
    case AppOpeningPolicy::always:
        return "always";
    case AppOpeningPolicy::never:
        return "never";
    }
    return "useGlobal";
}

std::optional<AppOpeningPolicy> appOpeningPolicyFromRawValue(std::string_view text) {
    for (auto policy : allAppOpeningPolicies)
        if (rawValue(policy) == text)
            return policy;
    return std::nullopt;
}

// The global preference counts only under useGlobal: never with a global true still gives false.
bool opensClosedApps(AppOpeningPolicy policy, bool globalDefault) {
    switch (policy) {
    case AppOpeningPolicy::always:
        return true;
    case AppOpeningPolicy::never:
        return false;
    case AppOpeningPolicy::useGlobal:
        return globalDefault;
    }
    return globalDefault;
}

} // namespace wynfold
