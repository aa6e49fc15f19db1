// The backend's workspace: running apps named by their desktop entries, opening apps by their
// entries' Exec lines (never through a shell), opening URLs, and facts about processes. An app's
// launch date is its process's start time, which also tells a reused pid from the old process.
#include "Platform/Workspace/WindowManagerApp.h"
#include "Platform/X11/BrowserFamily.h"
#include "Platform/X11/ExecCommandLine.h"
#include "Platform/X11/ProcessFacts.h"
#include "Platform/X11/X11Desktop.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace wynfold::platform::x11 {
namespace {

constexpr const char* notFound = "The application can’t be found.";

bool isAppWindow(const X11ClientWindow& window) {
    return window.type != X11WindowType::dock && window.type != X11WindowType::desktop;
}

std::string fileName(const std::optional<std::string>& path) {
    return path ? std::filesystem::path(*path).filename().string() : std::string();
}

// A process counts as launched once it has mapped a client window. One that shows none may be a
// background service or an app that is slow to start; after this long it counts as launched
// either way, so that nothing waits on it for ever.
constexpr double windowlessLaunchSeconds = 10;

// How long the apps hold without a new reading when some process is not watched for its end.
constexpr Duration unwatchedRecheck = std::chrono::seconds(1);

// The process's first app window (not a panel or the desktop), if it shows one.
const X11ClientWindow* appWindowOf(std::int32_t pid, const X11Snapshot& snapshot) {
    for (const auto* window : snapshot.windowsOf(pid))
        if (isAppWindow(*window))
            return window;
    return nullptr;
}

} // namespace

// MARK: describing apps

RunningApplication X11Desktop::describeApp(std::int32_t pid, const ProcessFactsCache::Facts& facts,
                                           const std::vector<const X11ClientWindow*>& windows,
                                           const std::optional<X11WindowManager>& manager) {
    const auto& executable = facts.executable;
    RunningApplication app{.pid = pid, .launchDate = facts.started};
    if (manager && manager->pid == pid) {
        app.bundleID = platform::dockBundleID;
        app.localizedName = dockName;
        app.activationPolicy = ActivationPolicy::accessory;
        app.bundlePath = executable;
        return app;
    }
    // The app's class is its earliest window's: XIDs grow as a client creates windows.
    const X11ClientWindow* first = nullptr;
    for (const auto* window : windows)
        if (!first || window->id < first->id)
            first = window;
    const DesktopEntry* entry = nullptr;
    if (const auto launched = launchedEntries_.find(pid); launched != launchedEntries_.end())
        entry = entries_.entry(launched->second);
    if (!entry && first)
        entry = entries_.matching(first->instanceName, first->className);
    if (entry) {
        app.bundleID = browserFamily::bundleIDOf(*entry);
        app.localizedName = entry->name;
        app.bundlePath = entry->path;
        if (entry->icon)
            app.icon = AppIcon{*entry->icon};
    } else {
        std::optional<std::string> className;
        if (first)
            className = first->className ? first->className : first->instanceName;
        app.bundleID = className;
        app.localizedName = className ? className : std::optional(fileName(executable));
        app.bundlePath = executable;
    }
    const bool onlyPanels =
        !windows.empty() && std::none_of(windows.begin(), windows.end(),
                                         [](const auto* window) { return isAppWindow(*window); });
    app.activationPolicy = onlyPanels ? ActivationPolicy::accessory : ActivationPolicy::regular;
    return app;
}

bool X11Desktop::isCurrent(const AppTable& table,
                           const std::shared_ptr<const X11Snapshot>& snapshot) {
    if (table.snapshot != snapshot || table.launches != launches_ ||
        table.entries != entries_.generation())
        return false;
    core_.processes().takeEnded();
    if (table.processes != core_.processes().generation())
        return false;
    // A process the kernel does not watch may end without the cache hearing of it: it is read
    // again with the next table, made at least once a second.
    if (!core_.processes().watchesAll() && core_.clock().now() - table.made >= unwatchedRecheck)
        return false;
    const auto now = core_.clock().date();
    return (!table.heldFrom || *table.heldFrom < now) &&
           (!table.heldUntil || now < *table.heldUntil);
}

const X11Desktop::AppTable& X11Desktop::apps(const std::shared_ptr<const X11Snapshot>& snapshot) {
    if (!isCurrent(appTable_, snapshot))
        makeAppTable(snapshot);
    return appTable_;
}

void X11Desktop::makeAppTable(const std::shared_ptr<const X11Snapshot>& snapshot) {
    launcher_.collectEnded();
    const auto& state = snapshot->state;
    const auto& windowsByPID = snapshot->windowsByPID();
    std::set<std::int32_t> pids;
    for (const auto& [pid, windows] : windowsByPID)
        pids.insert(pid);
    for (const auto& [pid, entry] : launchedEntries_)
        pids.insert(pid);
    // An app known to have ended stays so: a process that takes over its pid is another app,
    // which shows up through its windows.
    for (const auto& [pid, known] : knownApps_)
        if (!known.isTerminated)
            pids.insert(pid);
    if (const auto& manager = state.windowManager; manager && manager->pid)
        pids.insert(*manager->pid);

    AppTable table{.snapshot = snapshot, .made = core_.clock().now()};
    static const std::vector<const X11ClientWindow*> noWindows;
    const auto now = core_.clock().date();
    for (const auto pid : pids) {
        const auto facts = core_.processes().facts(pid);
        if (!facts) {
            if (launchedEntries_.erase(pid))
                ++launches_;
            if (auto known = knownApps_.find(pid); known != knownApps_.end())
                known->second.isTerminated = true;
            continue;
        }
        const auto owned = windowsByPID.find(pid);
        const auto& windows = owned == windowsByPID.end() ? noWindows : owned->second;
        auto app = describeApp(pid, *facts, windows, state.windowManager);
        // An app that closed its windows runs on; a process that merely took over its pid is
        // not that app.
        const auto known = knownApps_.find(pid);
        const bool launchedBefore = known != knownApps_.end() && !known->second.isTerminated &&
                                    known->second.launchDate == app.launchDate &&
                                    known->second.isFinishedLaunching;
        // A start time read from /proc may lie a moment ahead of the clock; one that lies far
        // ahead means the clock was set back, and counts as long ago.
        const double age = facts->started ? now.secondsSince(*facts->started) : 0;
        app.isFinishedLaunching = !windows.empty() || launchedBefore || !facts->started ||
                                  std::abs(age) >= windowlessLaunchSeconds;
        if (!app.isFinishedLaunching) {
            // The table holds until the first such app has run long enough.
            const auto from = facts->started->adding(-windowlessLaunchSeconds);
            const auto until = facts->started->adding(windowlessLaunchSeconds);
            table.heldFrom = table.heldFrom ? std::max(*table.heldFrom, from) : from;
            table.heldUntil = table.heldUntil ? std::min(*table.heldUntil, until) : until;
        }
        const bool onlyKnown = owned == windowsByPID.end() && !launchedEntries_.contains(pid) &&
                               app.bundleID != platform::dockBundleID;
        if (onlyKnown &&
            (known->second.isTerminated || known->second.launchDate != app.launchDate)) {
            knownApps_.erase(known);
            continue;
        }
        if (onlyKnown)
            app = known->second;
        knownApps_[pid] = app;
        table.running.push_back(std::move(app));
    }
    std::stable_sort(table.running.begin(), table.running.end(), [](const auto& a, const auto& b) {
        return a.launchDate.value_or(Date{}) < b.launchDate.value_or(Date{});
    });
    for (std::size_t index = 0; index < table.running.size(); ++index)
        table.byPID.emplace(table.running[index].pid, index);
    // What the making itself read counts as known.
    table.processes = core_.processes().generation();
    table.launches = launches_;
    table.entries = entries_.generation();
    appTable_ = std::move(table);
}

std::optional<RunningApplication>
X11Desktop::app(std::int32_t pid, const std::shared_ptr<const X11Snapshot>& snapshot) {
    const auto& table = apps(snapshot);
    if (const auto found = table.byPID.find(pid); found != table.byPID.end())
        return table.running[found->second];
    // A process that ended is still known, as terminated.
    if (const auto known = knownApps_.find(pid); known != knownApps_.end())
        return known->second;
    return std::nullopt;
}

std::vector<RunningApplication> X11Desktop::runningApplications() {
    return apps(core_.snapshot()).running;
}

std::optional<RunningApplication> X11Desktop::runningApplication(std::int32_t pid) {
    return app(pid, core_.snapshot());
}

// MARK: opening apps and URLs

std::optional<std::string> X11Desktop::urlForApplication(const std::string& bundleID) {
    if (bundleID == browserFamily::bundleID) {
        const auto browser = browserFamily::installedEntry(entries_, configHome_);
        return browser ? std::optional(browser->path) : std::nullopt;
    }
    if (const DesktopEntry* entry = entries_.entry(bundleID))
        return entry->path;
    return std::nullopt;
}

std::optional<std::string> X11Desktop::bundleIdentifier(const std::string& location) {
    if (const auto entry = entries_.entryAt(location))
        return browserFamily::bundleIDOf(*entry);
    return std::nullopt;
}

std::optional<std::string> X11Desktop::bundleExecutable(const std::string& location) {
    const auto entry = entries_.entryAt(location);
    const auto arguments = entry ? execArguments(*entry, {}) : std::nullopt;
    if (!arguments || arguments->empty())
        return std::nullopt;
    return arguments->front();
}

std::optional<AppIcon> X11Desktop::applicationIcon(const std::string& bundleID) {
    if (auto name = icons_.iconName(bundleID))
        return AppIcon{std::move(*name)};
    return std::nullopt;
}

std::optional<std::string> X11Desktop::applicationDataFolder(const std::string& bundleID) {
    if (bundleID != browserFamily::bundleID)
        return std::nullopt;
    const auto browser = browserFamily::installedEntry(entries_, configHome_);
    const auto folder = browser ? browserFamily::dataFolder(*browser, configHome_) : std::nullopt;
    return folder ? std::optional(folder->string()) : std::nullopt;
}

bool X11Desktop::isMissionControlLocation(const std::string& location) const {
    return location == platform::missionControlLocation ||
           location == "file:///System/Applications/Mission%20Control.app" ||
           location == "file:///System/Applications/Mission%20Control.app/";
}

void X11Desktop::finishOpening(std::optional<RunningApplication> app,
                               std::optional<std::string> error, OpenCompletion completion) {
    if (!completion)
        return;
    // The completion runs later on the main thread, never from inside the request.
    core_.clock().schedule(core_.clock().now(),
                           [completion = std::move(completion), app = std::move(app),
                            error = std::move(error)] { completion(app, error); });
}

void X11Desktop::openApplication(const std::string& location,
                                 const OpenConfiguration& configuration,
                                 OpenCompletion completion) {
    if (isMissionControlLocation(location)) {
        core_.missionControl().show();
        finishOpening(std::nullopt, std::nullopt, std::move(completion));
        return;
    }
    const auto entry = entries_.entryAt(location);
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
    const auto started =
        launcher_.start(*arguments, entry->workingDirectory, displayName(),
                        configuration.activates ? StartupFocus::allowed : StartupFocus::withheld);
    if (const auto* error = std::get_if<std::string>(&started)) {
        finishOpening(std::nullopt, *error, std::move(completion));
        return;
    }
    const auto pid = std::get<std::int32_t>(started);
    launchedEntries_[pid] = entry->id;
    ++launches_;
    finishOpening(runningApplication(pid), std::nullopt, std::move(completion));
}

bool X11Desktop::openURL(const std::string& url) {
    if (isMissionControlLocation(url)) {
        core_.missionControl().show();
        return true;
    }
    // The handler gets the URL as one argument; no shell ever sees it.
    return std::holds_alternative<std::int32_t>(
        launcher_.start({"xdg-open", url}, std::nullopt, displayName()));
}

bool X11Desktop::activate(std::int32_t pid) {
    const auto current = core_.snapshot();
    const auto* window = appWindowOf(pid, *current);
    if (!window)
        return false;
    core_.writer().activate(*window);
    return true;
}

// MARK: process facts

std::optional<std::string> X11Desktop::bootSessionID() {
    return core_.processes().bootID();
}

std::int32_t X11Desktop::currentProcessID() {
    return static_cast<std::int32_t>(getpid());
}

int X11Desktop::probeProcess(std::int32_t pid) {
    return kill(pid, 0) == 0 ? 0 : errno;
}

std::optional<std::string> X11Desktop::executablePath(std::int32_t pid) {
    const auto facts = core_.processes().facts(pid);
    return facts ? facts->executable : std::nullopt;
}

} // namespace wynfold::platform::x11
