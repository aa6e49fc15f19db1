// What the X11 backend's interfaces share: the one connection to the X server, the state its
// events keep current (X11StateCache), the snapshot with the Desktops planned on it, the one
// writer, the facts of processes and the stand-in workspace overview. Every interface reads the
// desktop through `snapshot` and changes it through `writer`, so that all of them answer from
// the same reading.
#pragma once

#include "Platform/Accessibility/AXElement.h"
#include "Platform/Time/MonotonicClock.h"
#include "Platform/X11/ProcessFacts.h"
#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11MissionControl.h"
#include "Platform/X11/X11Snapshot.h"
#include "Platform/X11/X11StateCache.h"
#include "Platform/X11/X11Writer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace wynfold::platform::x11 {

class X11DesktopCore {
public:
    // `tellScreenChanges` tells the screens' observers of a change RandR announced, when there
    // is one; the core calls it from the event loop, never from inside a reading.
    X11DesktopCore(MonotonicClock& clock, std::unique_ptr<X11Connection> connection,
                   std::function<void()> tellScreenChanges);
    ~X11DesktopCore();
    X11DesktopCore(const X11DesktopCore&) = delete;
    X11DesktopCore& operator=(const X11DesktopCore&) = delete;

    MonotonicClock& clock() { return clock_; }
    X11Connection& connection() { return *connection_; }
    const X11Connection& connection() const { return *connection_; }
    X11StateCache& cache() { return cache_; }
    X11Writer& writer() { return writer_; }
    ProcessFactsCache& processes() { return processes_; }
    X11MissionControl& missionControl() { return missionControl_; }
    const X11MissionControl& missionControl() const { return missionControl_; }

    // MARK: reading
    // The state as the cache keeps it; every read of the server goes through here.
    std::shared_ptr<const X11DesktopState> currentState();
    // The desktop with its Desktops planned on it, made again only when the state changed.
    std::shared_ptr<const X11Snapshot> snapshot();
    std::optional<std::int32_t> windowManagerPID();
    // Counts the snapshots made: a reading shows something new exactly when its snapshot is not
    // the one counted last, as everything the backend answers comes from the snapshot. While a
    // Desktop's removal is pending each snapshot is new, as time may end the removal.
    std::uint64_t readingRevision();

    // MARK: window elements
    // The managed window that a window element names, absent when it is gone.
    std::optional<X11ClientWindow> windowOf(const AXElement& element);
    static AXElement windowElement(const X11ClientWindow& window);

private:
    // The Desktop-service session: the boot id, the window manager's process id and its start
    // time. A restart of the window manager changes it, and with it every Desktop id.
    std::string sessionID(const std::optional<X11WindowManager>& manager);

    MonotonicClock& clock_;
    std::unique_ptr<X11Connection> connection_;
    X11StateCache cache_;
    X11Writer writer_;
    std::shared_ptr<const X11Snapshot> snapshot_;
    std::weak_ptr<const X11Snapshot> revisedSnapshot_; // the snapshot `revision_` counted last
    std::uint64_t revision_ = 0;
    std::function<void()> tellScreenChanges_;
    std::optional<MonotonicClock::TimerID> screenNotice_; // a screen change the loop will tell
    ProcessFactsCache processes_;
    X11MissionControl missionControl_;
};

} // namespace wynfold::platform::x11
