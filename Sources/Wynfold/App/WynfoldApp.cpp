#include "Wynfold/App/WynfoldApp.h"

#include "WynfoldCore/Preferences/AppPreferencesMigration.h"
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

} // namespace

std::filesystem::path WynfoldApp::defaultRuntimeFolder() {
    auto folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return folder.toStdString();
}

Result<std::unique_ptr<WynfoldApp>, std::string> WynfoldApp::start(const Settings& settings,
                                                                   const BackendOpeners& openers) {
    std::unique_ptr<WynfoldApp> app(new WynfoldApp());
    // First of all, so that a second instance changes nothing, not even the settings.
    auto claim = SingleInstance::claim(settings.folders.data, settings.runtimeFolder,
                                       settings.instanceAnswerTime);
    if (!claim)
        return failure(claim.error().message());
    app->instance_ = std::move(claim).value();

    const auto& settingsFolder = settings.folders.settings;
    app->defaults_ = std::make_unique<UserDefaults>(
        UserDefaults::persistent(std::string(bundleID), settingsFolder));
    // The model reads the carried-over values at its own start-up.
    (void)AppPreferencesMigration::migrate(
        *app->defaults_, earlierDomain(AppPreferencesMigration::previousDomain, settingsFolder),
        earlierDomain(AppPreferencesMigration::originalDomain, settingsFolder));

    auto backend = selectBackend(settings.backend, openers);
    if (!backend)
        return failure(backend.error());
    app->backend_ = std::move(backend).value();
    WynfoldSystemConfigure(settings.systemLibraryPath, app->backend_.backend.get());

    app->model_ = std::make_unique<WynfoldModel>(
        WynfoldModel::Environment{.backend = *app->backend_.backend,
                                  .backendName = app->backend_.name,
                                  .dataFolder = settings.folders.data,
                                  .defaults = *app->defaults_,
                                  .distributionBuild = settings.distributionBuild,
                                  .operatingSystem = settings.operatingSystem});
    return app;
}

} // namespace wynfold
