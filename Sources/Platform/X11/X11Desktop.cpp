// The backend's construction and the events the app's loop hands it.
#include "Platform/X11/X11Desktop.h"

#include "Platform/X11/BrowserFamily.h"

#include <cstdlib>

namespace wynfold::platform::x11 {
namespace {

std::string sessionBusFromEnvironment() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An unset variable gives an empty address, which means no session bus; building a string from
    // the null that getenv returns would be undefined.
    return address ? address : "";
}

} // namespace

std::unique_ptr<X11Desktop> X11Desktop::connect(MonotonicClock& clock, X11DesktopOptions options) {
    auto connection = X11Connection::open(options.display);
    if (!connection)
        return nullptr;
    // The constructor is private, so make_unique could not reach it. The options are moved only
    // now, after the connection has read the display from them.
    return std::unique_ptr<X11Desktop>(
        new X11Desktop(clock, std::move(connection), std::move(options)));
}

// Members initialise in the order the class declares them, so the core and the apps exist before
// the interfaces that take them. The callback names screens_ before it is built, which works
// because the core runs it from a timer, not during construction.
X11Desktop::X11Desktop(MonotonicClock& clock, std::unique_ptr<X11Connection> connection,
                       X11DesktopOptions options)
    : core_(clock, std::move(connection), [this] { screens_.tellChanges(); })
    , apps_(core_.clock(), core_.processes(),
            options.applicationFolders.empty() ? DesktopEntryIndex::standardFolders()
                                               : std::move(options.applicationFolders),
            options.locale.empty() ? DesktopEntryIndex::standardLocale()
                                   : std::move(options.locale))
    , accessibility_(core_, apps_, options.sessionBus.value_or(sessionBusFromEnvironment()))
    , windowList_(core_, apps_)
    , screens_(core_)
    , workspace_(core_, apps_, options.configHome.value_or(browserFamily::standardConfigHome()))
    , windowServer_(core_) {}

int X11Desktop::eventDescriptor() const {
    return xcb_get_file_descriptor(core_.connection().get());
}

ReadingHold X11Desktop::holdReading() {
    return heldReading(X11StateCache::Hold::asTold);
}

ReadingHold X11Desktop::holdFreshReading() {
    return heldReading(X11StateCache::Hold::fresh);
}

ReadingHold X11Desktop::heldReading(X11StateCache::Hold kind) {
    core_.cache().hold(kind);
    // The hold captures this desktop and releases the cache when it ends, so it must end before
    // the desktop is destroyed.
    return ReadingHold([this] {
        core_.cache().release();
        // What came in meanwhile without waking the event loop is marked for the next reading.
        (void)takeEvents();
    });
}

bool X11Desktop::takeEvents() {
    // The cache goes first, so that a screen change among these events is told in the same call.
    const bool changed = core_.cache().takeEvents();
    screens_.tellChanges();
    return changed;
}

} // namespace wynfold::platform::x11
