/*
 * Sets up the engine's replaceable helpers and names the current Desktop session. The trace and
 * the window profiles always point at an object, a do-nothing one until a setter supplies another,
 * so their users need no null test. The session id joins the boot session, which is kept once
 * read, with the process id and launch time of the window-manager app, which is checked again at
 * each call.
 */
#include "Wynfold/Engine/WindowEngine.h"

#include "Platform/Workspace/WindowManagerApp.h"
#include "WynfoldCore/Preferences/RemoteWindowLookup.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <cerrno>
#include <charconv>

namespace wynfold {
namespace {

// The shortest decimal text that reads back as the same double, in fixed notation, with ".0"
// after a whole number.
std::string shortestDecimal(double value) {
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    std::string result(text, error == std::errc() ? end : text);
    // A whole number comes out of to_chars without a point: 12 becomes "12.0", while 12.5 stays
    // "12.5".
    if (result.find('.') == std::string::npos)
        result += ".0";
    return result;
}

// What the engine traces while no restore runs.
class DiscardedTrace final : public TraceSink {
public:
    void count(const std::string&) override {}
    void record(const std::string&, platform::Instant, platform::Instant) override {}
};
DiscardedTrace discardedTrace;

// Whose profiles the engine tells while it has no reader: nobody's.
class NoWindowProfiles final : public WindowProfiles {
public:
    std::optional<BrowserProfile> profile(const platform::AXElement&, std::uint32_t) override {
        return std::nullopt;
    }
    UntoldProfile untoldProfile(std::uint32_t) const override { return UntoldProfile::notYet; }
    void retainWindows(const std::set<std::uint32_t>&) override {}
};
NoWindowProfiles noWindowProfiles;

} // namespace

WindowEngine::WindowEngine(platform::PlatformBackend& backend, const UserDefaults& defaults)
    : backend_(backend)
    , trace_(&discardedTrace)
    , windowProfiles_(&noWindowProfiles)
    , usesRemoteWindowLookup_(RemoteWindowLookup::isEnabled(defaults)) {
    WynfoldLoadSystem();
}

void WindowEngine::setTraceSink(TraceSink* sink) {
    // Null puts the do-nothing sink back, which keeps the reference from trace() valid.
    trace_ = sink ? sink : &discardedTrace;
}

void WindowEngine::setWindowProfiles(WindowProfiles* profiles) {
    windowProfiles_ = profiles ? profiles : &noWindowProfiles;
}

std::optional<platform::RunningApplication> WindowEngine::dock() {
    auto& workspace = backend_.workspace();
    if (dock_) {
        const auto current = workspace.runningApplication(dock_->pid);
        const bool terminated = !current || current->isTerminated;
        // ESRCH is the system's code for no such process. Either sign of an ended process drops
        // the remembered app, so the search below can find its successor under a new process id.
        if (terminated || workspace.probeProcess(dock_->pid) == ESRCH)
            dock_.reset();
    }
    if (!dock_) {
        const auto docks =
            workspace.runningApplicationsWithBundleIdentifier(platform::dockBundleID);
        // When none runs, the result stays absent and the next call searches again.
        if (!docks.empty())
            dock_ = docks.front();
    }
    return dock_;
}

std::optional<std::string> WindowEngine::desktopSessionID() {
    if (!bootSessionID_) {
        // Not kept when it cannot be read, so the next call asks again.
        const auto boot = backend_.workspace().bootSessionID();
        // An id of fewer than two characters counts as unreadable.
        if (!boot || boot->size() < 2)
            return std::nullopt;
        bootSessionID_ = boot;
    }
    const auto running = dock();
    if (!running || !running->launchDate)
        return std::nullopt;
    // Boot session "AB", process 412 and launch time 1700000000.5 give "AB:412:1700000000.5"; a
    // relaunch of the window-manager app therefore changes the id.
    return *bootSessionID_ + ":" + std::to_string(running->pid) + ":" +
           shortestDecimal(running->launchDate->unixSeconds());
}

} // namespace wynfold
