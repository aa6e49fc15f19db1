// The backend's workspace: running apps named by their desktop entries, opening apps by their
// entries' Exec lines (never through a shell), opening URLs, and facts about processes.
#include "Platform/X11/X11Workspace.h"

#include "Platform/Workspace/WindowManagerApp.h"
#include "Platform/X11/BrowserFamily.h"
#include "Platform/X11/ExecCommandLine.h"
#include "Platform/X11/ProcessCommandLine.h"
#include "Platform/X11/RunnableProgram.h"
#include "Platform/X11/StartingFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace wynfold::platform::x11 {
namespace {

constexpr const char* notFound = "The application can’t be found.";

// The process's first app window (not a panel or the desktop), if it shows one.
const X11ClientWindow* appWindowOf(std::int32_t pid, const X11Snapshot& snapshot) {
    for (const auto* window : snapshot.windowsOf(pid))
        if (isAppWindow(*window))
            return window;
    return nullptr;
}

// The folder a saved command starts in: its own while it can be entered, else the user's home,
// as a launcher would start it.
std::optional<std::string> startingFolder(const LaunchCommand& command) {
    if (command.workingDirectory && !startingFolderProblem(*command.workingDirectory))
        return command.workingDirectory;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home);
    return std::nullopt;
}

} // namespace

X11Workspace::X11Workspace(X11DesktopCore& core, X11RunningApps& apps,
                           std::filesystem::path configHome)
    : core_(core)
    , apps_(apps)
    , icons_(apps.entries().folders())
    , configHome_(std::move(configHome)) {}

// MARK: running apps

std::vector<RunningApplication> X11Workspace::runningApplications() {
    return apps_.table(core_.snapshot()).running;
}

std::optional<RunningApplication> X11Workspace::runningApplication(std::int32_t pid) {
    return apps_.app(pid, core_.snapshot());
}

// MARK: opening apps and URLs

std::optional<std::string> X11Workspace::urlForApplication(const std::string& bundleID) {
    if (bundleID == browserFamily::bundleID) {
        const auto browser = browserFamily::installedEntry(apps_.entries(), configHome_);
        return browser ? std::optional(browser->path) : std::nullopt;
    }
    if (const DesktopEntry* entry = apps_.entries().entry(bundleID))
        return entry->path;
    return std::nullopt;
}

std::optional<std::string> X11Workspace::bundleIdentifier(const std::string& location) {
    if (const auto entry = apps_.entries().entryAt(location))
        return browserFamily::bundleIDOf(*entry);
    return std::nullopt;
}

std::optional<std::string> X11Workspace::bundleExecutable(const std::string& location) {
    const auto entry = apps_.entries().entryAt(location);
    const auto arguments = entry ? execArguments(*entry, {}) : std::nullopt;
    if (!arguments || arguments->empty())
        return std::nullopt;
    return arguments->front();
}

std::optional<AppIcon> X11Workspace::applicationIcon(const std::string& bundleID) {
    if (auto name = icons_.iconName(bundleID))
        return AppIcon{std::move(*name)};
    return std::nullopt;
}

std::optional<std::string> X11Workspace::applicationDataFolder(const std::string& bundleID) {
    if (bundleID != browserFamily::bundleID)
        return std::nullopt;
    const auto browser = browserFamily::installedEntry(apps_.entries(), configHome_);
    const auto folder = browser ? browserFamily::dataFolder(*browser, configHome_) : std::nullopt;
    return folder ? std::optional(folder->string()) : std::nullopt;
}

bool X11Workspace::isMissionControlLocation(const std::string& location) const {
    return location == platform::missionControlLocation ||
           location == "file:///System/Applications/Mission%20Control.app" ||
           location == "file:///System/Applications/Mission%20Control.app/";
}

void X11Workspace::finishOpening(std::optional<RunningApplication> app,
                                 std::optional<std::string> error, OpenCompletion completion) {
    if (!completion)
        return;
    // The completion runs later on the main thread, never from inside the request.
    auto& clock = core_.clock();
    clock.schedule(clock.now(), [completion = std::move(completion), app = std::move(app),
                                 error = std::move(error)] { completion(app, error); });
}

void X11Workspace::openApplication(const std::string& location,
                                   const OpenConfiguration& configuration,
                                   OpenCompletion completion) {
    if (isMissionControlLocation(location)) {
        core_.missionControl().show();
        finishOpening(std::nullopt, std::nullopt, std::move(completion));
        return;
    }
    const auto entry = apps_.entries().entryAt(location);
    if (!entry) {
        finishOpening(std::nullopt, notFound, std::move(completion));
        return;
    }
    // A running app that shows a window is brought forward when asked, and otherwise left as it
    // is. One that shows none is asked for a window the way a user asks from the launcher: its
    // entry runs again (a single-instance app hands the request to its running process).
    if (!configuration.createsNewApplicationInstance) {
        const auto current = core_.snapshot();
        for (const auto& running :
             runningApplicationsWithBundleIdentifier(browserFamily::bundleIDOf(*entry))) {
            const auto* window = appWindowOf(running.pid, *current);
            if (!window)
                continue;
            if (configuration.activates)
                core_.writer().activate(*window);
            finishOpening(running, std::nullopt, std::move(completion));
            return;
        }
    }
    const auto arguments = execArguments(*entry, configuration.arguments);
    if (!arguments) {
        finishOpening(std::nullopt, "The application’s command line is not valid.",
                      std::move(completion));
        return;
    }
    const auto started = apps_.launcher().start(
        *arguments, entry->workingDirectory, core_.connection().displayName(),
        configuration.activates ? StartupFocus::allowed : StartupFocus::withheld);
    if (const auto* error = std::get_if<std::string>(&started)) {
        finishOpening(std::nullopt, *error, std::move(completion));
        return;
    }
    const auto pid = std::get<std::int32_t>(started);
    apps_.recordLaunch(pid, entry->id);
    auto opened = runningApplication(pid);
    // A program that ended at once (one that fails as it starts) ran all the same: the opener
    // learns its process, ended, and can tell that it is gone.
    if (!opened)
        opened = RunningApplication{.pid = pid,
                                    .bundleID = browserFamily::bundleIDOf(*entry),
                                    .localizedName = entry->name,
                                    .isTerminated = true,
                                    .bundlePath = entry->path};
    finishOpening(std::move(opened), std::nullopt, std::move(completion));
}

void X11Workspace::openCommand(const LaunchCommand& command, const std::string& bundleID,
                               const OpenConfiguration& configuration, OpenCompletion completion) {
    if (auto problem = programProblem(command)) {
        finishOpening(std::nullopt, std::move(problem->sentence), std::move(completion));
        return;
    }
    const auto started = apps_.launcher().startProgram(
        command.executable, command.arguments, startingFolder(command),
        core_.connection().displayName(),
        configuration.activates ? StartupFocus::allowed : StartupFocus::withheld);
    if (const auto* error = std::get_if<std::string>(&started)) {
        finishOpening(std::nullopt, *error, std::move(completion));
        return;
    }
    const auto pid = std::get<std::int32_t>(started);
    apps_.recordCommandLaunch(pid, bundleID);
    finishOpening(runningApplication(pid), std::nullopt, std::move(completion));
}

std::optional<CommandProblem> X11Workspace::commandProblem(const LaunchCommand& command) {
    return programProblem(command);
}

std::optional<FolderProblem> X11Workspace::folderProblem(const std::string& path) {
    return startingFolderProblem(path);
}

bool X11Workspace::openURL(const std::string& url) {
    if (isMissionControlLocation(url)) {
        core_.missionControl().show();
        return true;
    }
    // The handler gets the URL as one argument; no shell ever sees it.
    return std::holds_alternative<std::int32_t>(
        apps_.launcher().start({"xdg-open", url}, std::nullopt, core_.connection().displayName()));
}

bool X11Workspace::activate(std::int32_t pid) {
    const auto current = core_.snapshot();
    const auto* window = appWindowOf(pid, *current);
    if (!window)
        return false;
    core_.writer().activate(*window);
    return true;
}

// MARK: process facts

std::optional<std::string> X11Workspace::bootSessionID() {
    return core_.processes().bootID();
}

std::int32_t X11Workspace::currentProcessID() {
    return static_cast<std::int32_t>(getpid());
}

int X11Workspace::probeProcess(std::int32_t pid) {
    return kill(pid, 0) == 0 ? 0 : errno;
}

std::optional<std::string> X11Workspace::executablePath(std::int32_t pid) {
    const auto facts = core_.processes().facts(pid);
    return facts ? facts->executable : std::nullopt;
}

std::optional<LaunchCommand> X11Workspace::processCommandLine(std::int32_t pid) {
    return x11::processCommandLine(pid);
}

std::optional<std::string> X11Workspace::programFile(const std::string& path) {
    return x11::programFile(path);
}

} // namespace wynfold::platform::x11
