/*
 * Reports one desktop setting through valueArrived, from two sources: the reply to a single
 * asynchronous read and the portal's change signal. Both pass through unwrapped, so receivers get
 * the bare value whichever way it came.
 */
#include "WynfoldUI/Kit/PortalSetting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <utility>

namespace wynfold::ui {
namespace {

constexpr const char* portalService = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* settingsInterface = "org.freedesktop.portal.Settings";

} // namespace

PortalSetting::PortalSetting(QString group, QString key, QObject* parent)
    : QObject(parent)
    , group_(std::move(group))
    , key_(std::move(key)) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribed before the read is sent, so that a change made while the reply is under way is
    // still heard.
    bus.connect(portalService, portalPath, settingsInterface, "SettingChanged", this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    // Asked without waiting, so that a slow or absent portal never holds up the start.
    auto message =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, "Read");
    message << group_ << key_;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                const QDBusPendingReply<QVariant> reply = *call;
                // An error reply emits nothing, and the watcher is released either way.
                if (!reply.isError())
                    Q_EMIT valueArrived(unwrapped(reply.value()));
                call->deleteLater();
            });
}

QVariant PortalSetting::unwrapped(QVariant value) {
    // Peels as many layers as there are: a number inside two variants takes two turns, a bare
    // number none.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

void PortalSetting::settingChanged(const QString& group, const QString& key,
                                   const QDBusVariant& value) {
    // The signal is not narrowed to one setting when connecting, so changes to other keys arrive
    // here too and are dropped.
    if (group == group_ && key == key_)
        Q_EMIT valueArrived(unwrapped(value.variant()));
}

} // namespace wynfold::ui
