#include "Platform/X11/X11StateCache.h"

#include <algorithm>
#include <set>
#include <xcb/randr.h>

namespace wynfold::platform::x11 {
namespace {

// Sequence numbers wrap around; `a` is older than `b` when it lies less than half the range
// behind it.
bool isOlder(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b) < 0;
}

} // namespace

X11StateCache::X11StateCache(X11Connection& connection)
    : connection_(connection)
    , reader_(connection) {
    auto* c = connection_.get();
    // The root's properties hold the window lists and the workspaces; its children are the
    // frames the window manager moves.
    const std::uint32_t rootEvents[] = {XCB_EVENT_MASK_PROPERTY_CHANGE |
                                        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(c, connection_.root(), XCB_CW_EVENT_MASK, rootEvents);
    // Xinerama heads and the root's size change with RandR's screens as well.
    if (const auto* randr = xcb_get_extension_data(c, &xcb_randr_id); randr && randr->present) {
        randrEvents_ = randr->first_event;
        xcb_randr_select_input(c, connection_.root(),
                               XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
    }
    xcb_flush(c);
}

std::shared_ptr<const X11DesktopState> X11StateCache::current() {
    takeEvents();
    if (!state_ || rootStale_)
        readEverything();
    else if (windowsStale_ || !staleWindows_.empty())
        readStaleWindows();
    // Events read from the socket while the replies were awaited would not wake the app's event
    // loop; taken now, they wait for the next call as marks.
    takeEvents();
    return state_;
}

void X11StateCache::windowWritten(std::uint32_t window) {
    staleWindows_.insert(window);
}

void X11StateCache::rootWritten() {
    rootStale_ = true;
}

std::uint32_t X11StateCache::nextSequence() const {
    // A request without a reply: nothing is waited for.
    return xcb_no_operation(connection_.get()).sequence + 1;
}

void X11StateCache::readEverything() {
    rootStale_ = windowsStale_ = false;
    staleWindows_.clear();
    windowReadFrom_.clear();
    everythingReadFrom_ = nextSequence();
    auto state = std::make_shared<X11DesktopState>(reader_.read());
    clientOfFrame_.clear();
    for (const auto& window : state->windows)
        if (window.frameWindow)
            clientOfFrame_[window.frameWindow] = window.id;
    state_ = std::move(state);
}

void X11StateCache::readStaleWindows() {
    std::vector<std::uint32_t> ids;
    for (const auto& window : state_->windows)
        if (windowsStale_ || staleWindows_.contains(window.id))
            ids.push_back(window.id);
    windowsStale_ = false;
    staleWindows_.clear();
    const auto readFrom = nextSequence();
    for (const auto id : ids)
        windowReadFrom_[id] = readFrom;
    auto fresh = reader_.readWindows(ids, state_->rootSize);
    std::map<std::uint32_t, X11ClientWindow*> byID;
    for (auto& window : fresh)
        byID[window.id] = &window;
    auto state = std::make_shared<X11DesktopState>(*state_);
    // The stacking order stays the state's; a window gone from the server leaves it.
    const std::set<std::uint32_t> asked(ids.begin(), ids.end());
    std::erase_if(state->windows, [&](const X11ClientWindow& window) {
        return asked.contains(window.id) && !byID.contains(window.id);
    });
    for (auto& window : state->windows) {
        const auto read = byID.find(window.id);
        if (read == byID.end())
            continue;
        if (window.frameWindow != read->second->frameWindow) {
            clientOfFrame_.erase(window.frameWindow);
            if (read->second->frameWindow)
                clientOfFrame_[read->second->frameWindow] = window.id;
        }
        window = std::move(*read->second);
    }
    applyStruts(*state);
    state_ = std::move(state);
}

bool X11StateCache::takeEvents() {
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
        changed = take(*event) || changed;
        std::free(event);
    }
    return changed;
}

bool X11StateCache::windowChanged(std::uint32_t window, std::uint32_t sequence) {
    const auto readFrom = windowReadFrom_.find(window);
    if (readFrom != windowReadFrom_.end() && isOlder(sequence, readFrom->second))
        return false;
    staleWindows_.insert(window);
    return true;
}

bool X11StateCache::take(const xcb_generic_event_t& event) {
    const auto type = static_cast<std::uint8_t>(event.response_type & ~0x80);
    // A change from before the last full reading is in it already.
    if (state_ && isOlder(event.full_sequence, everythingReadFrom_))
        return false;
    const auto isClient = [&](std::uint32_t window) {
        return state_ && state_->window(window) != nullptr;
    };
    const auto root = connection_.root();
    switch (type) {
    case XCB_PROPERTY_NOTIFY: {
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        const auto& ewmh = connection_.ewmh();
        if (change.window == root) {
            const xcb_atom_t read[] = {
                ewmh._NET_CLIENT_LIST_STACKING, ewmh._NET_CLIENT_LIST,
                ewmh._NET_NUMBER_OF_DESKTOPS,   ewmh._NET_CURRENT_DESKTOP,
                ewmh._NET_SUPPORTING_WM_CHECK,  connection_.atoms().desktopRecord};
            if (std::ranges::find(read, change.atom) == std::end(read))
                return false;
            rootStale_ = true;
            return true;
        }
        // Window managers and apps change other properties all the time (user times, icons,
        // allowed actions); only the ones the reader reads matter.
        const auto& atoms = connection_.atoms();
        const xcb_atom_t windowRead[] = {
            ewmh._NET_WM_NAME,        XCB_ATOM_WM_NAME,           atoms.windowRole,
            XCB_ATOM_WM_CLASS,        ewmh._NET_WM_WINDOW_TYPE,   XCB_ATOM_WM_TRANSIENT_FOR,
            ewmh._NET_WM_DESKTOP,     ewmh._NET_WM_STATE,         ewmh._NET_FRAME_EXTENTS,
            XCB_ATOM_WM_NORMAL_HINTS, ewmh._NET_WM_STRUT_PARTIAL, ewmh._NET_WM_STRUT,
            ewmh._NET_WM_PID};
        return std::ranges::find(windowRead, change.atom) != std::end(windowRead) &&
               isClient(change.window) && windowChanged(change.window, event.full_sequence);
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto& change = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        if (isClient(change.window))
            return windowChanged(change.window, event.full_sequence);
        if (const auto client = clientOfFrame_.find(change.window); client != clientOfFrame_.end())
            return windowChanged(client->second, event.full_sequence);
        // Menus, tooltips and drag icons are never a manager's frame: no reason to read again.
        if (change.event != root || change.override_redirect)
            return false;
        windowsStale_ = true; // a frame of a window manager that nests its frames deeper
        return true;
    }
    case XCB_REPARENT_NOTIFY:
    case XCB_GRAVITY_NOTIFY:
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY: {
        // The window is the second field of each of these events.
        const auto& change = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        if (type == XCB_DESTROY_NOTIFY && state_ && state_->windowManager &&
            change.window == state_->windowManager->checkWindow) {
            rootStale_ = true; // the window manager ended
            return true;
        }
        return isClient(change.window) && windowChanged(change.window, event.full_sequence);
    }
    default:
        if (!randrEvents_ || (type != randrEvents_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY &&
                              type != randrEvents_ + XCB_RANDR_NOTIFY))
            return false;
        rootStale_ = true;
        return true;
    }
}

} // namespace wynfold::platform::x11
