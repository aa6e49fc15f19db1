#include "WynfoldUI/Kit/DesktopColorScheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace wynfold::ui {
namespace {

constexpr const char* portalService = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* settingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* appearanceGroup = "org.freedesktop.appearance";
constexpr const char* colorSchemeKey = "color-scheme";

// The portal wraps the value in one or two variants, depending on its version.
QVariant unwrapped(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

DesktopColorScheme::DesktopColorScheme(const QPalette& startPalette, QObject* parent)
    : QObject(parent)
    , fallback_(schemeOf(startPalette)) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.connect(portalService, portalPath, settingsInterface, "SettingChanged", this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    // Asked without waiting, so that a slow or absent portal never holds up the start.
    auto message =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, "Read");
    message << QString(appearanceGroup) << QString(colorSchemeKey);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                const QDBusPendingReply<QVariant> reply = *call;
                if (!reply.isError())
                    take(fromPortalValue(reply.value()));
                call->deleteLater();
            });
}

std::optional<ColorScheme> DesktopColorScheme::fromPortalValue(const QVariant& value) {
    bool isNumber = false;
    const auto number = unwrapped(value).toUInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    if (number == 1)
        return ColorScheme::dark;
    if (number == 2)
        return ColorScheme::light;
    return std::nullopt;
}

void DesktopColorScheme::settingChanged(const QString& group, const QString& key,
                                        const QDBusVariant& value) {
    if (group == appearanceGroup && key == colorSchemeKey)
        take(fromPortalValue(value.variant()));
}

void DesktopColorScheme::take(std::optional<ColorScheme> portal) {
    const auto before = scheme();
    portal_ = portal;
    if (scheme() != before)
        Q_EMIT schemeChanged();
}

} // namespace wynfold::ui
