// The session's accessibility bus (AT-SPI) through Qt D-Bus: turning the session's accessibility
// on, finding the bus from the session bus, and method calls on it that wait no longer than the
// caller allows. Nothing here throws; a bus that is missing or went away answers every call with
// an error code, and is looked for again at the next call.
#pragma once

#include "Platform/Accessibility/AXError.h"

#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace wynfold::platform::x11 {

class ATSPIBus {
public:
    // The answer of a call: success with the reply's arguments, or the reason there is none
    // (cannotComplete when the app did not answer in time).
    struct Reply {
        AXError error = AXError::failure;
        QList<QVariant> arguments;
    };

    // `sessionBusAddress` empty: there is no session bus, and so no accessibility bus.
    explicit ATSPIBus(std::string sessionBusAddress);
    ~ATSPIBus();
    ATSPIBus(const ATSPIBus&) = delete;
    ATSPIBus& operator=(const ATSPIBus&) = delete;

    // Asks the session for apps that expose their element trees (org.a11y.Status IsEnabled).
    // Apps read the setting when they start, so only apps started afterwards are readable. Does
    // not wait for the answer; false when there is no session bus to ask.
    bool enableAccessibility();

    // Whether the accessibility bus is connected, connecting first when it is not; each call on
    // the way waits at most `timeout` seconds.
    bool isAvailable(double timeout);
    // A method call on the accessibility bus.
    Reply call(const QString& service, const QString& path, const QString& interface,
               const QString& method, const QList<QVariant>& arguments, double timeout);
    // The process behind a connection on the accessibility bus; kept per unique name, which the
    // bus never gives out twice.
    std::optional<std::int32_t> processID(const QString& busName, double timeout);

private:
    Reply callOn(const QDBusConnection& connection, const QString& service, const QString& path,
                 const QString& interface, const QString& method, const QList<QVariant>& arguments,
                 double timeout);
    std::optional<QDBusConnection> sessionBus();

    std::string sessionBusAddress_;
    QString sessionName_;
    QString accessibilityName_;
    std::optional<QDBusConnection> session_;
    std::optional<QDBusConnection> accessibility_;
    std::map<QString, std::int32_t> processIDs_;
};

} // namespace wynfold::platform::x11
