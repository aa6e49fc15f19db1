// Consent counts only under the current consent version, and every real change of it marks the
// analytics client's files for wiping before anything more is captured.
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldCore/Analytics/AnalyticsPreferences.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using Preferences = AnalyticsPreferences;

// An empty field means the key is not written at all, which is a different state from a stored
// false. The tables use this by leaving out fields.
struct StoredConsent {
    std::optional<std::int64_t> version;
    std::optional<bool> shared;
    std::optional<bool> resetPending;
};

// Writes the keys directly instead of going through `setEnabled`, because that call stores the
// current version and could not produce the old, newer or incomplete states the tables need. Each
// call starts from fresh in-memory defaults, so no row sees another row's values.
UserDefaults defaultsWith(const StoredConsent& stored) {
    auto defaults = UserDefaults::inMemory("app.wynfold");
    const auto put = [&](std::string_view key, DefaultsValue value) {
        EXPECT_TRUE(defaults.set(key, std::move(value)).ok());
    };
    if (stored.version)
        put(Preferences::consentVersionKey, *stored.version);
    // Tests whether the field is present, not its value: a false is still written to the defaults.
    if (stored.shared)
        put(Preferences::key, *stored.shared);
    if (stored.resetPending)
        put(Preferences::resetPendingKey, *stored.resetPending);
    return defaults;
}

TEST(AnalyticsPreferences, ConsentIsOnOnlyWhenGivenUnderTheCurrentVersion) {
    struct Case {
        const char* what;
        StoredConsent stored;
        bool isEnabled;
        bool needsLocalReset;
    };
    // The current version is 2. Under 1 or 3 a stored yes counts as off and a wipe is due, even
    // where the marker is false. Under version 2 the wipe follows the marker alone, and a missing
    // marker means none is due.
    const Case cases[] = {
        {"no answer", {}, false, true},
        {"an old consent version", {.version = 1, .shared = true}, false, true},
        {"a newer consent version",
         {.version = 3, .shared = true, .resetPending = false},
         false,
         true},
        {"yes, files already wiped", {.version = 2, .shared = true}, true, false},
        {"yes, wipe pending", {.version = 2, .shared = true, .resetPending = true}, true, true},
        {"no", {.version = 2, .shared = false, .resetPending = false}, false, false},
        {"a version without a switch", {.version = 2}, false, false},
    };
    for (const auto& c : cases) {
        const auto defaults = defaultsWith(c.stored);
        EXPECT_EQ(Preferences::isEnabled(defaults), c.isEnabled) << c.what;
        EXPECT_EQ(Preferences::needsLocalReset(defaults), c.needsLocalReset) << c.what;
    }
}

TEST(AnalyticsPreferences, EveryChangeButConfirmingValidConsentMarksAWipe) {
    struct Case {
        const char* what;
        StoredConsent stored;
        bool enabled;
        std::optional<bool> resetPendingAfter;
    };
    // A yes on top of a valid yes leaves the marker as it is: absent stays absent, true stays
    // true. The other rows end with the marker set, including a no that repeats a no.
    const Case cases[] = {
        {"first yes", {}, true, true},
        {"first no", {}, false, true},
        {"yes under an old version", {.version = 1, .shared = true}, true, true},
        {"no to yes", {.version = 2, .shared = false}, true, true},
        {"yes to no", {.version = 2, .shared = true}, false, true},
        {"no confirmed", {.version = 2, .shared = false}, false, true},
        {"yes confirmed leaves the marker as it was",
         {.version = 2, .shared = true},
         true,
         std::nullopt},
        {"yes confirmed with a wipe still due",
         {.version = 2, .shared = true, .resetPending = true},
         true,
         true},
    };
    for (const auto& c : cases) {
        auto defaults = defaultsWith(c.stored);
        ASSERT_TRUE(Preferences::setEnabled(c.enabled, defaults).ok()) << c.what;
        // The version is brought to 2 by a no as well as by a yes, so an answer given under
        // version 1 is replaced as a whole.
        EXPECT_EQ(defaults.integer(Preferences::consentVersionKey), 2) << c.what;
        EXPECT_EQ(defaults.boolean(Preferences::key), c.enabled) << c.what;
        // The optionals are compared directly, so the row expecting no value fails if the marker
        // is stored as false.
        EXPECT_EQ(defaults.boolean(Preferences::resetPendingKey), c.resetPendingAfter) << c.what;
        EXPECT_EQ(Preferences::isEnabled(defaults), c.enabled) << c.what;
    }
}

TEST(AnalyticsPreferences, WipeClearsTheMarkerAndTheSharedFlag) {
    auto defaults = defaultsWith({});
    ASSERT_TRUE(Preferences::setEnabled(true, defaults).ok());
    ASSERT_TRUE(defaults.set(Preferences::hasSharedKey, true).ok());
    // Confirms that a wipe is due first; otherwise the checks after `didResetLocally` could pass
    // without that call doing anything.
    ASSERT_TRUE(Preferences::needsLocalReset(defaults));

    ASSERT_TRUE(Preferences::didResetLocally(defaults).ok());
    EXPECT_FALSE(Preferences::needsLocalReset(defaults));
    // `needsLocalReset` is also false for a stored false, so the removal of the key has to be
    // checked separately.
    EXPECT_FALSE(defaults.object(Preferences::resetPendingKey)) << "removed, not set to false";
    EXPECT_FALSE(defaults.object(Preferences::hasSharedKey));
    EXPECT_TRUE(Preferences::isEnabled(defaults));
}

TEST(AnalyticsPreferences, UnwritableDefaultsReportTheFailureAndLeaveConsentOff) {
    testing::TemporaryFolder folder;
    // A regular file takes the place of the folder, so the settings cannot be written beneath it.
    testing::writeFile(folder / "config", "a file where the settings folder should be");
    auto defaults = UserDefaults::persistent("app.wynfold", folder / "config");

    EXPECT_FALSE(Preferences::setEnabled(true, defaults).ok());
    // Reads the same object that just failed to save, so a failed yes must not linger in memory as
    // consent.
    EXPECT_FALSE(Preferences::isEnabled(defaults));
    EXPECT_TRUE(Preferences::needsLocalReset(defaults));
}

TEST(AnalyticsPreferences, CaptureNeedsConsentAndADistributionBuild) {
    // Either argument being false is enough to refuse capture.
    EXPECT_TRUE(Preferences::mayCapture(true, true));
    EXPECT_FALSE(Preferences::mayCapture(true, false));
    EXPECT_FALSE(Preferences::mayCapture(false, true));
}

} // namespace
} // namespace wynfold
