// What the app model is started on: the desktop backend, the data folder, the settings and the
// services a test may replace.
#pragma once

#include "Platform/PlatformBackend.h"
#include "Wynfold/Analytics/UsageAnalyticsServices.h"
#include "Wynfold/LoginItems/LoginItemService.h"
#include "Wynfold/Model/DataFolderConfirmation.h"
#include "Wynfold/Updates/BuildUpdater.h"
#include "WynfoldBuildInfo/CurrentBuild.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <filesystem>
#include <optional>
#include <string>

namespace wynfold {

// When the start takes its first full picture of the desktop: during the start itself, or
// once the window shows (`takeFirstPicture`), so that a desktop of many apps that is slow to
// read never holds the window back. Until then the model knows window access and the
// screens, and no windows yet.
enum class FirstPicture { duringStart, whenShown };

// What the model is started on. The system bridge must already be configured for
// `backend` (WynfoldSystemConfigure), since the engine loads it at once.
struct ModelEnvironment {
    platform::PlatformBackend& backend;
    std::string backendName;          // as the diagnostic report names it
    std::filesystem::path dataFolder; // holds setups.json, onboarding.json and the report
    UserDefaults& defaults;           // the app's own settings
    bool distributionBuild = false;   // usage events may be sent at all
    std::string operatingSystem;      // the system's version text, for the report
    BuildInfo build = currentBuild(); // version and support address, for feedback
    // Starts the app at login; without one the model keeps a registration in memory.
    LoginItemService* loginItems = nullptr;
    // Makes the update service; the one this build was configured with unless given.
    UpdaterFactory updater = buildUpdaterFactory(defaults);
    // Where usage events go; without them events wait and nothing leaves the process.
    std::optional<UsageAnalyticsServices> analytics;
    FirstPicture firstPicture = FirstPicture::duringStart;
    // Asked before every write into `dataFolder`: whether this process may still write there,
    // or the sentence that says why not. Without it every write goes ahead.
    DataFolderConfirmation confirmDataFolder;
};

} // namespace wynfold
