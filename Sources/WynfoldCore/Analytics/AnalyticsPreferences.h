// Where the usage-analytics consent lives in the user defaults, and the rules that read and change
// it. Every change of consent marks the analytics client's local files for wiping.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/PersistenceError.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <cstdint>
#include <string_view>

namespace wynfold {

struct AnalyticsPreferences {
    // The consent switch as the user last set it (Boolean; absent means off).
    static constexpr std::string_view key = "shareUsageAnalytics";
    // The consent version under which the switch was last set (integer; absent means 0).
    static constexpr std::string_view consentVersionKey = "usageAnalyticsConsentVersion";
    // The client's local files must be wiped before anything more is captured (Boolean).
    static constexpr std::string_view resetPendingKey = "usageAnalyticsResetPending";
    // An app-started event was accepted for upload since the last wipe (Boolean).
    static constexpr std::string_view hasSharedKey = "hasSharedUsageAnalytics";

    // Only consent given under this version counts; older consent reads as never given.
    static constexpr std::int64_t consentVersion = 2;

    static bool isEnabled(const UserDefaults& defaults);
    // Marks the reset before it changes the switch, and stops at the first write that fails, so
    // consent never changes without its wipe being due.
    static Result<void, PersistenceError> setEnabled(bool enabled, UserDefaults& defaults);
    static bool needsLocalReset(const UserDefaults& defaults);
    // After the client's files were removed without error.
    static Result<void, PersistenceError> didResetLocally(UserDefaults& defaults);
    static bool mayCapture(bool consent, bool distributionBuild) {
        return consent && distributionBuild;
    }
};

} // namespace wynfold
