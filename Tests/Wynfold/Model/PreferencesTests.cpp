// The user's switches: read once from the settings, written back on every change, and announced
// only when they change.
#include "Wynfold/Model/Preferences.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Builds Preferences over settings held in memory and compares three sides: the getters, the
// change signals and the raw stored values. The stored values have to be in place before
// Preferences is constructed, as that is when they are read.
TEST(Preferences, ReadsTheStoredSwitchesWithoutWritingThem) {
    auto defaults = UserDefaults::inMemory("app.wynfold");
    (void)defaults.set("showRestoreAnimation", false);
    (void)defaults.set("openClosedApps", "NO");

    // The stored text "NO" is not a Boolean, so openClosedApps falls back to true, while the
    // stored false for the animation is taken as it is.
    const Preferences preferences(defaults);

    EXPECT_FALSE(preferences.showRestoreAnimation());
    EXPECT_TRUE(preferences.openClosedApps()) << "only a stored Boolean turns reopening off";
    EXPECT_FALSE(preferences.shareUsageAnalytics());
    EXPECT_EQ(defaults.text("openClosedApps"), "NO") << "reading wrote nothing back";
    EXPECT_FALSE(defaults.integer("usageAnalyticsConsentVersion"));
}

TEST(Preferences, AChangeIsStoredAndAnnouncedOnce) {
    auto defaults = UserDefaults::inMemory("app.wynfold");
    Preferences preferences(defaults);
    QSignalSpy animation(&preferences, &Preferences::showRestoreAnimationChanged);
    QSignalSpy reopening(&preferences, &Preferences::openClosedAppsChanged);
    QSignalSpy sharing(&preferences, &Preferences::shareUsageAnalyticsChanged);

    preferences.setShowRestoreAnimation(false);
    // Repeating the value just set must add no second signal, so the count below stays at 1.
    preferences.setShowRestoreAnimation(false);
    preferences.setOpenClosedApps(false);
    preferences.setShareUsageAnalytics(true);

    EXPECT_EQ(animation.count(), 1);
    EXPECT_EQ(reopening.count(), 1);
    EXPECT_EQ(sharing.count(), 1);
    EXPECT_EQ(defaults.boolean("showRestoreAnimation"), false);
    EXPECT_EQ(defaults.boolean("openClosedApps"), false);
    EXPECT_EQ(defaults.boolean("shareUsageAnalytics"), true);
    // A second Preferences over the same settings stands for the next start of the app.
    EXPECT_TRUE(Preferences(defaults).shareUsageAnalytics()) << "consent read back as given";
}

} // namespace
} // namespace wynfold
