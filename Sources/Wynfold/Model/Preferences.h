// The user's switches on the Settings page, read from the app's settings once and written back on
// every change. What a change sets off elsewhere (analytics, the overlay) is the model's business:
// it listens to the change signals.
#pragma once

#include "Wynfold/Runtime/ReadingScope.h"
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

    bool shareUsageAnalytics() const { return recorded(*this, shareUsageAnalytics_); }
    void setShareUsageAnalytics(bool value);
    bool showRestoreAnimation() const { return recorded(*this, showRestoreAnimation_); }
    void setShowRestoreAnimation(bool value);
    // Whether a restore opens apps that are closed, for setups that follow this setting.
    bool openClosedApps() const { return recorded(*this, openClosedApps_); }
    void setOpenClosedApps(bool value);

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void shareUsageAnalyticsChanged();
    void showRestoreAnimationChanged();
    void openClosedAppsChanged();

private:
    UserDefaults& defaults_;
    bool shareUsageAnalytics_ = false;
    bool showRestoreAnimation_ = true;
    bool openClosedApps_ = true;
};

} // namespace wynfold
