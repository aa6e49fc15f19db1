/*
 * Opens a connection to the X server and readies it for the backend, then serves property requests
 * and decodes window text. Callers enter through open, which hands back either a fully prepared
 * connection or null. The constructor does the setup in one pass: it finds the screen, interns
 * atoms and queries extensions, and marks failure by leaving a member null for open to check.
 * Requests are sent in groups before their replies are read, so startup waits on few round trips.
 */
#include "Platform/X11/X11Connection.h"

#include "WynfoldCore/Text/UTF8Repair.h"

#include <cstring>
#include <utility>
#include <xcb/randr.h>
#include <xcb/res.h>
#include <xcb/xinerama.h>

namespace wynfold::platform::x11 {
namespace {

using PendingAtom =
    PendingReply<xcb_intern_atom_reply_t, xcb_intern_atom_cookie_t, xcb_intern_atom_reply>;

PendingAtom internAtom(xcb_connection_t* connection, const char* name) {
    return {connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name)};
}

// Waits for the reply if it has not arrived. A failed request gives XCB_ATOM_NONE, so one missing
// atom does not stop the connection from opening.
xcb_atom_t atomOf(PendingAtom& pending) {
    auto reply = pending.take();
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool isPresent(xcb_connection_t* connection, xcb_extension_t* extension) {
    const auto* data = xcb_get_extension_data(connection, extension);
    return data && data->present;
}

// Asks for the extensions' versions, which the protocol requires before their other requests;
// a request to an extension the server lacks would close the connection.
X11Extensions queryExtensions(xcb_connection_t* connection) {
    // The three prefetches go out together; without them each isPresent call below would wait for
    // a round trip of its own.
    xcb_prefetch_extension_data(connection, &xcb_randr_id);
    xcb_prefetch_extension_data(connection, &xcb_res_id);
    xcb_prefetch_extension_data(connection, &xcb_xinerama_id);
    const bool hasRandR = isPresent(connection, &xcb_randr_id);
    const bool hasXRes = isPresent(connection, &xcb_res_id);
    X11Extensions found{.xinerama = isPresent(connection, &xcb_xinerama_id)};
    using PendingRandR =
        PendingReply<xcb_randr_query_version_reply_t, xcb_randr_query_version_cookie_t,
                     xcb_randr_query_version_reply>;
    using PendingXRes = PendingReply<xcb_res_query_version_reply_t, xcb_res_query_version_cookie_t,
                                     xcb_res_query_version_reply>;
    // Held as optionals so that both version requests can be sent before either reply is awaited,
    // and so that an absent extension is sent nothing.
    std::optional<PendingRandR> randr;
    std::optional<PendingXRes> xres;
    if (hasRandR)
        randr.emplace(connection, xcb_randr_query_version(connection, 1, 5));
    if (hasXRes)
        xres.emplace(connection, xcb_res_query_version(connection, 1, 2));
    // Monitor requests came with RandR 1.5: a server answering 1.4 leaves the flag false, while
    // 1.5 or 2.0 sets it. A failed reply leaves it false too.
    if (randr)
        if (auto reply = randr->take())
            found.randrMonitors = reply->major_version > 1 ||
                                  (reply->major_version == 1 && reply->minor_version >= 5);
    // The same comparison for X-Resource, where asking for client ids needs 1.2.
    if (xres)
        if (auto reply = xres->take())
            found.clientIDs =
                reply->server_major > 1 || (reply->server_major == 1 && reply->server_minor >= 2);
    return found;
}

} // namespace

std::unique_ptr<X11Connection> X11Connection::open(const std::optional<std::string>& display) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display ? display->c_str() : nullptr, &screenNumber);
    // xcb_connect returns an object even when it fails, so the error state has to be checked, and
    // the failed object still has to be disconnected to free it.
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    std::string name = display.value_or("");
    if (name.empty())
        if (const char* fromEnvironment = std::getenv("DISPLAY"))
            name = fromEnvironment;
    std::unique_ptr<X11Connection> opened(
        new X11Connection(connection, screenNumber, std::move(name)));
    // Returning null destroys `opened`, whose destructor closes the connection, so nothing needs
    // releasing here.
    if (!opened->screen_ || opened->ewmh_.connection == nullptr)
        return nullptr;
    return opened;
}

X11Connection::X11Connection(xcb_connection_t* connection, int screenNumber,
                             std::string displayName)
    : connection_(connection)
    , screenNumber_(screenNumber)
    , displayName_(std::move(displayName))
    , textDecoder_(displayName_) {
    // Sequence numbers start again with every connection.
    x11TrafficCounter.highestSent = x11TrafficCounter.coveredThrough = 0;
    // Screens come as a list without numbers, so they are counted until the index matches. If none
    // does, screen_ is not set here and open gives up.
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int index = 0; roots.rem; xcb_screen_next(&roots), ++index)
        if (index == screenNumber_)
            screen_ = roots.data;
    // Every atom request goes out before the first reply is read.
    xcb_intern_atom_cookie_t* ewmhCookies = xcb_ewmh_init_atoms(connection_, &ewmh_);
    PendingAtom role = internAtom(connection_, "WM_WINDOW_ROLE");
    PendingAtom changeState = internAtom(connection_, "WM_CHANGE_STATE");
    PendingAtom edid = internAtom(connection_, "EDID");
    PendingAtom record = internAtom(connection_, desktopRecordProperty);
    // A null connection is the mark of failed EWMH setup: open reads it as failure, and the
    // destructor then skips the wipe.
    if (!ewmhCookies || !xcb_ewmh_init_atoms_replies(&ewmh_, ewmhCookies, nullptr))
        ewmh_.connection = nullptr;
    atoms_.windowRole = atomOf(role);
    atoms_.changeState = atomOf(changeState);
    atoms_.edid = atomOf(edid);
    atoms_.desktopRecord = atomOf(record);
    extensions_ = queryExtensions(connection_);
}

X11Connection::~X11Connection() {
    // The EWMH data is freed before the connection it was set up on is closed.
    if (ewmh_.connection)
        xcb_ewmh_connection_wipe(&ewmh_);
    xcb_disconnect(connection_);
}

std::uint32_t X11Connection::resourceBase() const {
    return xcb_get_setup(connection_)->resource_id_base;
}

PendingProperty X11Connection::property(xcb_window_t window, xcb_atom_t property,
                                        PropertySize size) const {
    // The request counts in 32-bit units.
    const auto longLength = static_cast<std::uint32_t>(size) / 4;
    return {connection_, xcb_get_property(connection_, 0, window, property,
                                          XCB_GET_PROPERTY_TYPE_ANY, 0, longLength)};
}

// Missing replies, plain strings and UTF-8 go to text(); other encodings, such as compound text,
// go through the decoder. Empty or undecodable text gives no value.
std::optional<std::string> X11Connection::windowText(const xcb_get_property_reply_t* reply) const {
    if (!reply || reply->type == XCB_ATOM_NONE || reply->type == XCB_ATOM_STRING ||
        reply->type == ewmh_.UTF8_STRING)
        return text(reply, ewmh_.UTF8_STRING);
    auto bytes = rawText(reply);
    if (bytes.empty())
        return std::nullopt;
    // Only the part before the first NUL is kept, so the bytes "ab", NUL, "cd" decode as "ab".
    if (const auto end = bytes.find('\0'); end != std::string::npos)
        bytes.resize(end);
    auto decoded = textDecoder_.decode(reply->type, bytes);
    if (!decoded)
        return std::nullopt;
    return withInvalidUTF8Replaced(std::move(*decoded));
}

} // namespace wynfold::platform::x11
