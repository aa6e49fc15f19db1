// The browser on the simulated desktop, as far as its profiles go: a data folder with "Local
// State" and one folder per profile, windows whose control tree has the toolbar's profile button
// named after their profile, and an open with "--profile-directory=" that shows a window of that
// profile, in the running browser when one runs (as the real browser hands the request to its
// running session) or in the browser it starts. It stands in front of the simulated desktop as
// the model's backend; everything else goes to the desktop unchanged.
#pragma once

#include "Platform/PlatformBackend.h"
#include "Platform/Simulated/SimulatedWorld.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace wynfold::testing {

class SimulatedBrowser final : public platform::PlatformBackend,
                               public platform::Accessibility,
                               public platform::Workspace {
public:
    static constexpr std::string_view bundleID = BrowserProfile::browserBundleID;

    // Installs the browser, closed, with `profiles` in a data folder under `folder`.
    SimulatedBrowser(platform::simulated::SimulatedWorld& world,
                     const std::filesystem::path& folder, std::vector<BrowserProfile> profiles);

    // Opens a window of the running browser in the profile with this display name, on the first
    // Desktop of the first screen unless told otherwise; an empty name gives a window whose
    // control tree names no profile.
    std::uint32_t openWindow(const std::string& profileName,
                             Rect frame = Rect::make(200, 150, 900, 700), int desktop = 1);
    // One open of the browser.
    struct Open {
        std::vector<std::string> arguments;
        platform::Instant at;
        bool operator==(const Open&) const = default;
    };
    const std::vector<Open>& opens() const { return opens_; }
    // How long the browser takes to show a requested window; a profile listed here never
    // shows one.
    platform::Duration windowDelay{0};
    std::vector<std::string> profilesWithoutWindow;
    // False for a browser whose requested windows do not name their profile in their controls
    // (yet), as a busy browser's windows do for a while.
    bool requestedWindowsNameProfile = true;
    // False for a browser that started before the session's accessibility was on: its windows'
    // controls cannot be read (their children answer notImplemented) until it is restarted.
    bool exposesControls = true;

    // MARK: PlatformBackend
    platform::Accessibility& accessibility() override { return *this; }
    platform::WindowList& windowList() override { return desktop_.windowList(); }
    platform::Screens& screens() override { return desktop_.screens(); }
    platform::Workspace& workspace() override { return *this; }
    platform::WindowServer& windowServer() override { return desktop_.windowServer(); }
    platform::MonotonicClock& clock() override { return desktop_.clock(); }

    // MARK: Accessibility: the desktop's, with a profile button below each browser window.
    bool isProcessTrusted() override { return desktop_.accessibility().isProcessTrusted(); }
    bool requestTrust(platform::TrustPrompt prompt) override {
        return desktop_.accessibility().requestTrust(prompt);
    }
    platform::AXElement applicationElement(std::int32_t pid) override {
        return desktop_.accessibility().applicationElement(pid);
    }
    platform::AXResult<platform::AXValue> copyAttributeValue(const platform::AXElement& element,
                                                             std::string_view attribute) override;
    platform::AXResult<bool> isAttributeSettable(const platform::AXElement& element,
                                                 std::string_view attribute) override;
    platform::AXError setAttributeValue(const platform::AXElement& element,
                                        std::string_view attribute,
                                        const platform::AXValue& value) override;
    platform::AXError performAction(const platform::AXElement& element,
                                    std::string_view action) override;
    platform::AXResult<platform::AXNames>
    copyActionNames(const platform::AXElement& element) override;

    // MARK: Workspace: the desktop's, with the browser's opens as described above.
    std::vector<platform::RunningApplication> runningApplications() override {
        return desktop_.workspace().runningApplications();
    }
    std::optional<platform::RunningApplication> runningApplication(std::int32_t pid) override {
        return desktop_.workspace().runningApplication(pid);
    }
    std::optional<std::string> urlForApplication(const std::string& id) override {
        return desktop_.workspace().urlForApplication(id);
    }
    std::optional<std::string> bundleIdentifier(const std::string& location) override {
        return desktop_.workspace().bundleIdentifier(location);
    }
    std::optional<std::string> bundleExecutable(const std::string& location) override {
        return desktop_.workspace().bundleExecutable(location);
    }
    std::optional<std::string> applicationDataFolder(const std::string& id) override {
        return desktop_.workspace().applicationDataFolder(id);
    }
    std::optional<AppIcon> applicationIcon(const std::string& id) override {
        return desktop_.workspace().applicationIcon(id);
    }
    void openApplication(const std::string& location,
                         const platform::OpenConfiguration& configuration,
                         OpenCompletion completion) override;
    void openCommand(const LaunchCommand& command, const std::string& id,
                     const platform::OpenConfiguration& configuration,
                     OpenCompletion completion) override {
        desktop_.workspace().openCommand(command, id, configuration, std::move(completion));
    }
    std::optional<CommandProblem> commandProblem(const LaunchCommand& command) override {
        return desktop_.workspace().commandProblem(command);
    }
    std::optional<FolderProblem> folderProblem(const std::string& path) override {
        return desktop_.workspace().folderProblem(path);
    }
    bool openURL(const std::string& url) override { return desktop_.workspace().openURL(url); }
    bool activate(std::int32_t pid) override { return desktop_.workspace().activate(pid); }
    std::optional<std::string> bootSessionID() override {
        return desktop_.workspace().bootSessionID();
    }
    std::int32_t currentProcessID() override { return desktop_.workspace().currentProcessID(); }
    int probeProcess(std::int32_t pid) override { return desktop_.workspace().probeProcess(pid); }
    std::optional<std::string> executablePath(std::int32_t pid) override {
        return desktop_.workspace().executablePath(pid);
    }
    std::optional<LaunchCommand> processCommandLine(std::int32_t pid) override {
        return desktop_.workspace().processCommandLine(pid);
    }
    std::optional<std::string> programFile(const std::string& path) override {
        return desktop_.workspace().programFile(path);
    }

private:
    bool isBrowserWindow(const platform::AXElement& element);
    // The profile name a window element's title ends with, after " - ".
    std::optional<std::string> profileShownBy(const platform::AXElement& window);
    void showRequestedWindow(const std::string& directory);

    platform::simulated::SimulatedWorld& world_;
    platform::simulated::SimulatedDesktop& desktop_;
    std::vector<BrowserProfile> profiles_;
    std::vector<Open> opens_;
};

} // namespace wynfold::testing
