#include "WynfoldUI/Kit/ReduceMotion.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace wynfold::ui {
namespace {

constexpr const char* portalService = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* settingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* interfaceGroup = "org.gnome.desktop.interface";
constexpr const char* animationsKey = "enable-animations";

// The portal wraps the value in one or two variants, depending on its version.
QVariant unwrapped(QVariant value) {
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

ReduceMotion::ReduceMotion(QObject* parent)
    : QObject(parent) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.connect(portalService, portalPath, settingsInterface, "SettingChanged", this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    // Asked without waiting, so that a slow or absent portal never holds up the start.
    auto message =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, "Read");
    message << QString(interfaceGroup) << QString(animationsKey);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                const QDBusPendingReply<QVariant> reply = *call;
                if (!reply.isError())
                    take(fromPortalValue(reply.value()));
                call->deleteLater();
            });
}

std::optional<bool> ReduceMotion::fromPortalValue(const QVariant& value) {
    const auto inner = unwrapped(value);
    if (inner.userType() != QMetaType::Bool)
        return std::nullopt;
    return !inner.toBool();
}

void ReduceMotion::settingChanged(const QString& group, const QString& key,
                                  const QDBusVariant& value) {
    if (group == interfaceGroup && key == animationsKey)
        take(fromPortalValue(value.variant()));
}

void ReduceMotion::take(std::optional<bool> reduced) {
    const bool next = reduced.value_or(false);
    if (next == reduced_)
        return;
    reduced_ = next;
    Q_EMIT changed();
}

} // namespace wynfold::ui
