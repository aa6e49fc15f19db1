// The running apps: each process described by its desktop entry or its windows' class, and the
// table of them made again only when the snapshot, a watched process, a launch or the desktop
// entries changed.
#include "Platform/X11/X11RunningApps.h"

#include "Platform/Workspace/WindowManagerApp.h"
#include "Platform/X11/BrowserFamily.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace wynfold::platform::x11 {
namespace {

std::string fileName(const std::optional<std::string>& path) {
    return path ? std::filesystem::path(*path).filename().string() : std::string();
}

// A process counts as launched once it has mapped a client window. One that shows none may be a
// background service or an app that is slow to start; after this long it counts as launched
// either way, so that nothing waits on it for ever.
constexpr double windowlessLaunchSeconds = 10;

// How long the apps hold without a new reading when some process is not watched for its end.
constexpr Duration unwatchedRecheck = std::chrono::seconds(1);

} // namespace

X11RunningApps::X11RunningApps(MonotonicClock& clock, ProcessFactsCache& processes,
                               std::vector<std::filesystem::path> applicationFolders,
                               std::string locale)
    : clock_(clock)
    , processes_(processes)
    , entries_(std::move(applicationFolders), std::move(locale), clock) {}

void X11RunningApps::recordLaunch(std::int32_t pid, const std::string& entryID) {
    launchedEntries_[pid] = entryID;
    ++launches_;
}

void X11RunningApps::recordCommandLaunch(std::int32_t pid, const std::string& appID) {
    launchedCommands_[pid] = appID;
    ++launches_;
}

RunningApplication X11RunningApps::describeApp(std::int32_t pid,
                                               const ProcessFactsCache::Facts& facts,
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
        else if (const auto launched = launchedCommands_.find(pid);
                 launched != launchedCommands_.end())
            className = launched->second;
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

bool X11RunningApps::isCurrent(const Table& table,
                               const std::shared_ptr<const X11Snapshot>& snapshot) {
    if (table.snapshot != snapshot || table.launches != launches_ ||
        table.entries != entries_.generation())
        return false;
    processes_.takeEnded();
    if (table.processes != processes_.generation())
        return false;
    // A process the kernel does not watch may end without the cache hearing of it: it is read
    // again with the next table, made at least once a second.
    if (!processes_.watchesAll() && clock_.now() - table.made >= unwatchedRecheck)
        return false;
    const auto now = clock_.date();
    return (!table.heldFrom || *table.heldFrom < now) &&
           (!table.heldUntil || now < *table.heldUntil);
}

const X11RunningApps::Table&
X11RunningApps::table(const std::shared_ptr<const X11Snapshot>& snapshot) {
    if (!isCurrent(table_, snapshot))
        makeTable(snapshot);
    return table_;
}

void X11RunningApps::makeTable(const std::shared_ptr<const X11Snapshot>& snapshot) {
    launcher_.collectEnded();
    const auto& state = snapshot->state;
    const auto& windowsByPID = snapshot->windowsByPID();
    std::set<std::int32_t> pids;
    for (const auto& [pid, windows] : windowsByPID)
        pids.insert(pid);
    for (const auto& [pid, entry] : launchedEntries_)
        pids.insert(pid);
    for (const auto& [pid, app] : launchedCommands_)
        pids.insert(pid);
    // An app known to have ended stays so: a process that takes over its pid is another app,
    // which shows up through its windows.
    for (const auto& [pid, known] : knownApps_)
        if (!known.isTerminated)
            pids.insert(pid);
    if (const auto& manager = state.windowManager; manager && manager->pid)
        pids.insert(*manager->pid);

    Table table{.snapshot = snapshot, .made = clock_.now()};
    static const std::vector<const X11ClientWindow*> noWindows;
    const auto now = clock_.date();
    for (const auto pid : pids) {
        const auto facts = processes_.facts(pid);
        if (!facts) {
            if (launchedEntries_.erase(pid) + launchedCommands_.erase(pid) > 0)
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
                               !launchedCommands_.contains(pid) &&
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
    table.processes = processes_.generation();
    table.launches = launches_;
    table.entries = entries_.generation();
    table_ = std::move(table);
}

std::optional<RunningApplication>
X11RunningApps::app(std::int32_t pid, const std::shared_ptr<const X11Snapshot>& snapshot) {
    const auto& table = this->table(snapshot);
    if (const auto found = table.byPID.find(pid); found != table.byPID.end())
        return table.running[found->second];
    // A process that ended is still known, as terminated.
    if (const auto known = knownApps_.find(pid); known != knownApps_.end())
        return known->second;
    return std::nullopt;
}

} // namespace wynfold::platform::x11
