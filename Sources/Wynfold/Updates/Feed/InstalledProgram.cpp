/*
 * Gathers what the running process knows about itself into the updater's settings and supplies the
 * restart step they carry, which needs a living QCoreApplication because its path and arguments
 * are read here.
 */
#include "Wynfold/Updates/Feed/InstalledProgram.h"

#include "Wynfold/Runtime/ReplacedProcess.h"
#include "WynfoldBuildInfo/CurrentBuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace wynfold {

FeedUpdater::Settings installedProgramUpdates(const UpdateFeedSettings& feed) {
    const auto cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // Split below into folder and file name: /home/u/apps/wynfold/wynfold gives the folder
    // /home/u/apps/wynfold and the executable name wynfold.
    const auto program =
        std::filesystem::path(QCoreApplication::applicationFilePath().toStdString());
    return FeedUpdater::Settings{
        .feedURL = feed.feedURL,
        .publicKeyBase64 = feed.publicKeyBase64,
        .running = currentBuild(),
        .program = {.folder = program.parent_path(), .executableName = program.filename().string()},
        .home = QDir::homePath().toStdString(),
        .downloadFolder = std::filesystem::path(cache.toStdString()) / "wynfold" / "updates",
        .relaunch = relaunchProgram,
        .arguments = relaunchArguments(QCoreApplication::arguments().mid(1))};
}

// Arguments with the prefix are dropped before this process's own is added, so after two updates
// in a row the list names one process and not also the one that ended earlier.
QStringList relaunchArguments(const QStringList& arguments) {
    QStringList passed;
    for (const auto& argument : arguments)
        if (!argument.startsWith(QLatin1String(ReplacedProcess::argumentPrefix.data(),
                                               ReplacedProcess::argumentPrefix.size())))
            passed.append(argument);
    // Without a start time to name this process by, the new one cannot wait for it safely.
    if (const auto self = ReplacedProcess::current())
        passed.append(QString::fromStdString(self->argument()));
    return passed;
}

void relaunchProgram(const std::filesystem::path& executable, const QStringList& arguments) {
    QProcess::startDetached(QString::fromStdString(executable.string()), arguments);
    // quit() only asks the event loop to end, so for a while both processes run.
    QCoreApplication::quit();
}

} // namespace wynfold
