// The top of the app: claims the data folder for this process, opens the settings, carries the
// earlier settings over once, chooses the desktop backend, points the system bridge at it and
// creates the one app model, which it keeps for the life of the process.
#pragma once

#include "Wynfold/Analytics/AnalyticsBuild.h"
#include "Wynfold/App/AppFolders.h"
#include "Wynfold/App/BackendSelection.h"
#include "Wynfold/App/SingleInstance.h"
#include "Wynfold/LoginItems/XdgAutostartService.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Updates/BuildUpdater.h"
#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/UserDefaults.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <QSysInfo>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace wynfold {

class WynfoldApp {
public:
    // The app's own settings domain.
    static constexpr std::string_view bundleID = "app.wynfold";

    struct Settings {
        AppFolders folders;
        // Where the lock and the socket of the one running instance are.
        std::filesystem::path runtimeFolder = defaultRuntimeFolder();
        // How long a second instance waits for the running one to come forward, and for one
        // that is still starting (InstancePatience).
        std::chrono::milliseconds instanceAnswerTime = InstancePatience{}.answer;
        std::chrono::milliseconds instanceStartPatience = InstancePatience{}.starting;
        BackendRequest backend = BackendRequest::automatic;
        // The window-server library the bridge loads.
        std::string systemLibraryPath = WynfoldSystemDefaultLibraryPath();
        bool distributionBuild = AnalyticsBuild::current().distribution;
        // What usage analytics reach: the build's ingest service and web site.
        AnalyticsBuild analytics = AnalyticsBuild::current();
        // The system's version text, for the diagnostic report.
        std::string operatingSystem = QSysInfo::prettyProductName().toStdString();
        // The program shows its window first and then reads the windows.
        WynfoldModel::FirstPicture firstPicture = WynfoldModel::FirstPicture::duringStart;
        // Makes the update service's factory; the one this build was configured with unless
        // the program gives its own.
        UpdaterFactoryMaker updater = buildUpdaterFactory;
    };

    // The user's runtime folder ($XDG_RUNTIME_DIR, or one Qt made for the user); empty without
    // one, and the instance then keeps its socket and locks in a folder of the user's own.
    static std::filesystem::path defaultRuntimeFolder();

    // Runs the start-up in order; needs the Qt application object. The error is the sentence
    // to show before the process exits: another instance runs on the same folder, the data
    // folder cannot be locked, or no desktop backend is available.
    static Result<std::unique_ptr<WynfoldApp>, std::string> start(const Settings& settings,
                                                                  const BackendOpeners& openers);

    WynfoldModel& model() { return *model_; }
    SingleInstance& instance() { return *instance_; }
    platform::PlatformBackend& backend() { return *backend_.backend; }
    // The backend's name: "X11/EWMH" or "simulated".
    const std::string& backendName() const { return backend_.name; }
    UserDefaults& defaults() { return *defaults_; }

private:
    WynfoldApp() = default;

    // Declared in the order of start-up, so that they are torn down in reverse.
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<UserDefaults> defaults_;
    SelectedBackend backend_;
    std::unique_ptr<XdgAutostartService> loginItems_;
    std::unique_ptr<WynfoldModel> model_;
};

} // namespace wynfold
