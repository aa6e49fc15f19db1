// The backend's one reading of the X server, kept current between calls by the server's events
// rather than read afresh for each: property changes on the root window and on every client
// window, frame moves (ConfigureNotify of the windows and of their frames), the end of the
// window manager's check window and RandR's monitor changes. What an event or one of the backend's
// own requests touched is read again, in one batch, the next time the state is asked for; a
// window's change costs one round trip, a change of the root's lists or the monitors a full
// reading.
//
// A state handed out stays as it was: a later change makes a new one.
#pragma once

#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11DesktopState.h"
#include "Platform/X11/X11StateReader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace wynfold::platform::x11 {

class X11StateCache {
public:
    explicit X11StateCache(X11Connection& connection);

    // The desktop as the server has last told of it: the events that came in are taken first,
    // and what they or the backend's own requests touched is read again.
    std::shared_ptr<const X11DesktopState> current();

    // Takes the events that came in; true when they changed what the state says.
    bool takeEvents();

    // The backend asked something of this window (to move it, say): read it again next time.
    void windowWritten(std::uint32_t window);
    // The backend changed the root window or asked for a workspace change: read everything.
    void rootWritten();

private:
    // Each true when the event changed what the state says.
    bool take(const xcb_generic_event_t& event);
    bool windowChanged(std::uint32_t window, std::uint32_t sequence);
    void readEverything();
    void readStaleWindows();
    // The sequence number of the next request: a change the server tells of with an earlier
    // one happened before that request was carried out.
    std::uint32_t nextSequence() const;

    X11Connection& connection_;
    X11StateReader reader_;
    std::uint8_t randrEvents_ = 0;                 // RandR's first event code, 0 without RandR
    std::shared_ptr<const X11DesktopState> state_; // null until the first reading
    std::map<std::uint32_t, std::uint32_t> clientOfFrame_;
    // Where the last readings began: events of older changes are in them already.
    std::uint32_t everythingReadFrom_ = 0;
    std::map<std::uint32_t, std::uint32_t> windowReadFrom_;
    bool rootStale_ = true;
    bool windowsStale_ = false; // every window, as when a frame nobody knows moved
    std::set<std::uint32_t> staleWindows_;
};

} // namespace wynfold::platform::x11
