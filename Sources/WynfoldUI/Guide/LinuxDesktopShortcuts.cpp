/*
 * Carries out desktop actions through Qt, the session bus and external programs. The settings tool
 * is looked up once at construction and only started later, whereas the overview checks the bus at
 * each call, so its answer can change while the program runs. D-Bus calls block the calling thread
 * until a reply or the timeout. The boolean results tell whether a request was accepted or handed
 * on, not whether the user saw its effect.
 */
#include "WynfoldUI/Guide/LinuxDesktopShortcuts.h"

#include "WynfoldUI/Kit/OpenerHandOff.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace wynfold::ui {
namespace {

// Upper limit for each blocking method call below, so a service that does not answer cannot hold
// up the interface for longer.
constexpr int dbusTimeoutMilliseconds = 2000;

struct KnownTool {
    const char* desktop; // as XDG_CURRENT_DESKTOP names it
    const char* program;
    QStringList arguments;
};

// The order matters for the second pass of workspaceSettingsTool(), which takes the first
// installed program whatever the desktop.
const std::vector<KnownTool>& knownTools() {
    static const std::vector<KnownTool> tools{
        {"GNOME", "gnome-control-center", {QStringLiteral("multitasking")}},
        {"KDE", "systemsettings", {QStringLiteral("kcm_kwin_virtualdesktops")}},
        {"XFCE", "xfwm4-workspace-settings", {}},
        {"LXDE", "obconf", {}},
        {"openbox", "obconf", {}},
    };
    return tools;
}

// interface() is null without a session bus. A failed query yields the default value false, so
// both cases count as "no service".
bool hasService(const char* name) {
    auto* bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(QString::fromUtf8(name)).value();
}

// Errors and timeouts arrive as messages of another type, so only a real method return counts.
bool succeeded(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

std::optional<DesktopTool> workspaceSettingsTool(const QString& currentDesktop,
                                                 const std::function<QString(QString)>& find) {
    // The variable may hold several names: "ubuntu:GNOME" becomes "ubuntu" and "GNOME", and the
    // second one matches the table.
    const auto desktops = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const auto found = [&](const KnownTool& tool) -> std::optional<DesktopTool> {
        const auto path = find(QString::fromUtf8(tool.program));
        if (path.isEmpty())
            return std::nullopt;
        return DesktopTool{path, tool.arguments};
    };
    // A matching desktop whose program is missing does not end the search. On KDE without
    // systemsettings, the second loop still offers obconf if that is installed.
    for (const auto& tool : knownTools())
        if (desktops.contains(QString::fromUtf8(tool.desktop), Qt::CaseInsensitive))
            if (auto match = found(tool))
                return match;
    for (const auto& tool : knownTools())
        if (auto match = found(tool))
            return match;
    return std::nullopt;
}

// A tool installed after this point is not noticed until a new object is made.
LinuxDesktopShortcuts::LinuxDesktopShortcuts()
    : settingsTool_(workspaceSettingsTool(
          qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
          [](const QString& program) { return QStandardPaths::findExecutable(program); })) {}

bool LinuxDesktopShortcuts::copyText(const std::string& text) {
    auto* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
    return true;
}

bool LinuxDesktopShortcuts::revealFile(const std::filesystem::path& file) {
    const auto url = QUrl::fromLocalFile(QString::fromStdString(file.string()));
    auto call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                               QStringLiteral("/org/freedesktop/FileManager1"),
                                               QStringLiteral("org.freedesktop.FileManager1"),
                                               QStringLiteral("ShowItems"));
    call << QStringList{url.toString()} << QString();
    if (succeeded(QDBusConnection::sessionBus().call(call, QDBus::Block, dbusTimeoutMilliseconds)))
        return true;
    // Without a file manager on the bus, its folder goes to the desktop's opener, which may
    // find none either: the window the user asked from then says where the file is.
    const auto folder = file.parent_path().string();
    auto* asker = QApplication::activeWindow();
    // Without an active window there is nowhere to show the failure message, so the opener is not
    // tried at all.
    if (!asker)
        return false;
    OpenerHandOff::openOrSay(
        QUrl::fromLocalFile(QString::fromStdString(folder)), asker, "The folder did not open",
        "No file manager opened it. " + file.filename().string() + " is in " + folder + ".");
    // True means the folder was handed to the opener; if that fails, the user is told through the
    // message given above.
    return true;
}

bool LinuxDesktopShortcuts::canOpenWorkspaceOverview() const {
    return hasService("org.gnome.Shell") || hasService("org.kde.kglobalaccel");
}

bool LinuxDesktopShortcuts::openWorkspaceOverview() {
    auto bus = QDBusConnection::sessionBus();
    // GNOME Shell is asked first and its answer is final: a failed call returns false without
    // trying KWin.
    if (hasService("org.gnome.Shell")) {
        auto call = QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        // The third argument of Properties.Set has the D-Bus type variant. The QDBusVariant
        // wrapper is needed for that, as a bare bool would be sent as a boolean and not fit the
        // signature.
        call << QStringLiteral("org.gnome.Shell") << QStringLiteral("OverviewActive")
             << QVariant::fromValue(QDBusVariant(true));
        return succeeded(bus.call(call, QDBus::Block, dbusTimeoutMilliseconds));
    }
    if (hasService("org.kde.kglobalaccel")) {
        auto call = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.kglobalaccel"), QStringLiteral("/component/kwin"),
            QStringLiteral("org.kde.kglobalaccel.Component"), QStringLiteral("invokeShortcut"));
        // The shortcut is invoked by its name, so it does not matter which keys the user has bound
        // to it.
        call << QStringLiteral("Overview");
        return succeeded(bus.call(call, QDBus::Block, dbusTimeoutMilliseconds));
    }
    return false;
}

bool LinuxDesktopShortcuts::openWorkspaceSettings() {
    if (!settingsTool_)
        return false;
    // The program runs detached and can outlive this one. True tells only that it was started.
    return QProcess::startDetached(settingsTool_->program, settingsTool_->arguments);
}

} // namespace wynfold::ui
