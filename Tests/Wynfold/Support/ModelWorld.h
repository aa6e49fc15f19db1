// A simulated desktop, a private data folder and in-memory settings with the app model on them:
// the one fixture of model tests. Build the world and store settings first, then call
// `startModel()`, as the app starts its model on a running desktop.
#pragma once

#include "Platform/Simulated/SimulatedWorld.h"
#include "Support/InstalledBrowser.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/App/WynfoldApp.h"
#include "Wynfold/LoginItems/LoginItemService.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Guide/OnboardingFile.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <memory>

namespace wynfold::testing {

struct ModelWorld {
    static constexpr const char* editorID = "org.example.Editor";
    static constexpr const char* terminalID = "org.example.Terminal";

    platform::simulated::SimulatedWorld world;
    TemporaryFolder folder;
    UserDefaults defaults = UserDefaults::inMemory(std::string(WynfoldApp::bundleID));
    bool distributionBuild = false;
    BuildInfo build{
        .shortVersion = "1.4", .buildNumber = "212", .supportAddress = "feedback@example.org"};
    // Where usage events go; none: they wait in the queue, where tests read them.
    std::optional<UsageAnalytics::Services> analytics;
    // What the model sees of the desktop; the simulated desktop itself when absent.
    platform::PlatformBackend* backend = nullptr;
    // Launch at login; the model's own in-memory one when absent.
    LoginItemService* loginItems = nullptr;
    WynfoldModel::FirstPicture firstPicture = WynfoldModel::FirstPicture::duringStart;
    // Asked by every write into the data folder; none lets every write go ahead.
    DataFolderConfirmation confirmDataFolder;
    std::unique_ptr<WynfoldModel> model;

    std::filesystem::path dataFolder() const { return folder / "Vantrel"; }
    std::filesystem::path setupsFile() const { return dataFolder() / "setups.json"; }

    // `library` is the window-server library; a variant must be the first one of its process.
    WynfoldModel& startModel(const char* library = WYNFOLD_SKYLIGHT) {
        WynfoldSystemConfigure(library, &world.desktop);
        model = std::make_unique<WynfoldModel>(
            WynfoldModel::Environment{.backend = backend ? *backend : world.desktop,
                                      .backendName = "simulated",
                                      .dataFolder = dataFolder(),
                                      .defaults = defaults,
                                      .distributionBuild = distributionBuild,
                                      .operatingSystem = "Simulated OS 1.0",
                                      .build = build,
                                      .loginItems = loginItems,
                                      .analytics = analytics,
                                      .firstPicture = firstPicture,
                                      .confirmDataFolder = confirmDataFolder});
        return *model;
    }

    // One built-in screen with two Desktops and two running apps with no windows yet.
    void oneScreenTwoDesktops() {
        world.screen("Built-in Display", Rect::make(0, 0, 1440, 900), 2,
                     platform::simulated::ScreenKind::builtIn);
        world.app(editorID, "Editor");
        world.app(terminalID, "Terminal");
    }

    std::uint32_t open(const std::string& bundleID, const std::string& title, int desktop = 1,
                       Rect frame = Rect::make(100, 100, 800, 600), int screen = 0) {
        return world.window(bundleID,
                            {.title = title, .frame = frame, .screen = screen, .desktop = desktop});
    }

    // Consent given under the current version, in a build that may send events.
    void allowAnalytics() {
        distributionBuild = true;
        (void)defaults.set("shareUsageAnalytics", true);
        (void)defaults.set("usageAnalyticsConsentVersion", std::int64_t{2});
    }

    void storeSetups(const std::vector<SavedSetup>& setups) const {
        (void)WynfoldPersistence::write(SetupsFile::encode(setups), setupsFile());
    }

    // Stores a guide record: a new one with `changes` applied to its stored form.
    void storeGuide(const nlohmann::json& changes) const {
        auto stored = OnboardingFile::encode(OnboardingProgress(world.clock.date()));
        stored.update(changes);
        writeData("onboarding.json", stored.dump());
    }

    // Puts a file into the data folder as it is, making the folder when needed.
    void writeData(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories(dataFolder());
        writeFile(dataFolder() / name, content);
    }

    // The browser installed but closed, keeping its data in the test's folder.
    void installBrowser(const std::vector<BrowserProfile>& profiles) {
        testing::installBrowser(world, folder / "Browser", profiles);
    }

    std::vector<SavedSetup> storedSetups() const {
        return SetupsFile::decode(readFile(setupsFile())).value();
    }
};

} // namespace wynfold::testing
