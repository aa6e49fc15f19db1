#include "Wynfold/Updates/BuildUpdater.h"

#include "Wynfold/App/CurrentBuild.h"
#include "Wynfold/Updates/Feed/FeedUpdater.h"
#include "Wynfold/Updates/Feed/UpdateFeedSettings.h"
#include "Wynfold/Updates/UnconfiguredUpdater.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace wynfold {

namespace {

// Starts the new program as a process of its own, with its arguments as a list (no shell reads
// them), and ends this one.
void relaunchProgram(const std::filesystem::path& executable, const QStringList& arguments) {
    QProcess::startDetached(QString::fromStdString(executable.string()), arguments);
    QCoreApplication::quit();
}

} // namespace

UpdaterFactory buildUpdaterFactory(UserDefaults& defaults) {
    return [&defaults](UpdateUserDriver& driver,
                       UpdaterDelegate& delegate) -> std::unique_ptr<Updater> {
        const auto feed = buildUpdateFeedSettings();
        if (!feed.isConfigured())
            return std::make_unique<UnconfiguredUpdater>();
        const auto cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        const auto program =
            std::filesystem::path(QCoreApplication::applicationFilePath().toStdString());
        return std::make_unique<FeedUpdater>(
            FeedUpdater::Settings{.feedURL = feed.feedURL,
                                  .publicKeyBase64 = feed.publicKeyBase64,
                                  .running = currentBuild(),
                                  .program = {.folder = program.parent_path(),
                                              .executableName = program.filename().string()},
                                  .home = QDir::homePath().toStdString(),
                                  .downloadFolder = std::filesystem::path(cache.toStdString()) /
                                                    "wynfold" / "updates",
                                  .relaunch = relaunchProgram,
                                  .arguments = QCoreApplication::arguments().mid(1)},
            defaults, driver, delegate);
    };
}

} // namespace wynfold
