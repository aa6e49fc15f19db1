#include "Wynfold/App/WynfoldApp.h"

#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/App/X11ChangeWatch.h"
#include "WynfoldCore/Preferences/AppPreferencesMigration.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <QStandardPaths>

namespace wynfold {
namespace {

// The stored settings of an earlier domain; absent when it has no file.
std::optional<DefaultsDictionary> earlierDomain(std::string_view domain,
                                                const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::exists(folder / (std::string(domain) + ".json"), error))
        return std::nullopt;
    return UserDefaults::persistent(std::string(domain), folder).dictionaryRepresentation();
}

// Tells the user once that the settings could not be read and start from their defaults, and
// where the old file is.
std::optional<std::string> settingsResetNotice(const UserDefaults& defaults) {
    if (!defaults.loadProblem())
        return std::nullopt;
    std::string notice = "Your settings could not be read, so Wynfold starts with its default "
                         "settings.";
    if (const auto& kept = defaults.keptUnreadableFile())
        notice += " The old settings file was kept as " + kept->string() + ".";
    return notice;
}

} // namespace

std::filesystem::path WynfoldApp::defaultRuntimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
}

Result<std::unique_ptr<WynfoldApp>, std::string> WynfoldApp::start(const Settings& settings,
                                                                   const BackendOpeners& openers) {
    std::unique_ptr<WynfoldApp> app(new WynfoldApp());
    // First of all, so that a second instance changes nothing, not even the settings.
    auto claim = SingleInstance::claim(
        settings.folders.data, settings.runtimeFolder,
        {.answer = settings.instanceAnswerTime, .starting = settings.instanceStartPatience});
    if (!claim)
        return failure(messageOf(claim.error()));
    app->instance_ = std::move(claim).value();
    // No write of ours can be under way now: what a write cut short by the end of an earlier
    // process left behind goes before anything is read or written.
    WynfoldPersistence::removeStaleTemporaryFiles(settings.folders.data);
    WynfoldPersistence::removeStaleTemporaryFiles(settings.folders.settings);

    const auto& settingsFolder = settings.folders.settings;
    app->defaults_ = std::make_unique<UserDefaults>(
        UserDefaults::persistent(std::string(bundleID), settingsFolder));
    // Kept aside at once, so that the user can be told where the old settings are.
    (void)app->defaults_->keepUnreadableFileAside();
    // The model reads the carried-over values at its own start-up.
    (void)AppPreferencesMigration::migrate(
        *app->defaults_, earlierDomain(AppPreferencesMigration::previousDomain, settingsFolder),
        earlierDomain(AppPreferencesMigration::originalDomain, settingsFolder));

    auto backend = selectBackend(settings.backend, openers);
    if (!backend)
        return failure(backend.error());
    app->backend_ = std::move(backend).value();
    WynfoldSystemConfigure(settings.systemLibraryPath, app->backend_.backend.get());

    // $XDG_CONFIG_HOME/autostart, beside the settings folder. The simulated desktop changes
    // nothing of the user's login: the model keeps its login item in memory.
    if (settings.backend != BackendRequest::simulated)
        app->loginItems_ = std::make_unique<XdgAutostartService>(
            settingsFolder.parent_path() / "autostart", &XdgAutostartService::runningProgram);
    app->model_ = std::make_unique<WynfoldModel>(WynfoldModel::Environment{
        .backend = *app->backend_.backend,
        .backendName = app->backend_.name,
        .dataFolder = settings.folders.data,
        .defaults = *app->defaults_,
        .distributionBuild = settings.distributionBuild,
        .operatingSystem = settings.operatingSystem,
        .loginItems = app->loginItems_.get(),
        .updater = settings.updater(*app->defaults_),
        // The client's folder is named after the app, beside ours.
        .analytics =
            UsageAnalytics::Services::standard(*app->defaults_, settings.folders.data.parent_path(),
                                               std::string(bundleID), settings.analytics),
        .firstPicture = settings.firstPicture,
        .confirmDataFolder = [&instance = *app->instance_](int folder) {
            return instance.confirmDataFolder(folder);
        }});
    QObject::connect(app->instance_.get(), &SingleInstance::dataFolderTakenOver, app->model_.get(),
                     &WynfoldModel::fillTakenOverDataFolder);
    if (auto* watch = app->backend_.changeWatch)
        watch->tell(app->model_->engine().changeListener());
    if (const auto notice = settingsResetNotice(*app->defaults_)) {
        auto& model = *app->model_;
        model.status().alert(
            model.status().lastError() ? *model.status().lastError() + " " + *notice : *notice);
    }
    return app;
}

} // namespace wynfold
