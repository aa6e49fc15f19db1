#include "Platform/X11/X11StateCache.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unordered_set>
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

X11StateCache::X11StateCache(X11Connection& connection, NewWindowTime newWindowTime)
    : connection_(connection)
    , reader_(connection)
    , newWindowTime_(newWindowTime) {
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
    const bool fresh = isFresh(held);
    holdReadingDue_ = false;
    // Nothing to read and no reply awaited: xcb reads nothing from the socket, so whatever comes
    // in next stays there and wakes the app's event loop. Most calls end here, during a wait
    // many times a window.
    if (fresh)
        return state_;
    awaitAnswers();
    read();
    // Events read from the socket while the replies were awaited would not wake the app's event
    // loop; taken now, they wait for the next call as marks (or for the release of a hold).
    if (!held)
        takeEvents();
    return state_;
}

bool X11StateCache::isFresh(bool held) const {
    // Within a hold, the windows a reading left unread wait for the next hold: one hold, one
    // reading, however many windows keep appearing.
    const bool readsOn = listedUnread_ && (!held || holdReadingDue_);
    return state_ && !everythingStale_ && !rootListsStale_ && changedWindows_.empty() &&
           !windowsDestroyed_ && unanswered_.empty() && !readsOn;
}

void X11StateCache::hold(Hold kind) {
    // Only the outermost hold reads: a fresh one inside another would answer from the older
    // reading while its caller acts as if every change before it showed.
    assert((kind != Hold::fresh || holds_ == 0) && "a fresh reading cannot be held inside a hold");
    if (holds_++ > 0)
        return;
    if (kind == Hold::fresh)
        syncAndCompareMonitors();
    // The reading held is as fresh as any other when it begins.
    takeEvents();
    holdReadingDue_ = true;
}

void X11StateCache::release() {
    if (holds_ > 0)
        --holds_;
}

void X11StateCache::syncWithServer() {
    auto* c = connection_.get();
    (void)PendingReply<xcb_get_input_focus_reply_t, xcb_get_input_focus_cookie_t,
                       xcb_get_input_focus_reply>(c, xcb_get_input_focus(c))
        .take();
}

void X11StateCache::syncAndCompareMonitors() {
    const auto layout = reader_.readMonitorLayout();
    if (!layout) {
        syncWithServer();
        return;
    }
    // Whoever asked for the fresh reading reads the new monitors with it. The screens' observers
    // are not told: they would stop the restore whose checks came upon them.
    if (state_ && *layout != monitorLayout_)
        everythingStale_ = true;
}

void X11StateCache::markStale(std::uint32_t window, X11WindowParts parts) {
    const auto found = known_.find(window);
    if (found == known_.end())
        return; // new to the state, or gone: read whole, if at all
    if (found->second.stale.empty())
        changedWindows_.push_back(window);
    found->second.stale |= parts;
}

X11WindowParts X11StateCache::ownRequestParts() {
    // The backend never asks for a window to be reparented.
    auto parts = X11WindowParts::all();
    parts.remove(X11WindowPart::frameWindow);
    return parts;
}

void X11StateCache::windowWritten(std::uint32_t window) {
    markStale(window, ownRequestParts());
}

void X11StateCache::awaitAnswer(std::uint32_t window, Answer answer, std::uint32_t sequence) {
    markStale(window, ownRequestParts());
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
}

std::uint32_t X11StateCache::nextSequence() const {
    // A request without a reply: nothing is waited for.
    return xcb_no_operation(connection_.get()).sequence + 1;
}

void X11StateCache::read() {
    const auto started = std::chrono::steady_clock::now();
    std::shared_ptr<X11DesktopState> state;
    if (!state_ || everythingStale_) {
        state = readEverything();
    } else {
        state = std::make_shared<X11DesktopState>(*state_);
        if (rootListsStale_) {
            rootListsStale_ = false;
            rootListsReadFrom_ = nextSequence();
            auto lists = reader_.readRootLists();
            state->workspaceCount = lists.workspaceCount;
            state->currentWorkspace = lists.currentWorkspace;
            state->record = std::move(lists.record);
            listed_ = std::move(lists.windows);
        }
    }
    // A window gone from the root's list leaves the state; the others keep what was read of
    // them.
    const std::unordered_set<std::uint32_t> listed(listed_.begin(), listed_.end());
    std::unordered_map<std::uint32_t, X11ClientWindow> kept;
    kept.reserve(listed.size());
    for (auto& window : state->windows)
        if (listed.contains(window.id) && known_.contains(window.id))
            kept.emplace(window.id, std::move(window));
        else
            known_.erase(window.id);
    windowsDestroyed_ = false;
    state->windows.clear();
    readChangedWindows(kept, state->rootSize);
    readNewWindows(kept, state->rootSize, started);

    // In the order of the root's list.
    state->windows.reserve(kept.size());
    clientOfFrame_.clear();
    for (const auto id : listed_) {
        const auto window = kept.find(id);
        if (window == kept.end())
            continue;
        if (window->second.frameWindow)
            clientOfFrame_[window->second.frameWindow] = id;
        state->windows.push_back(std::move(window->second));
        kept.erase(window);
    }
    applyStruts(*state);
    state_ = std::move(state);
}

std::shared_ptr<X11DesktopState> X11StateCache::readEverything() {
    everythingStale_ = rootListsStale_ = false;
    everythingReadFrom_ = rootListsReadFrom_ = nextSequence();
    auto root = reader_.readRoot();
    monitorLayout_ = std::move(root.monitorLayout);
    auto state = std::make_shared<X11DesktopState>(std::move(root.state));
    listed_ = std::move(root.windows);
    if (state_) {
        state->windows = state_->windows;
        for (const auto& window : state->windows)
            markStale(window.id, X11WindowParts::all());
    }
    return state;
}

void X11StateCache::readChangedWindows(std::unordered_map<std::uint32_t, X11ClientWindow>& kept,
                                       Size rootSize) {
    std::vector<X11WindowUpdate> updates;
    const auto readFrom = nextSequence();
    for (const auto id : changedWindows_) {
        const auto book = known_.find(id);
        if (book == known_.end())
            continue;
        const auto parts = std::exchange(book->second.stale, {});
        const auto window = kept.find(id);
        if (window == kept.end())
            continue;
        for (std::size_t part = 0; part < x11WindowPartCount; ++part)
            if (parts.has(static_cast<X11WindowPart>(part)))
                book->second.readFrom[part] = readFrom;
        updates.push_back({&window->second, parts});
    }
    changedWindows_.clear();
    for (const auto id : reader_.windows().update(updates, rootSize)) {
        kept.erase(id);
        known_.erase(id);
    }
}

void X11StateCache::readNewWindows(std::unordered_map<std::uint32_t, X11ClientWindow>& kept,
                                   Size rootSize, std::chrono::steady_clock::time_point started) {
    std::vector<std::uint32_t> ids;
    for (const auto id : listed_)
        if (!kept.contains(id))
            ids.push_back(id);
    std::size_t done = 0;
    while (done < ids.size()) {
        if (done > 0 && std::chrono::steady_clock::now() - started >= newWindowTime_)
            break;
        const auto end = std::min(done + X11WindowReader::chunk, ids.size());
        const std::vector<std::uint32_t> batch(ids.begin() + static_cast<std::ptrdiff_t>(done),
                                               ids.begin() + static_cast<std::ptrdiff_t>(end));
        KnownWindow book;
        book.readFrom.fill(nextSequence());
        for (auto& window : reader_.windows().read(batch, rootSize, watched_)) {
            known_.insert_or_assign(window.id, book);
            kept.emplace(window.id, std::move(window));
        }
        done = end;
    }
    listedUnread_ = done < ids.size();
}

bool X11StateCache::windowDestroyed(std::uint32_t window, std::uint32_t sequence) {
    const auto found = known_.find(window);
    // A window of the same number read after the event is another one.
    if (found == known_.end() ||
        isOlder(sequence,
                found->second.readFrom[static_cast<std::size_t>(X11WindowPart::geometry)]))
        return false;
    known_.erase(found);
    windowsDestroyed_ = true;
    return true;
}

bool X11StateCache::takeEvents() {
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
        changed = take(*event) || changed;
        std::free(event);
    }
    return changed;
}

bool X11StateCache::windowChanged(std::uint32_t window, X11WindowParts parts,
                                  std::uint32_t sequence) {
    const auto found = known_.find(window);
    if (found == known_.end())
        return false; // new to the state, read whole when it is listed
    auto& book = found->second;
    const bool wasChanged = !book.stale.empty();
    bool changed = false;
    for (std::size_t index = 0; index < x11WindowPartCount; ++index) {
        const auto part = static_cast<X11WindowPart>(index);
        if (parts.has(part) && !isOlder(sequence, book.readFrom[index])) {
            book.stale.add(part);
            changed = true;
        }
    }
    if (changed && !wasChanged)
        changedWindows_.push_back(window);
    return changed;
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
    using Part = X11WindowPart;
    const auto sequence = event.full_sequence;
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
            if (!reader_.readsRootList(change.atom) || isOlder(sequence, rootListsReadFrom_))
                return false;
            rootListsStale_ = true;
            return true;
        }
        // Window managers and apps change other properties all the time (user times, icons,
        // allowed actions); only the ones the reader reads matter, each for its own part.
        const auto part = reader_.windows().partOf(change.atom);
        return part && windowChanged(change.window, {*part}, sequence);
    }
    case XCB_CONFIGURE_NOTIFY: {
        // The client's own, or its frame's. Another child of the root is not a managed window
        // (a menu, a tooltip, a window not yet managed): a window new to the root's list is
        // read whole.
        const auto& change = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        const auto client = clientOfFrame_.find(change.window);
        return windowChanged(client != clientOfFrame_.end() ? client->second : change.window,
                             {Part::geometry}, sequence);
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
        if (type == XCB_DESTROY_NOTIFY)
            return windowDestroyed(change.window, sequence);
        return windowChanged(change.window,
                             type == XCB_REPARENT_NOTIFY
                                 ? X11WindowParts{Part::frameWindow, Part::geometry}
                                 : X11WindowParts{Part::geometry},
                             sequence);
    }
    default:
        if (!screensChanged)
            return false;
        everythingStale_ = true;
        return true;
    }
}

} // namespace wynfold::platform::x11
