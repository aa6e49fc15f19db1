// The backend's construction and its reading of the desktop: a snapshot per change of the
// state, with the Desktop record reconciled and stored when the workspaces changed.
#include "Platform/X11/X11Desktop.h"

#include "Platform/X11/BrowserFamily.h"
#include "WynfoldCore/Foundation/UUID.h"

#include <cstdio>
#include <cstdlib>

namespace wynfold::platform::x11 {
namespace {

std::string sessionBusFromEnvironment() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address ? address : "";
}

} // namespace

std::unique_ptr<X11Desktop> X11Desktop::connect(MonotonicClock& clock, X11DesktopOptions options) {
    auto connection = X11Connection::open(options.display);
    if (!connection)
        return nullptr;
    return std::unique_ptr<X11Desktop>(
        new X11Desktop(clock, std::move(connection), std::move(options)));
}

X11Desktop::X11Desktop(MonotonicClock& clock, std::unique_ptr<X11Connection> connection,
                       X11DesktopOptions options)
    : clock_(clock)
    , connection_(std::move(connection))
    , cache_(*connection_)
    , writer_(*connection_, cache_)
    , entries_(options.applicationFolders.empty() ? DesktopEntryIndex::standardFolders()
                                                  : std::move(options.applicationFolders),
               options.locale.empty() ? DesktopEntryIndex::standardLocale()
                                      : std::move(options.locale),
               clock_)
    , icons_(entries_.folders())
    , configHome_(options.configHome.value_or(browserFamily::standardConfigHome()))
    , atspi_(options.sessionBus.value_or(sessionBusFromEnvironment())) {
    // Apps decide whether to expose their trees when they start: the earlier the better.
    atspi_.enableAccessibility();
}

X11Desktop::~X11Desktop() {
    if (screenNotice_)
        clock_.cancelTimer(*screenNotice_);
}

int X11Desktop::eventDescriptor() const {
    return xcb_get_file_descriptor(connection_->get());
}

bool X11Desktop::takeEvents() {
    const bool changed = cache_.takeEvents();
    tellScreenChanges();
    return changed;
}

void X11Desktop::tellScreenChanges() {
    if (cache_.takeScreenChange())
        notifyScreenParametersChanged();
}

std::shared_ptr<const X11DesktopState> X11Desktop::currentState() {
    auto state = cache_.current();
    // Events taken in while replies were awaited wake no event loop; the observers hear of a
    // screen change from the loop all the same, never from inside this call.
    if (cache_.hasScreenChange() && !screenNotice_)
        screenNotice_ = clock_.schedule(clock_.now(), [this] {
            screenNotice_.reset();
            tellScreenChanges();
        });
    return state;
}

std::shared_ptr<const X11Snapshot> X11Desktop::snapshot() {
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

std::string X11Desktop::sessionID(const std::optional<X11WindowManager>& manager) {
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

std::optional<std::int32_t> X11Desktop::windowManagerPID() {
    const auto& manager = currentState()->windowManager;
    return manager ? manager->pid : std::nullopt;
}

} // namespace wynfold::platform::x11
