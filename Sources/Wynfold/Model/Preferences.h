// The user's switches on the Settings page, read from the app's settings once and written back on
// every change. What a change sets off elsewhere (analytics, the overlay) is the model's business:
// it listens to the change signals.
#pragma once

#include "Wynfold/Runtime/Observed.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <QObject>

namespace wynfold {

class Preferences final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shareUsageAnalytics READ shareUsageAnalytics WRITE setShareUsageAnalytics NOTIFY
                   shareUsageAnalyticsChanged)
    Q_PROPERTY(bool showRestoreAnimation READ showRestoreAnimation WRITE setShowRestoreAnimation
                   NOTIFY showRestoreAnimationChanged)
    Q_PROPERTY(bool openClosedApps READ openClosedApps WRITE setOpenClosedApps NOTIFY
                   openClosedAppsChanged)

public:
    // Reads the stored values; reading never writes a setting back.
    explicit Preferences(UserDefaults& defaults, QObject* parent = nullptr);

    bool shareUsageAnalytics() const { return shareUsageAnalytics_.value(); }
    void setShareUsageAnalytics(bool value);
    bool showRestoreAnimation() const { return showRestoreAnimation_.value(); }
    void setShowRestoreAnimation(bool value);
    // Whether a restore opens apps that are closed, for setups that follow this setting.
    bool openClosedApps() const { return openClosedApps_.value(); }
    void setOpenClosedApps(bool value);

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void shareUsageAnalyticsChanged();
    void showRestoreAnimationChanged();
    void openClosedAppsChanged();

private:
    UserDefaults& defaults_;
    // Read from the settings as the object is made.
    Observed<bool> shareUsageAnalytics_;
    Observed<bool> showRestoreAnimation_;
    Observed<bool> openClosedApps_;
};

} // namespace wynfold
