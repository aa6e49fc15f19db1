// The running apps of the X11 desktop, one table per state snapshot: the processes that own
// client windows, the processes the backend started and the window manager as an app of its own
// (`dockName`), each named by its desktop entry when one matches. An app's launch date is its
// process's start time, which also tells a reused pid from the old process.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Platform/Workspace/RunningApplication.h"
#include "Platform/X11/DesktopEntryIndex.h"
#include "Platform/X11/ProcessFacts.h"
#include "Platform/X11/ProcessLauncher.h"
#include "Platform/X11/X11Snapshot.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::platform::x11 {

// Whether the window is one of its app's own, not a panel or the desktop.
inline bool isAppWindow(const X11ClientWindow& window) {
    return window.type != X11WindowType::dock && window.type != X11WindowType::desktop;
}

class X11RunningApps {
public:
    // The name the window manager's stand-in app shows (its id is `platform::dockBundleID`).
    static constexpr const char* dockName = "Dock";

    // Every running app of a snapshot, ordered by launch date, with each app's place by process
    // id. It is made again only when something it was made from changed.
    struct Table {
        std::shared_ptr<const X11Snapshot> snapshot;
        Instant made;
        std::uint64_t processes = 0; // `ProcessFactsCache::generation`
        std::uint64_t launches = 0;  // `launches_`
        std::uint64_t entries = 0;   // `DesktopEntryIndex::generation`
        // Between these dates no app without a window turns from launching to launched.
        std::optional<Date> heldFrom, heldUntil;
        std::vector<RunningApplication> running;
        std::map<std::int32_t, std::size_t> byPID; // place in `running`
    };

    // The apps are named by the desktop entries in `applicationFolders`, most important first,
    // in `locale`.
    X11RunningApps(MonotonicClock& clock, ProcessFactsCache& processes,
                   std::vector<std::filesystem::path> applicationFolders, std::string locale);

    const Table& table(const std::shared_ptr<const X11Snapshot>& snapshot);
    // The app of a process, absent when there is none; a process that ended is still known, as
    // terminated.
    std::optional<RunningApplication> app(std::int32_t pid,
                                          const std::shared_ptr<const X11Snapshot>& snapshot);

    DesktopEntryIndex& entries() { return entries_; }
    // Starts the processes the backend opens; the table collects them when they end.
    ProcessLauncher& launcher() { return launcher_; }
    // The backend started `pid` from the entry `entryID`, which names the app from now on.
    void recordLaunch(std::int32_t pid, const std::string& entryID);
    // The backend started `pid` from a saved command of the app `appID`, which names the process
    // until its windows carry a class of their own.
    void recordCommandLaunch(std::int32_t pid, const std::string& appID);

private:
    bool isCurrent(const Table& table, const std::shared_ptr<const X11Snapshot>& snapshot);
    void makeTable(const std::shared_ptr<const X11Snapshot>& snapshot);
    RunningApplication describeApp(std::int32_t pid, const ProcessFactsCache::Facts& facts,
                                   const std::vector<const X11ClientWindow*>& windows,
                                   const std::optional<X11WindowManager>& manager);

    MonotonicClock& clock_;
    ProcessFactsCache& processes_;
    DesktopEntryIndex entries_;
    ProcessLauncher launcher_;
    std::map<std::int32_t, std::string> launchedEntries_; // pid → id of the entry it was opened by
    std::map<std::int32_t, std::string> launchedCommands_; // pid → id of the app it was started as
    std::uint64_t launches_ = 0; // changes with `launchedEntries_` and `launchedCommands_`
    std::map<std::int32_t, RunningApplication> knownApps_; // apps seen, for terminated lookups
    Table table_;
};

} // namespace wynfold::platform::x11
