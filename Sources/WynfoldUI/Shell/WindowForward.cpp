#include "WynfoldUI/Shell/WindowForward.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <xcb/xcb.h>

namespace wynfold::ui {
namespace {

constexpr std::uint32_t everyWorkspace = 0xFFFFFFFF;
// EWMH's source indication of a pager: the request stands for the user's own choice.
constexpr std::uint32_t fromPager = 2;
constexpr std::chrono::milliseconds lookAgain{50};

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_connection_t* x11Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The first 32-bit value of a property, absent when there is none.
std::optional<std::uint32_t> cardinal(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t property) {
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 1),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

xcb_window_t rootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The atoms the window manager is asked and watched through.
struct Names {
    xcb_atom_t currentDesktop, windowDesktop, activeWindow;
};

void sendToRoot(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                std::array<std::uint32_t, 5> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    for (std::size_t index = 0; index < data.size(); ++index)
        message.data.data32[index] = data[index];
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

// Whether the window manager shows the window as the active one on the workspace the user is on.
bool isInFront(xcb_connection_t* connection, xcb_window_t window, const Names& names) {
    const auto root = rootOf(connection);
    const auto current = cardinal(connection, root, names.currentDesktop);
    const auto desktop = cardinal(connection, window, names.windowDesktop);
    const bool onCurrent = !current || !desktop || desktop == current || desktop == everyWorkspace;
    return onCurrent && cardinal(connection, root, names.activeWindow) == window;
}

// Asks the window manager to move the window to the user's workspace and to activate it.
void ask(xcb_connection_t* connection, xcb_window_t window, const Names& names) {
    const auto current = cardinal(connection, rootOf(connection), names.currentDesktop);
    const auto desktop = cardinal(connection, window, names.windowDesktop);
    if (current && desktop && desktop != current && desktop != everyWorkspace)
        sendToRoot(connection, window, names.windowDesktop, {*current, fromPager, 0, 0, 0});
    // No timestamp of a user action is at hand: the pager's source stands for one.
    sendToRoot(connection, window, names.activeWindow, {fromPager, XCB_CURRENT_TIME, 0, 0, 0});
    xcb_flush(connection);
}

} // namespace

void WindowForward::bring(QWidget& window, std::function<void(bool shown)> done) {
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
    auto* connection = x11Connection();
    if (!connection) {
        QTimer::singleShot(0, &window, [done = std::move(done)] { done(true); });
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const Names names{atom(connection, "_NET_CURRENT_DESKTOP"), atom(connection, "_NET_WM_DESKTOP"),
                      atom(connection, "_NET_ACTIVE_WINDOW")};
    ask(connection, id, names);

    // Looked at again until the window manager has done it or the patience has run out; a
    // window shown again after a minimise is mapped a moment later, so it is asked once more.
    auto* watch = new QTimer(&window);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    QObject::connect(watch, &QTimer::timeout, watch,
                     [watch, deadline, askedAgain = false, connection, id, names,
                      done = std::move(done)]() mutable {
                         const bool shown = isInFront(connection, id, names);
                         const auto now = std::chrono::steady_clock::now();
                         if (!shown && now < deadline) {
                             if (!askedAgain && now > deadline - patience / 2) {
                                 askedAgain = true;
                                 ask(connection, id, names);
                             }
                             return;
                         }
                         watch->stop();
                         watch->deleteLater();
                         done(shown);
                     });
    watch->start(lookAgain);
}

} // namespace wynfold::ui
