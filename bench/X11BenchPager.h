// The X11 benchmarks' own view of the session, as a pager has it: one X connection that asks the
// window manager for moves with client messages to the root and reads where windows are, every
// request of a reading sent before any reply is awaited. It starts no process, so what it costs
// does not grow with the machine's load the way running wmctrl and xprop per window does.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace wynfold::x11bench {

// Where a client window shows: its workspace, its outer frame (x, y, width, height, with the
// window manager's decorations) and the client's own size.
struct PagerPlacement {
    std::uint32_t id = 0;
    int workspace = 0; // -1 on every workspace
    std::vector<int> frame;
    int clientWidth = 0;
    int clientHeight = 0;
};

class X11BenchPager {
public:
    explicit X11BenchPager(const std::string& display) {
        if (display.empty())
            return;
        int screen = 0;
        connection_ = xcb_connect(display.c_str(), &screen);
        if (xcb_connection_has_error(connection_))
            return;
        ewmh_ = std::make_unique<xcb_ewmh_connection_t>();
        if (!xcb_ewmh_init_atoms_replies(ewmh_.get(), xcb_ewmh_init_atoms(connection_, ewmh_.get()),
                                         nullptr)) {
            ewmh_.reset();
            return;
        }
        screen_ = screen;
        root_ = ewmh_->screens[screen]->root;
    }
    ~X11BenchPager() {
        if (ewmh_)
            xcb_ewmh_connection_wipe(ewmh_.get());
        if (connection_)
            xcb_disconnect(connection_);
    }
    X11BenchPager(const X11BenchPager&) = delete;
    X11BenchPager& operator=(const X11BenchPager&) = delete;

    bool connected() const { return ewmh_ != nullptr; }

    // Asks for the window on `workspace` with its outer frame's top-left corner at (x, y) and a
    // client of width × height, as a pager would; sent at once, answered by the window manager in
    // its own time.
    void move(std::uint32_t id, int workspace, int x, int y, int width, int height) {
        xcb_ewmh_request_change_wm_desktop(ewmh_.get(), screen_, id,
                                           static_cast<std::uint32_t>(workspace),
                                           XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
        const auto all = static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(
            XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y |
            XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT);
        xcb_ewmh_request_moveresize_window(
            ewmh_.get(), screen_, id, XCB_GRAVITY_NORTH_WEST, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
            all, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
            static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
        xcb_flush(connection_);
    }

    // The windows of `ids` that show, in that order; a window that is gone or not yet managed is
    // left out.
    std::vector<PagerPlacement> read(const std::vector<std::uint32_t>& ids) const {
        struct Asked {
            xcb_get_property_cookie_t desktop, extents;
            xcb_translate_coordinates_cookie_t origin;
            xcb_get_geometry_cookie_t size;
        };
        std::vector<Asked> asked;
        for (const auto id : ids)
            asked.push_back({xcb_ewmh_get_wm_desktop(ewmh_.get(), id),
                             xcb_ewmh_get_frame_extents(ewmh_.get(), id),
                             xcb_translate_coordinates(connection_, id, root_, 0, 0),
                             xcb_get_geometry(connection_, id)});
        std::vector<PagerPlacement> placed;
        for (std::size_t index = 0; index < ids.size(); ++index) {
            std::uint32_t desktop = 0;
            xcb_ewmh_get_extents_reply_t extents{};
            const bool hasDesktop =
                xcb_ewmh_get_wm_desktop_reply(ewmh_.get(), asked[index].desktop, &desktop, nullptr);
            const bool hasExtents = xcb_ewmh_get_frame_extents_reply(
                ewmh_.get(), asked[index].extents, &extents, nullptr);
            const Reply<xcb_translate_coordinates_reply_t> origin(
                xcb_translate_coordinates_reply(connection_, asked[index].origin, nullptr));
            const Reply<xcb_get_geometry_reply_t> size(
                xcb_get_geometry_reply(connection_, asked[index].size, nullptr));
            if (!hasDesktop || !hasExtents || !origin || !size)
                continue;
            const int left = static_cast<int>(extents.left), top = static_cast<int>(extents.top);
            placed.push_back({ids[index],
                              desktop == 0xFFFFFFFF ? -1 : static_cast<int>(desktop),
                              {origin->dst_x - left, origin->dst_y - top,
                               size->width + left + static_cast<int>(extents.right),
                               size->height + top + static_cast<int>(extents.bottom)},
                              size->width,
                              size->height});
        }
        return placed;
    }

    // How many windows the window manager lists as managed now.
    std::size_t managedCount() const {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, root_, ewmh_->_NET_CLIENT_LIST,
                                                    XCB_ATOM_WINDOW, 0, 1u << 20),
                                   nullptr));
        return reply ? static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4 : 0;
    }

private:
    struct FreeReply {
        void operator()(void* reply) const { std::free(reply); }
    };
    template <class T> using Reply = std::unique_ptr<T, FreeReply>;

    xcb_connection_t* connection_ = nullptr;
    std::unique_ptr<xcb_ewmh_connection_t> ewmh_;
    int screen_ = 0;
    xcb_window_t root_ = XCB_NONE;
};

} // namespace wynfold::x11bench
