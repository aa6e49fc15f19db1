#include "Platform/X11/X11StateCache.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <set>
#include <utility>
#include <xcb/randr.h>

namespace wynfold::platform::x11 {
namespace {

// How long a reading waits for the window manager to answer a request. A manager answers within
// a few milliseconds; one that does not answer at all costs this once per request.
constexpr std::chrono::milliseconds answerLimit{100};

// Sequence numbers wrap around; `a` is older than `b` when it lies less than half the range
// behind it.
bool isOlder(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b) < 0;
}

} // namespace

X11StateCache::X11StateCache(X11Connection& connection, BurstRule burst)
    : connection_(connection)
    , reader_(connection)
    , burst_(burst) {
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
    const bool held = holds_ > 0 && state_;
    if (!held)
        takeEvents();
    const bool fresh = state_ && !everythingStale_ && !rootListsStale_ && !windowsStale_ &&
                       staleWindows_.empty() && unanswered_.empty();
    // Nothing to read and no reply awaited: xcb reads nothing from the socket, so whatever comes
    // in next stays there and wakes the app's event loop. Most calls end here, during a wait
    // many times a window.
    if (fresh)
        return state_;
    // During a burst of others' changes (another client mapping thousands of windows) the
    // desktop is read once the burst pauses: reading it at every question would hold the app
    // for as long as the burst lasts.
    if (isInBurst())
        return state_;
    readingStarts();
    awaitAnswers();
    if (!state_ || everythingStale_) {
        readEverything();
    } else if (rootListsStale_) {
        rootListsStale_ = false;
        rootListsReadFrom_ = nextSequence();
        auto lists = reader_.readRootLists();
        auto state = std::make_shared<X11DesktopState>(*state_);
        state->workspaceCount = lists.workspaceCount;
        state->currentWorkspace = lists.currentWorkspace;
        state->record = std::move(lists.record);
        readWindowsInto(*state, lists.windows);
        state_ = std::move(state);
    } else if (windowsStale_ || !staleWindows_.empty()) {
        std::vector<std::uint32_t> order;
        order.reserve(state_->windows.size());
        for (const auto& window : state_->windows)
            order.push_back(window.id);
        auto state = std::make_shared<X11DesktopState>(*state_);
        readWindowsInto(*state, order);
        state_ = std::move(state);
    }
    // Events read from the socket while the replies were awaited would not wake the app's event
    // loop; taken now, they wait for the next call as marks (or for the release of a hold).
    if (!held)
        takeEvents();
    return state_;
}

bool X11StateCache::isInBurst() const {
    if (!state_ || everythingStale_ || ownChangesPending_ || !unanswered_.empty() ||
        othersChanges_ < burst_.changes)
        return false;
    const auto now = std::chrono::steady_clock::now();
    return now - lastChange_ < burst_.pause && now - lastReading_ < burst_.limit;
}

void X11StateCache::readingStarts() {
    othersChanges_ = 0;
    ownChangesPending_ = false;
    lastReading_ = std::chrono::steady_clock::now();
}

void X11StateCache::hold() {
    // The reading held is as fresh as any other when it begins.
    if (holds_++ == 0)
        takeEvents();
}

void X11StateCache::release() {
    if (holds_ > 0)
        --holds_;
}

void X11StateCache::windowWritten(std::uint32_t window) {
    staleWindows_.insert(window);
    ownChangesPending_ = true;
}

void X11StateCache::awaitAnswer(std::uint32_t window, Answer answer, std::uint32_t sequence) {
    staleWindows_.insert(window);
    ownChangesPending_ = true;
    unanswered_[{window, answer}] = sequence;
}

void X11StateCache::answered(std::uint32_t window, Answer answer, std::uint32_t sequence) {
    const auto request = unanswered_.find({window, answer});
    if (request != unanswered_.end() && !isOlder(sequence, request->second))
        unanswered_.erase(request);
}

void X11StateCache::awaitAnswers() {
    if (unanswered_.empty())
        return;
    auto* c = connection_.get();
    xcb_flush(c);
    const auto deadline = std::chrono::steady_clock::now() + answerLimit;
    while (!unanswered_.empty() && !xcb_connection_has_error(c)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd socket{xcb_get_file_descriptor(c), POLLIN, 0};
        if (::poll(&socket, 1, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR)
            break;
        takeEvents();
    }
    unanswered_.clear();
}

void X11StateCache::rootWritten() {
    rootListsStale_ = true;
    ownChangesPending_ = true;
}

std::uint32_t X11StateCache::nextSequence() const {
    // A request without a reply: nothing is waited for.
    return xcb_no_operation(connection_.get()).sequence + 1;
}

void X11StateCache::readEverything() {
    everythingStale_ = rootListsStale_ = windowsStale_ = false;
    staleWindows_.clear();
    windowReadFrom_.clear();
    everythingReadFrom_ = rootListsReadFrom_ = nextSequence();
    auto state = std::make_shared<X11DesktopState>(reader_.read(watched_));
    clientOfFrame_.clear();
    for (const auto& window : state->windows)
        if (window.frameWindow)
            clientOfFrame_[window.frameWindow] = window.id;
    state_ = std::move(state);
}

void X11StateCache::readWindowsInto(X11DesktopState& state,
                                    const std::vector<std::uint32_t>& order) {
    std::map<std::uint32_t, X11ClientWindow> known;
    for (auto& window : state.windows)
        known.emplace(window.id, std::move(window));
    std::vector<std::uint32_t> ids;
    for (const auto id : order)
        if (!known.contains(id) || windowsStale_ || staleWindows_.contains(id))
            ids.push_back(id);
    windowsStale_ = false;
    staleWindows_.clear();
    const auto readFrom = nextSequence();
    for (const auto id : ids)
        windowReadFrom_[id] = readFrom;
    // A window read again but gone from the server leaves the state, as does one gone from the
    // list.
    for (const auto id : ids)
        known.erase(id);
    for (auto& window : reader_.readWindows(ids, state.rootSize, watched_))
        known.insert_or_assign(window.id, std::move(window));
    state.windows.clear();
    clientOfFrame_.clear();
    for (const auto id : order) {
        const auto window = known.find(id);
        if (window == known.end())
            continue;
        if (window->second.frameWindow)
            clientOfFrame_[window->second.frameWindow] = id;
        state.windows.push_back(std::move(window->second));
    }
    applyStruts(state);
}

bool X11StateCache::takeEvents() {
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
        if (take(*event)) {
            changed = true;
            ++othersChanges_;
        }
        std::free(event);
    }
    if (changed)
        lastChange_ = std::chrono::steady_clock::now();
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
    // An XID is free again once its window is gone; another window may take it.
    if (type == XCB_DESTROY_NOTIFY) {
        const auto window = reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window;
        watched_.erase(window);
        // Nothing answers for a window that is gone.
        std::erase_if(unanswered_,
                      [&](const auto& request) { return request.first.first == window; });
    }
    // The screens' observers hear of every change, even one a reading has taken in already.
    const bool screensChanged =
        randrEvents_ && (type == randrEvents_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
                         type == randrEvents_ + XCB_RANDR_NOTIFY);
    screensChanged_ = screensChanged_ || screensChanged;
    // The window manager's answer to a request counts even when a reading has taken it in.
    if (type == XCB_CONFIGURE_NOTIFY && !unanswered_.empty()) {
        const auto window = reinterpret_cast<const xcb_configure_notify_event_t&>(event).window;
        const auto client = clientOfFrame_.find(window);
        answered(client != clientOfFrame_.end() ? client->second : window, Answer::frame,
                 event.full_sequence);
    }
    if (type == XCB_PROPERTY_NOTIFY && !unanswered_.empty()) {
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (change.atom == connection_.ewmh()._NET_WM_DESKTOP)
            answered(change.window, Answer::workspace, event.full_sequence);
    }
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
        if (change.window == root) {
            if (change.atom == connection_.ewmh()._NET_SUPPORTING_WM_CHECK) {
                everythingStale_ = true; // another window manager
                return true;
            }
            // A restack or a workspace shown: the lists again, and of the windows only those
            // new to them.
            if (!reader_.readsRootList(change.atom) ||
                isOlder(event.full_sequence, rootListsReadFrom_))
                return false;
            rootListsStale_ = true;
            return true;
        }
        // Window managers and apps change other properties all the time (user times, icons,
        // allowed actions); only the ones the reader reads matter.
        return reader_.readsWindowProperty(change.atom) && isClient(change.window) &&
               windowChanged(change.window, event.full_sequence);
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
            everythingStale_ = true; // the window manager ended
            return true;
        }
        return isClient(change.window) && windowChanged(change.window, event.full_sequence);
    }
    default:
        if (!screensChanged)
            return false;
        everythingStale_ = true;
        return true;
    }
}

} // namespace wynfold::platform::x11
