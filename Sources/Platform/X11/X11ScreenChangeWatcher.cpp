/*
 * Opens a connection of its own to the X server, asks for RandR's notifications on the root window
 * and turns them into one yes-or-no answer. The event loop waits on the descriptor and then drains
 * the queue, which tells that something changed but not what. The object owns the connection until
 * it is destroyed.
 */
#include "Platform/X11/X11ScreenChangeWatcher.h"

#include <cstdlib>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace wynfold::platform::x11 {

std::unique_ptr<X11ScreenChangeWatcher>
X11ScreenChangeWatcher::open(const std::string& displayName) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(displayName.c_str(), &screenNumber);
    // xcb_connect returns an object even on failure, so a failed one is disconnected too.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const auto* randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!randr || !randr->present) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // A display name ending in .1 gives screenNumber 1, and one step reaches that screen's root.
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int skip = 0; skip < screenNumber && screens.rem > 0; ++skip)
        xcb_screen_next(&screens);
    xcb_randr_select_input(connection, screens.data->root,
                           XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                               XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
    xcb_flush(connection);
    return std::unique_ptr<X11ScreenChangeWatcher>(
        new X11ScreenChangeWatcher(connection, randr->first_event));
}

X11ScreenChangeWatcher::X11ScreenChangeWatcher(xcb_connection_t* connection, std::uint8_t eventBase)
    : connection_(connection)
    , eventBase_(eventBase) {}

X11ScreenChangeWatcher::~X11ScreenChangeWatcher() {
    xcb_disconnect(connection_);
}

int X11ScreenChangeWatcher::fileDescriptor() const {
    return xcb_get_file_descriptor(connection_);
}

bool X11ScreenChangeWatcher::drainChanges() {
    bool changed = false;
    // Polling moves events from the socket into xcb's queue, where any left behind would no longer
    // make the descriptor readable.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto type = static_cast<std::uint8_t>(event->response_type & ~0x80);
        if (type == eventBase_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
            type == eventBase_ + XCB_RANDR_NOTIFY)
            changed = true;
        std::free(event);
    }
    return changed;
}

} // namespace wynfold::platform::x11
