/*
 * Keeps a session bus connection and an accessibility bus connection, whose address the session
 * bus supplies, and opens each on first need and again after it has dropped. A request passes
 * through call(), which has isAvailable() make sure of the connection, and then callOn(), which
 * blocks for the reply and turns D-Bus error names into AXError codes. Process ids are cached
 * beside the accessibility connection and are valid only for as long as that connection is.
 */
#include "Platform/X11/ATSPIBus.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <atomic>
#include <cmath>

namespace wynfold::platform::x11 {
namespace {

const QString busService = QStringLiteral("org.a11y.Bus");
const QString busPath = QStringLiteral("/org/a11y/bus");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString daemonService = QStringLiteral("org.freedesktop.DBus");
const QString daemonPath = QStringLiteral("/org/freedesktop/DBus");

// Each connection is registered with Qt under a name of its own, so that several backends in one
// process (the tests') do not share theirs.
QString connectionName(const char* purpose) {
    // One counter serves both purposes: the first bus object gets "wynfold-session-1" and
    // "wynfold-accessibility-2".
    static std::atomic<int> made{0};
    return QStringLiteral("wynfold-%1-%2").arg(QLatin1String(purpose)).arg(++made);
}

// Rounds up, so 0.03 s gives 30 ms and 0.0004 s gives 1 ms. Zero, negative and non-finite values
// also give 1, as Qt reads a negative timeout as its own long default. The cap of one hour keeps
// the cast within int.
int milliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0)
        return 1;
    return static_cast<int>(std::min(std::ceil(seconds * 1000), 3'600'000.0));
}

AXError errorOf(const QDBusMessage& reply) {
    const auto name = reply.errorName();
    // Kept apart from the other errors because windowChildren() treats a late answer as "not
    // known".
    if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Timeout") ||
        name == QLatin1String("org.freedesktop.DBus.Error.TimedOut"))
        return AXError::cannotComplete;
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Disconnected"))
        return AXError::invalidUIElement;
    // The object is there but lacks what was asked, so its handle stays good.
    if (name == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod") ||
        name == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface") ||
        name == QLatin1String("org.freedesktop.DBus.Error.UnknownProperty"))
        return AXError::attributeUnsupported;
    return AXError::failure;
}

} // namespace

ATSPIBus::ATSPIBus(std::string sessionBusAddress)
    : sessionBusAddress_(std::move(sessionBusAddress))
    , sessionName_(connectionName("session"))
    , accessibilityName_(connectionName("accessibility")) {}

ATSPIBus::~ATSPIBus() {
    // Qt closes a connection only when its last copy is gone, so the members go before the names.
    accessibility_.reset();
    session_.reset();
    QDBusConnection::disconnectFromBus(accessibilityName_);
    QDBusConnection::disconnectFromBus(sessionName_);
}

std::optional<QDBusConnection> ATSPIBus::sessionBus() {
    if (sessionBusAddress_.empty())
        return std::nullopt;
    if (session_ && session_->isConnected())
        return session_;
    session_.reset();
    // connectToBus() hands back an existing connection of the same name, so the dropped one must
    // leave Qt's register before a new one can be opened.
    QDBusConnection::disconnectFromBus(sessionName_);
    auto connection =
        QDBusConnection::connectToBus(QString::fromStdString(sessionBusAddress_), sessionName_);
    if (!connection.isConnected())
        return std::nullopt;
    session_ = connection;
    return session_;
}

bool ATSPIBus::enableAccessibility() {
    const auto session = sessionBus();
    if (!session)
        return false;
    auto message = QDBusMessage::createMethodCall(busService, busPath, propertiesInterface,
                                                  QStringLiteral("Set"));
    // Set takes a variant as its third argument; without the QDBusVariant wrapper a bare boolean
    // would be sent.
    message << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
            << QVariant::fromValue(QDBusVariant(true));
    message.setAutoStartService(true);
    // True means only that the message was queued, not that the setting has changed.
    return session->send(message);
}

bool ATSPIBus::isAvailable(double timeout) {
    if (accessibility_ && accessibility_->isConnected())
        return true;
    accessibility_.reset();
    QDBusConnection::disconnectFromBus(accessibilityName_);
    const auto session = sessionBus();
    if (!session)
        return false;
    // Uses callOn() on the session bus, as call() would come back here and recurse without end.
    const auto address = callOn(*session, busService, busPath, busService,
                                QStringLiteral("GetAddress"), {}, timeout);
    if (address.error != AXError::success || address.arguments.size() != 1 ||
        address.arguments.front().userType() != QMetaType::QString)
        return false;
    auto connection =
        QDBusConnection::connectToBus(address.arguments.front().toString(), accessibilityName_);
    if (!connection.isConnected())
        return false;
    // A new bus counts its unique names afresh, so ":1.42" may now belong to another process.
    processIDs_.clear();
    accessibility_ = connection;
    return true;
}

ATSPIBus::Reply ATSPIBus::call(const QString& service, const QString& path,
                               const QString& interface, const QString& method,
                               const QList<QVariant>& arguments, double timeout) {
    // The timeout applies to each call: without a connection, GetAddress and the requested method
    // may each use all of it.
    if (!isAvailable(timeout))
        return {AXError::invalidUIElement, {}};
    return callOn(*accessibility_, service, path, interface, method, arguments, timeout);
}

ATSPIBus::Reply ATSPIBus::callOn(const QDBusConnection& connection, const QString& service,
                                 const QString& path, const QString& interface,
                                 const QString& method, const QList<QVariant>& arguments,
                                 double timeout) {
    auto message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    const auto reply = connection.call(message, QDBus::Block, milliseconds(timeout));
    // A timeout or a lost connection also arrives as an error message, so errorOf() covers these
    // as well as refusals by the app.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {errorOf(reply), {}};
    return {AXError::success, reply.arguments()};
}

std::optional<std::int32_t> ATSPIBus::processID(const QString& busName, double timeout) {
    if (const auto known = processIDs_.find(busName); known != processIDs_.end())
        return known->second;
    const auto reply = call(daemonService, daemonPath, daemonService,
                            QStringLiteral("GetConnectionUnixProcessID"), {busName}, timeout);
    // The bus daemon answers with an unsigned 32-bit number. A failed lookup is not cached, so the
    // next call asks again.
    if (reply.error != AXError::success || reply.arguments.size() != 1 ||
        reply.arguments.front().userType() != QMetaType::UInt)
        return std::nullopt;
    const auto pid = static_cast<std::int32_t>(reply.arguments.front().toUInt());
    processIDs_.emplace(busName, pid);
    return pid;
}

} // namespace wynfold::platform::x11
