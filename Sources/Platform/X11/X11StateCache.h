// The backend's one reading of the X server, kept current between calls by the server's events
// rather than read afresh for each: property changes on the root window and on every client
// window, frame moves (ConfigureNotify of the windows and of their frames), the end of the
// window manager's check window and RandR's monitor changes. Each event marks what it touched,
// and the next time the state is asked for, that and nothing else is read again, in one batch:
// a title change the window's title, a frame's move its geometry, a change of the root's window
// list or workspaces (a restack, a workspace shown) the root's lists and the windows new to them,
// and only a change of the monitors or of the window manager everything. A window's owner is
// asked once, when it appears.
//
// Windows new to a reading are read in batches for a moment at most (`NewWindowTime`); a storm
// of thousands of them is read over several readings, each showing the ones read so far, so
// that no answer waits for all of them on a server the window manager floods.
//
// A state handed out stays as it was: a later change makes a new one.
#pragma once

#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11DesktopState.h"
#include "Platform/X11/X11StateReader.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wynfold::platform::x11 {

class X11StateCache {
public:
    // How long one reading goes on reading windows new to it before it leaves the rest to the
    // next; the first batch is read whatever it takes.
    using NewWindowTime = std::chrono::milliseconds;
    static constexpr NewWindowTime standardNewWindowTime{300};

    explicit X11StateCache(X11Connection& connection,
                           NewWindowTime newWindowTime = standardNewWindowTime);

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

    // While held, every question is answered from the reading taken at the hold's first one:
    // what others change waits for the release, while what the backend wrote is read as ever.
    // A fresh hold first asks the server for every event it sent until then, so that its
    // reading shows every change made before the hold began, and for the monitors, which no
    // event tells of when they are made or removed with `xrandr --setmonitor`. Holds nest; only
    // the outermost begins a reading, so a fresh hold must be the outermost (an assertion in a
    // debug build).
    enum class Hold { asTold, fresh };
    void hold(Hold kind = Hold::asTold);
    void release();

private:
    // What the cache keeps of a window in the state: where the last reading of each of its parts
    // began (events of older changes are in it already), and what changed since.
    struct KnownWindow {
        std::array<std::uint32_t, x11WindowPartCount> readFrom{};
        X11WindowParts stale;
    };

    // Each true when the event changed what the state says.
    bool take(const xcb_generic_event_t& event);
    bool windowChanged(std::uint32_t window, X11WindowParts parts, std::uint32_t sequence);
    // A window that is gone is forgotten at once: the X server may hand its number to a window
    // of another process, which is read whole, its owner too, when it is listed.
    bool windowDestroyed(std::uint32_t window, std::uint32_t sequence);
    void markStale(std::uint32_t window, X11WindowParts parts);
    // What of a window one of the backend's own requests may change.
    static X11WindowParts ownRequestParts();
    void answered(std::uint32_t window, Answer answer, std::uint32_t sequence);
    // Takes events until the window manager has answered every request, for a moment at most; a
    // request it left unanswered is not waited for again.
    void awaitAnswers();
    // A round trip: every event the server sent before it is taken after it.
    void syncWithServer();
    // The same round trip, asking for RandR's monitors: everything is read again when they are
    // not the ones the last full reading found.
    void syncAndCompareMonitors();
    bool isFresh(bool held) const;
    void read();
    // The root's monitors and lists read again, the windows kept but marked to be read again.
    std::shared_ptr<X11DesktopState> readEverything();
    // The known windows of `kept` whose parts changed, read again in place; the ones gone
    // leave it.
    void readChangedWindows(std::unordered_map<std::uint32_t, X11ClientWindow>& kept,
                            Size rootSize);
    // The listed windows not in `kept`, read whole into it for a moment at most after `started`.
    void readNewWindows(std::unordered_map<std::uint32_t, X11ClientWindow>& kept, Size rootSize,
                        std::chrono::steady_clock::time_point started);
    // The sequence number of the next request: a change the server tells of with an earlier
    // one happened before that request was carried out.
    std::uint32_t nextSequence() const;

    X11Connection& connection_;
    X11StateReader reader_;
    NewWindowTime newWindowTime_;
    std::uint8_t randrEvents_ = 0;                 // RandR's first event code, 0 without RandR
    std::shared_ptr<const X11DesktopState> state_; // null until the first reading
    std::unordered_map<std::uint32_t, KnownWindow> known_; // the state's windows
    std::vector<std::uint32_t> changedWindows_; // the known windows with a stale part, each once
    std::unordered_map<std::uint32_t, std::uint32_t> clientOfFrame_;
    std::set<std::uint32_t> watched_; // windows whose changes this connection is told of
    // The root's window list as last read, front to back, whether each window was read or not.
    std::vector<std::uint32_t> listed_;
    bool listedUnread_ = false;     // a reading left listed windows to the next one
    bool windowsDestroyed_ = false; // windows of the state were forgotten since the last reading
    // Where the last readings of everything and of the root's lists began.
    std::uint32_t everythingReadFrom_ = 0;
    std::uint32_t rootListsReadFrom_ = 0;
    bool everythingStale_ = true;    // the monitors or the window manager changed
    X11MonitorLayout monitorLayout_; // RandR's monitors as the last full reading found them
    bool rootListsStale_ = false;
    // The latest request of each kind for a window, until the window manager answers it.
    std::map<std::pair<std::uint32_t, Answer>, std::uint32_t> unanswered_;
    bool screensChanged_ = false;
    int holds_ = 0;
    bool holdReadingDue_ = false; // the outermost hold's reading is still to be taken
};

} // namespace wynfold::platform::x11
