/*
 * Reads three switches from the settings store at construction and answers from memory after that.
 * A setter tries the write first and then updates the observed value, so listeners to the change
 * signal run after the attempt. The store is held by reference and must outlive this object.
 */
#include "Wynfold/Model/Preferences.h"

#include "WynfoldCore/Analytics/AnalyticsPreferences.h"
#include "WynfoldCore/Preferences/RestorePreferences.h"

namespace wynfold {

namespace {
constexpr std::string_view showRestoreAnimationKey = "showRestoreAnimation";
}

Preferences::Preferences(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , defaults_(defaults)
    , shareUsageAnalytics_(*this, &Preferences::shareUsageAnalyticsChanged,
                           AnalyticsPreferences::isEnabled(defaults))
    , showRestoreAnimation_(*this, &Preferences::showRestoreAnimationChanged,
                            defaults.boolean(showRestoreAnimationKey).value_or(true))
    , openClosedApps_(*this, &Preferences::openClosedAppsChanged,
                      RestorePreferences::opensClosedApps(defaults)) {}

// A setting that cannot be written keeps its stored value; the switch still applies now.

void Preferences::setShareUsageAnalytics(bool value) {
    // Setting the present value again returns before the write; the two setters below write every
    // time.
    if (value == shareUsageAnalytics())
        return;
    (void)AnalyticsPreferences::setEnabled(value, defaults_);
    shareUsageAnalytics_.setValue(value);
}

void Preferences::setShowRestoreAnimation(bool value) {
    (void)defaults_.set(showRestoreAnimationKey, value);
    showRestoreAnimation_.setValue(value);
}

void Preferences::setOpenClosedApps(bool value) {
    (void)RestorePreferences::setOpensClosedApps(value, defaults_);
    openClosedApps_.setValue(value);
}

} // namespace wynfold
