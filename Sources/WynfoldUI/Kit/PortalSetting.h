// One value of the desktop's settings portal (org.freedesktop.portal.Settings) over D-Bus: read
// once without waiting, then followed through the portal's change signal while the app runs.
// Without a session bus or a portal it simply never reports.
#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>

namespace wynfold::ui {

class PortalSetting final : public QObject {
    Q_OBJECT

public:
    PortalSetting(QString group, QString key, QObject* parent = nullptr);

    // The portal wraps a value in one or two variants, depending on its version.
    static QVariant unwrapped(QVariant value);

Q_SIGNALS:
    // The portal's value, unwrapped; fires for the first read and for each change.
    void valueArrived(const QVariant& value);

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QString group_;
    QString key_;
};

} // namespace wynfold::ui
