// The backend's one reading of the X server, kept current between calls by the server's events
// rather than read afresh for each: property changes on the root window and on every client
// window, frame moves (ConfigureNotify of the windows and of their frames), the end of the
// window manager's check window and RandR's monitor changes. What an event or one of the backend's
// own requests touched is read again, in one batch, the next time the state is asked for: a
// window's change costs one round trip, a change of the root's window list or workspaces (a
// restack, a workspace shown) one more, and only a change of the monitors or of the window
// manager a full reading.
//
// A state handed out stays as it was: a later change makes a new one.
#pragma once

#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11DesktopState.h"
#include "Platform/X11/X11StateReader.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace wynfold::platform::x11 {

// A burst: at least `changes` changes by others since the last reading, the latest less than
// `pause` ago. A window that appears brings a few; an app opening its windows stays below. The
// desktop is then read when the burst pauses, or once `limit` has passed since the last reading.
struct BurstRule {
    int changes = 300;
    std::chrono::milliseconds pause{500};
    std::chrono::seconds limit{60};
};

class X11StateCache {
public:
    explicit X11StateCache(X11Connection& connection, BurstRule burst = {});

    // The desktop as the server has last told of it: the events that came in are taken first,
    // and what they or the backend's own requests touched is read again.
    std::shared_ptr<const X11DesktopState> current();

    // Takes the events that came in; true when they changed what the state says.
    bool takeEvents();
    // Whether RandR told of a change of the screens since the last call; the answer is given
    // once.
    bool takeScreenChange() { return std::exchange(screensChanged_, false); }
    bool hasScreenChange() const { return screensChanged_; }

    // The backend asked something of this window (to move it, say): read it again next time.
    void windowWritten(std::uint32_t window);
    // What the window manager tells when it carries out a request: a ConfigureNotify of the
    // window or of its frame for a move (which ICCCM asks for even when nothing changes), a new
    // _NET_WM_DESKTOP for a workspace. A size is not waited for: the frame is sized before the
    // window, and the size checks wait for a size to hold anyway.
    enum class Answer { frame, workspace };
    // The backend asked the window manager, with request `sequence`, to change this window. Until
    // the manager answers (an event told after that request), a reading would show the window as
    // it was before: `current` first waits a moment for the answer. Otherwise a check right
    // after a move, or a move back, could take the old frame for the outcome while the manager
    // is still to carry the move out. Events do not tell which request they answer: of two
    // requests of a kind sent with no reading between, the first answer counts for both.
    void awaitAnswer(std::uint32_t window, Answer answer, std::uint32_t sequence);
    // The backend changed the root window or asked for a workspace change: read its lists again.
    void rootWritten();
    // While held, `current` takes no new events: what others change waits for the release,
    // while what the backend wrote is read as ever. Holds nest.
    void hold();
    void release();

private:
    // Each true when the event changed what the state says.
    bool take(const xcb_generic_event_t& event);
    bool windowChanged(std::uint32_t window, std::uint32_t sequence);
    void answered(std::uint32_t window, Answer answer, std::uint32_t sequence);
    // Takes events until the window manager has answered every request, for a moment at most; a
    // request it left unanswered is not waited for again.
    void awaitAnswers();
    // True while others change the desktop faster than it can be read: many changes since the
    // last reading, the latest a moment ago. Nothing of the backend's own is then waiting to be
    // read, and the last reading is not too old.
    bool isInBurst() const;
    // Marks the reading that starts now: the burst count starts again.
    void readingStarts();
    void readEverything();
    // The windows of `order` (front to back) into `state`: the ones new to it or marked stale
    // read again in one batch, the others kept as they were.
    void readWindowsInto(X11DesktopState& state, const std::vector<std::uint32_t>& order);
    // The sequence number of the next request: a change the server tells of with an earlier
    // one happened before that request was carried out.
    std::uint32_t nextSequence() const;

    X11Connection& connection_;
    X11StateReader reader_;
    std::uint8_t randrEvents_ = 0;                 // RandR's first event code, 0 without RandR
    std::shared_ptr<const X11DesktopState> state_; // null until the first reading
    std::map<std::uint32_t, std::uint32_t> clientOfFrame_;
    std::set<std::uint32_t> watched_; // windows whose changes this connection is told of
    // Where the last readings began: events of older changes are in them already.
    std::uint32_t everythingReadFrom_ = 0;
    std::uint32_t rootListsReadFrom_ = 0;
    std::map<std::uint32_t, std::uint32_t> windowReadFrom_;
    bool everythingStale_ = true; // the monitors or the window manager changed
    bool rootListsStale_ = false;
    bool windowsStale_ = false; // every window, as when a frame nobody knows moved
    std::set<std::uint32_t> staleWindows_;
    // The latest request of each kind for a window, until the window manager answers it.
    std::map<std::pair<std::uint32_t, Answer>, std::uint32_t> unanswered_;
    bool screensChanged_ = false;
    int holds_ = 0;
    BurstRule burst_;
    // What the burst rule reads: changes others made since the last reading, when the latest
    // came in, when the last reading began, and whether the backend's own requests are waiting
    // to be read.
    int othersChanges_ = 0;
    std::chrono::steady_clock::time_point lastChange_;
    std::chrono::steady_clock::time_point lastReading_;
    bool ownChangesPending_ = false;
};

} // namespace wynfold::platform::x11
