#include "Wynfold/Model/Preferences.h"

#include "Wynfold/Runtime/AssignAndNotify.h"
#include "WynfoldCore/Analytics/AnalyticsPreferences.h"
#include "WynfoldCore/Preferences/RestorePreferences.h"

namespace wynfold {

namespace {
constexpr std::string_view showRestoreAnimationKey = "showRestoreAnimation";
}

Preferences::Preferences(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , defaults_(defaults)
    , shareUsageAnalytics_(AnalyticsPreferences::isEnabled(defaults))
    , showRestoreAnimation_(defaults.boolean(showRestoreAnimationKey).value_or(true))
    , openClosedApps_(RestorePreferences::opensClosedApps(defaults)) {}

// A setting that cannot be written keeps its stored value; the switch still applies now.

void Preferences::setShareUsageAnalytics(bool value) {
    if (value == shareUsageAnalytics_)
        return;
    shareUsageAnalytics_ = value;
    (void)AnalyticsPreferences::setEnabled(value, defaults_);
    Q_EMIT shareUsageAnalyticsChanged();
}

void Preferences::setShowRestoreAnimation(bool value) {
    (void)defaults_.set(showRestoreAnimationKey, value);
    assignAndNotify(*this, showRestoreAnimation_, value, &Preferences::showRestoreAnimationChanged);
}

void Preferences::setOpenClosedApps(bool value) {
    (void)RestorePreferences::setOpensClosedApps(value, defaults_);
    assignAndNotify(*this, openClosedApps_, value, &Preferences::openClosedAppsChanged);
}

} // namespace wynfold
