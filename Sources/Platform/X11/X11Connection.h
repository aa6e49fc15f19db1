// The backend's one connection to the X server, with the atoms it names, and the wrapper that
// owns a reply still to come, so that a reply nobody reads is discarded and never leaks.
#pragma once

#include "Platform/X11/X11PropertyValues.h"
#include "Platform/X11/X11TextDecoder.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace wynfold::platform::x11 {

// Frees what XCB allocated with malloc.
struct XCBFree {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <class T> using XCBPointer = std::unique_ptr<T, XCBFree>;

// For the benchmarks: the waits for replies that had to reach the server, counted once for every
// batch of requests sent before the wait began.
struct X11TrafficCounter {
    std::uint64_t roundTrips = 0;
    unsigned int highestSent = 0;    // the latest request with a reply
    unsigned int coveredThrough = 0; // replies up to here came with the last wait's
};
inline X11TrafficCounter x11TrafficCounter;

// A request whose reply has not been read. Send every request of a batch first, then read the
// replies; a pending reply that goes out of scope unread is discarded.
template <class Reply, class Cookie,
          Reply* (*fetch)(xcb_connection_t*, Cookie, xcb_generic_error_t**)>
class PendingReply {
public:
    PendingReply(xcb_connection_t* connection, Cookie cookie)
        : connection_(connection)
        , cookie_(cookie) {
        if (cookie.sequence > x11TrafficCounter.highestSent)
            x11TrafficCounter.highestSent = cookie.sequence;
    }
    PendingReply(PendingReply&& other) noexcept
        : connection_(std::exchange(other.connection_, nullptr))
        , cookie_(other.cookie_) {}
    PendingReply& operator=(PendingReply&&) = delete;
    PendingReply(const PendingReply&) = delete;
    ~PendingReply() {
        if (connection_)
            xcb_discard_reply(connection_, cookie_.sequence);
    }

    // The reply, or nothing when the request failed; reads it at most once.
    XCBPointer<Reply> take() {
        if (!connection_)
            return nullptr;
        if (cookie_.sequence > x11TrafficCounter.coveredThrough) {
            ++x11TrafficCounter.roundTrips;
            x11TrafficCounter.coveredThrough = x11TrafficCounter.highestSent;
        }
        xcb_generic_error_t* error = nullptr;
        XCBPointer<Reply> reply(fetch(std::exchange(connection_, nullptr), cookie_, &error));
        std::free(error);
        return reply;
    }

private:
    xcb_connection_t* connection_;
    Cookie cookie_;
};

using PendingProperty =
    PendingReply<xcb_get_property_reply_t, xcb_get_property_cookie_t, xcb_get_property_reply>;
using PendingGeometry =
    PendingReply<xcb_get_geometry_reply_t, xcb_get_geometry_cookie_t, xcb_get_geometry_reply>;
using PendingTranslation =
    PendingReply<xcb_translate_coordinates_reply_t, xcb_translate_coordinates_cookie_t,
                 xcb_translate_coordinates_reply>;

// Atoms outside the EWMH set that the backend reads or writes.
struct X11ExtraAtoms {
    xcb_atom_t windowRole = XCB_ATOM_NONE;  // WM_WINDOW_ROLE
    xcb_atom_t changeState = XCB_ATOM_NONE; // WM_CHANGE_STATE
    xcb_atom_t edid = XCB_ATOM_NONE;        // EDID, a RandR output property
    xcb_atom_t desktopRecord = XCB_ATOM_NONE;
};

// The extensions the backend reads monitors and owners with, as far as the server offers them.
struct X11Extensions {
    bool randrMonitors = false; // RandR 1.5 or later
    bool xinerama = false;
    bool clientIDs = false; // XRes 1.2 or later: the process behind a window
};

class X11Connection {
public:
    // The root property in which the backend keeps its Desktop ids for the X session.
    static constexpr const char* desktopRecordProperty = "_WYNFOLD_DESKTOPS";

    // Connects to `display` (the DISPLAY variable when absent); nothing when no server answers.
    static std::unique_ptr<X11Connection> open(const std::optional<std::string>& display);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* get() const { return connection_; }
    xcb_ewmh_connection_t& ewmh() { return ewmh_; }
    const xcb_ewmh_connection_t& ewmh() const { return ewmh_; }
    const X11ExtraAtoms& atoms() const { return atoms_; }
    const X11Extensions& extensions() const { return extensions_; }
    xcb_window_t root() const { return screen_->root; }
    int screenNumber() const { return screenNumber_; }
    // The display name to give processes started on this server, e.g. ":1".
    const std::string& displayName() const { return displayName_; }
    // The base of this client's resource ids, which names the connection on the server.
    std::uint32_t resourceBase() const;
    // What this connection asked of the server so far; asking is a request of its own.
    struct Traffic {
        std::uint64_t requests = 0;
        std::uint64_t roundTrips = 0;
    };
    Traffic traffic() const {
        const auto probe = xcb_no_operation(connection_);
        return {probe.sequence, x11TrafficCounter.roundTrips};
    }
    bool hasFailed() const { return xcb_connection_has_error(connection_) != 0; }

    // Asks for at most `size` of the property; a reply cut short is refused by the readers of
    // X11PropertyValues.
    PendingProperty property(xcb_window_t window, xcb_atom_t property, PropertySize size) const;

    // A text property as the window manager shows it, in UTF-8, up to its first NUL: UTF8_STRING
    // and STRING (Latin-1) as `text` reads them, COMPOUND_TEXT and a client's locale encoding
    // through Xlib (X11TextDecoder). Absent when it is cut short or cannot be converted.
    std::optional<std::string> windowText(const xcb_get_property_reply_t* reply) const;

private:
    X11Connection(xcb_connection_t* connection, int screenNumber, std::string displayName);

    xcb_connection_t* connection_;
    int screenNumber_;
    std::string displayName_;
    xcb_screen_t* screen_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    X11ExtraAtoms atoms_;
    X11Extensions extensions_;
    // Opens its own connection only when a title needs it.
    mutable X11TextDecoder textDecoder_;
};

using X11Traffic = X11Connection::Traffic;

} // namespace wynfold::platform::x11
