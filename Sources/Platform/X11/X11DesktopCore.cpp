// The backend's reading of the desktop: a snapshot per change of the state, with the Desktop
// record reconciled and stored when the workspaces changed.
#include "Platform/X11/X11DesktopCore.h"

#include "Platform/X11/X11ElementNodes.h"
#include "WynfoldCore/Foundation/UUID.h"

#include <cstdio>

namespace wynfold::platform::x11 {

X11DesktopCore::X11DesktopCore(MonotonicClock& clock, std::unique_ptr<X11Connection> connection,
                               std::function<void()> tellScreenChanges)
    : clock_(clock)
    , connection_(std::move(connection))
    , cache_(*connection_)
    , writer_(*connection_, cache_)
    , tellScreenChanges_(std::move(tellScreenChanges)) {}

X11DesktopCore::~X11DesktopCore() {
    if (screenNotice_)
        clock_.cancelTimer(*screenNotice_);
}

std::shared_ptr<const X11DesktopState> X11DesktopCore::currentState() {
    auto state = cache_.current();
    // Events taken in while replies were awaited wake no event loop; the observers hear of a
    // screen change from the loop all the same, never from inside this call.
    if (cache_.hasScreenChange() && !screenNotice_)
        screenNotice_ = clock_.schedule(clock_.now(), [this] {
            screenNotice_.reset();
            tellScreenChanges_();
        });
    return state;
}

std::shared_ptr<const X11Snapshot> X11DesktopCore::snapshot() {
    auto state = currentState();
    // A pending removal ends with time as well as with the window manager's doing.
    if (snapshot_ && state == snapshot_->source && !snapshot_->record.removal)
        return snapshot_;
    const auto session = sessionID(state->windowManager);
    auto record = X11DesktopRecord::reconciled(state->record, session, state->workspaceCount,
                                               clock_.date().unixSeconds(),
                                               [] { return UUID::random().uuidString(); });
    if (record != state->record)
        writer_.storeRecord(record.encoded());
    snapshot_ = std::make_shared<const X11Snapshot>(std::move(state), std::move(record));
    return snapshot_;
}

std::uint64_t X11DesktopCore::readingRevision() {
    const auto current = snapshot();
    // A snapshot that was freed cannot come back: a new one at its address is still another.
    if (current != revisedSnapshot_.lock()) {
        revisedSnapshot_ = current;
        ++revision_;
    }
    return revision_;
}

std::string X11DesktopCore::sessionID(const std::optional<X11WindowManager>& manager) {
    const auto& boot = processes_.bootID();
    if (!boot || !manager || !manager->pid)
        return "";
    const auto facts = processes_.facts(*manager->pid);
    const auto started = facts ? facts->started : std::nullopt;
    if (!started)
        return "";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", started->unixSeconds());
    return *boot + ":" + std::to_string(*manager->pid) + ":" + seconds;
}

std::optional<std::int32_t> X11DesktopCore::windowManagerPID() {
    const auto& manager = currentState()->windowManager;
    return manager ? manager->pid : std::nullopt;
}

// MARK: window elements

AXElement X11DesktopCore::windowElement(const X11ClientWindow& window) {
    return AXElement(makeNode(X11NodeKind::window, window.id), window.pid.value_or(0));
}

std::optional<X11ClientWindow> X11DesktopCore::windowOf(const AXElement& element) {
    if (nodeKind(element.node()) != X11NodeKind::window)
        return std::nullopt;
    const auto current = snapshot();
    const auto* window = current->window(static_cast<std::uint32_t>(nodeValue(element.node())));
    // An XID that a new window took over is not the element's window.
    if (!window || window->pid.value_or(0) != element.pid())
        return std::nullopt;
    return *window;
}

} // namespace wynfold::platform::x11
