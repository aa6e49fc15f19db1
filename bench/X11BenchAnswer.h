// How long the `wynfold` program takes to answer the user: Ctrl+N pressed in its main window
// until it makes its "Save a setup" window. That is the program's own part of the answer; a
// window manager busy with thousands of other windows may show the window later still. The
// window is then closed as its close button would close it, and the probe waits for it to go.
#pragma once

#include "Support/X11Session.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace wynfold::x11bench {

class AnswerProbe {
public:
    explicit AnswerProbe(const std::string& display)
        : connection_(xcb_connect(display.c_str(), nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
        protocols_ = atom("WM_PROTOCOLS");
        deleteWindow_ = atom("WM_DELETE_WINDOW");
    }
    ~AnswerProbe() { xcb_disconnect(connection_); }
    AnswerProbe(const AnswerProbe&) = delete;
    AnswerProbe& operator=(const AnswerProbe&) = delete;

    // Seconds from the key press to the program's new window; absent when none came within
    // `limit` or the key could not be pressed.
    std::optional<double> answer(const testing::X11Session& session, std::uint32_t mainWindow,
                                 std::chrono::seconds limit) {
        drain();
        if (!session.observe({"wmctrl", "-i", "-a", std::to_string(mainWindow)}))
            return std::nullopt;
        const auto start = std::chrono::steady_clock::now();
        if (!session.observe({"xdotool", "key", "ctrl+n"}))
            return std::nullopt;
        std::vector<xcb_window_t> created;
        while (std::chrono::steady_clock::now() - start < limit) {
            while (auto* event = xcb_poll_for_event(connection_)) {
                if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY)
                    created.push_back(reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
                std::free(event);
            }
            // The title is set just after the window is made: the new windows are looked at
            // again until one has it.
            for (const auto window : created)
                if (isNamed(window, "Save a setup")) {
                    const auto seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                            .count();
                    close(window, limit);
                    return seconds;
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }

    // How many windows the window manager lists as managed now.
    std::size_t managedCount() {
        const auto list = atom("_NET_CLIENT_LIST");
        auto* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, root_, list, XCB_ATOM_WINDOW, 0, 1u << 20), nullptr);
        const auto count =
            reply ? static_cast<std::size_t>(xcb_get_property_value_length(reply)) / 4 : 0;
        std::free(reply);
        return count;
    }

private:
    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return value;
    }

    bool isNamed(xcb_window_t window, const std::string& name) {
        auto* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64),
            nullptr);
        const bool named =
            reply && xcb_get_property_value_length(reply) == static_cast<int>(name.size()) &&
            std::memcmp(xcb_get_property_value(reply), name.data(), name.size()) == 0;
        std::free(reply);
        return named;
    }

    // Asks the window to close, as the window manager's close button does, and waits for it to go.
    void close(xcb_window_t window, std::chrono::seconds limit) {
        // Its own unmapping is told to whoever asks, wherever the window manager put it.
        const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols_;
        message.data.data32[0] = deleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < limit) {
            while (auto* event = xcb_poll_for_event(connection_)) {
                const auto type = event->response_type & 0x7f;
                const bool gone =
                    (type == XCB_DESTROY_NOTIFY &&
                     reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window) ||
                    (type == XCB_UNMAP_NOTIFY &&
                     reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window == window);
                std::free(event);
                if (gone)
                    return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void drain() {
        while (auto* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
};

} // namespace wynfold::x11bench
