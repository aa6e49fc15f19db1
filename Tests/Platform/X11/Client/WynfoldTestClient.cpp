// A small X client for the end-to-end tests: it opens windows with the title, class, role, type
// and size hints it is given, prints its pid and the windows' XIDs, and lives until its windows
// are closed or it is killed.
//
//   wynfold-x11-test-client [window options] [--window [window options]]...
//     --title TEXT            --class INSTANCE,CLASS      --role ROLE
//     --type normal|dialog|utility|dock                   --geometry WxH+X+Y
//     --fixed-size            --increments WxH            --base WxH
//     --strut-bottom PIXELS (with --strut-span X1,X2)     --desktop N
//     --no-pid (leave out _NET_WM_PID, as some real clients do)
//     --quiet (print nothing: when a launcher, not the test harness, starts it)
//     --retitle-rate N (give the first window a new title N times a second, as a terminal
//                       printing its title in a loop does: the title, a space and a count)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

namespace {

// The defaults describe a complete plain window, so an option only has to name what differs.
// Several values double as "leave this out", and openWindow and setSizeHints then skip the
// property or hint.
struct WindowSpec {
    std::string title = "Wynfold test window";
    std::string instanceName = "wynfold-test-client";
    std::string className = "WynfoldTestClient";
    // While this is empty, WM_WINDOW_ROLE is not set at all.
    std::string role;
    std::string type = "normal";
    int width = 400, height = 300, x = 100, y = 100;
    bool fixedSize = false;
    // Both increments must be above zero to take effect, and the base size is sent only along with
    // them.
    int incrementWidth = 0, incrementHeight = 0, baseWidth = 0, baseHeight = 0;
    int strutBottom = 0, strutStartX = 0, strutEndX = 0;
    // Zero is a real desktop, so -1 is what stands for not asking for one.
    int desktop = -1;
};

struct Options {
    // One window exists from the start, so options given before the first --window describe it,
    // and a run without arguments still opens a window.
    std::vector<WindowSpec> windows{WindowSpec{}};
    bool setPID = true;
    bool quiet = false;
    int retitleRate = 0; // new titles a second, 0 for none
};

// Without the separator both outputs keep their earlier values. Otherwise "8x16" gives 8 and 16,
// because atoi stops at the first character that is not part of the number.
bool pair(const char* text, char separator, int& first, int& second) {
    const char* split = std::strchr(text, separator);
    if (!split)
        return false;
    first = std::atoi(text);
    second = std::atoi(split + 1);
    return true;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // The reference is taken anew on each turn because adding a window can move the vector's
        // elements. That also makes options after --window apply to the new window.
        WindowSpec& wanted = options.windows.back();
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // This runs only once the flag's name has matched, because it stands to the right of &&,
        // so the index skips a value only for a flag that takes one. When the value is missing it
        // returns false, the remaining comparisons fail too, and the unknown-option branch ends
        // the parse.
        const auto needs = [&]() {
            if (!value)
                std::fprintf(stderr, "%s needs a value\n", flag.c_str());
            ++i;
            return value != nullptr;
        };
        if (flag == "--window")
            options.windows.push_back(WindowSpec{});
        else if (flag == "--no-pid")
            options.setPID = false;
        else if (flag == "--quiet")
            options.quiet = true;
        else if (flag == "--fixed-size")
            wanted.fixedSize = true;
        else if (flag == "--title" && needs())
            wanted.title = value;
        else if (flag == "--role" && needs())
            wanted.role = value;
        else if (flag == "--type" && needs())
            wanted.type = value;
        else if (flag == "--retitle-rate" && needs())
            options.retitleRate = std::atoi(value);
        else if (flag == "--desktop" && needs())
            wanted.desktop = std::atoi(value);
        else if (flag == "--strut-bottom" && needs())
            wanted.strutBottom = std::atoi(value);
        else if (flag == "--strut-span" && needs())
            pair(value, ',', wanted.strutStartX, wanted.strutEndX);
        else if (flag == "--increments" && needs())
            pair(value, 'x', wanted.incrementWidth, wanted.incrementHeight);
        else if (flag == "--base" && needs())
            pair(value, 'x', wanted.baseWidth, wanted.baseHeight);
        else if (flag == "--class" && needs()) {
            const std::string text = value;
            const auto comma = text.find(',');
            // Without a comma, find returns npos and substr takes the whole text, so "--class Foo"
            // sets both names to Foo, while "foo,Bar" splits into foo and Bar.
            wanted.instanceName = text.substr(0, comma);
            wanted.className = comma == std::string::npos ? text : text.substr(comma + 1);
        } else if (flag == "--geometry" && needs()) {
            // The signs are read as part of the numbers, which is why the format has none:
            // "640x480+10-20" gives 640, 480, 10 and -20. The last is a plain negative coordinate,
            // not a distance from the far edge.
            if (std::sscanf(value, "%dx%d%d%d", &wanted.width, &wanted.height, &wanted.x,
                            &wanted.y) != 4)
                return false;
        } else if (flag.rfind("--", 0) == 0) {
            std::fprintf(stderr, "unknown option %s\n", flag.c_str());
            return false;
        }
        // Anything else (such as arguments appended by a launcher) is accepted and ignored.
    }
    return true;
}

// The zero argument lets the server create the atom if no client has used the name yet. Each call
// waits for its reply, and a failed request gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

xcb_atom_t windowType(const xcb_ewmh_connection_t& ewmh, const std::string& type) {
    if (type == "dialog")
        return ewmh._NET_WM_WINDOW_TYPE_DIALOG;
    if (type == "utility")
        return ewmh._NET_WM_WINDOW_TYPE_UTILITY;
    if (type == "dock")
        return ewmh._NET_WM_WINDOW_TYPE_DOCK;
    // Any unrecognised type also ends up here, so a misspelt --type opens a normal window.
    return ewmh._NET_WM_WINDOW_TYPE_NORMAL;
}

void setSizeHints(xcb_connection_t* connection, xcb_window_t window, const WindowSpec& wanted) {
    xcb_size_hints_t hints{};
    // The 1 marks the position as chosen by the user, which window managers tend to respect more
    // than one chosen by the program.
    xcb_icccm_size_hints_set_position(&hints, 1, wanted.x, wanted.y);
    xcb_icccm_size_hints_set_size(&hints, 1, wanted.width, wanted.height);
    if (wanted.fixedSize) {
        // An equal minimum and maximum is how a client says that its window cannot be resized.
        xcb_icccm_size_hints_set_min_size(&hints, wanted.width, wanted.height);
        xcb_icccm_size_hints_set_max_size(&hints, wanted.width, wanted.height);
    }
    if (wanted.incrementWidth > 0 && wanted.incrementHeight > 0) {
        // A window manager that follows these hints picks sizes of base plus a whole number of
        // steps: with a base width of 4 and a step of 8, 404 fits as 4 + 50 * 8.
        xcb_icccm_size_hints_set_resize_inc(&hints, wanted.incrementWidth, wanted.incrementHeight);
        xcb_icccm_size_hints_set_base_size(&hints, wanted.baseWidth, wanted.baseHeight);
    }
    // With this gravity the requested position is that of the outer top-left corner, the manager's
    // frame included.
    xcb_icccm_size_hints_set_win_gravity(&hints, XCB_GRAVITY_NORTH_WEST);
    xcb_icccm_set_wm_normal_hints(connection, window, &hints);
}

// Properties and hints are set before the window is mapped, so a window manager finds them when it
// first handles the window. The requests are only queued here; main flushes them once all windows
// have been made.
xcb_window_t openWindow(xcb_connection_t* connection, xcb_ewmh_connection_t& ewmh,
                        xcb_screen_t* screen, const WindowSpec& wanted, bool setPID,
                        xcb_atom_t deleteWindow, xcb_atom_t protocols, xcb_atom_t roleAtom) {
    const xcb_window_t window = xcb_generate_id(connection);
    // The values must follow the order of the mask bits, lowest first: background pixel, then
    // event mask.
    const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root,
                      static_cast<std::int16_t>(wanted.x), static_cast<std::int16_t>(wanted.y),
                      static_cast<std::uint16_t>(wanted.width),
                      static_cast<std::uint16_t>(wanted.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    // The title goes into both _NET_WM_NAME and the older WM_NAME, so readers of either see it.
    // Retitling in main has to update both as well.
    xcb_ewmh_set_wm_name(&ewmh, window, static_cast<std::uint32_t>(wanted.title.size()),
                         wanted.title.c_str());
    xcb_icccm_set_wm_name(connection, window, XCB_ATOM_STRING, 8,
                          static_cast<std::uint32_t>(wanted.title.size()), wanted.title.c_str());
    // WM_CLASS holds two strings, each ended by a null byte, and size() counts those bytes: "a"
    // and "B" make 4. Appending the null as a char matters, since a "\0" literal would add
    // nothing.
    const std::string wmClass = wanted.instanceName + '\0' + wanted.className + '\0';
    xcb_icccm_set_wm_class(connection, window, static_cast<std::uint32_t>(wmClass.size()),
                           wmClass.c_str());
    if (!wanted.role.empty())
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, roleAtom, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(wanted.role.size()), wanted.role.c_str());
    xcb_atom_t type = windowType(ewmh, wanted.type);
    xcb_ewmh_set_wm_window_type(&ewmh, window, 1, &type);
    if (setPID)
        xcb_ewmh_set_wm_pid(&ewmh, window, static_cast<std::uint32_t>(getpid()));
    if (wanted.desktop >= 0)
        xcb_ewmh_set_wm_desktop(&ewmh, window, static_cast<std::uint32_t>(wanted.desktop));
    // With --strut-bottom 40 and --strut-span 0,1919 the window asks for 40 pixels along the
    // bottom edge, from column 0 to column 1919.
    if (wanted.strutBottom > 0) {
        xcb_ewmh_wm_strut_partial_t strut{};
        strut.bottom = static_cast<std::uint32_t>(wanted.strutBottom);
        strut.bottom_start_x = static_cast<std::uint32_t>(wanted.strutStartX);
        strut.bottom_end_x = static_cast<std::uint32_t>(wanted.strutEndX);
        xcb_ewmh_set_wm_strut_partial(&ewmh, window, strut);
    }
    // Listing WM_DELETE_WINDOW makes the window manager ask by message when the user closes the
    // window, instead of cutting the client off. The loop in main waits for that message.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1,
                        &deleteWindow);
    setSizeHints(connection, window, wanted);
    xcb_map_window(connection, window);
    return window;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options))
        return 2;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect reports failure through the connection object rather than a null pointer, so the
    // error has to be asked for.
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot connect to the display\n");
        return 1;
    }
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The iterator starts at the first screen, and the display's default one is reached by
    // stepping screenNumber times.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&roots);
    xcb_ewmh_connection_t ewmh{};
    xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr);
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(connection, "WM_DELETE_WINDOW");
    const xcb_atom_t roleAtom = atom(connection, "WM_WINDOW_ROLE");

    std::set<xcb_window_t> open;
    xcb_window_t retitled = XCB_NONE;
    // Standard output is redirected before the first printf, so the prints below need no check of
    // their own.
    if (options.quiet && !std::freopen("/dev/null", "w", stdout))
        return 1;
    std::printf("pid %d\n", static_cast<int>(getpid()));
    for (const auto& wanted : options.windows) {
        const auto window = openWindow(connection, ewmh, roots.data, wanted, options.setPID,
                                       deleteWindow, protocols, roleAtom);
        open.insert(window);
        if (retitled == XCB_NONE)
            retitled = window;
        std::printf("window 0x%x\n", window);
    }
    // The windows' requests are sent before "ready" is printed, though that does not promise that
    // they are mapped yet. The fflush is needed because output to a pipe is buffered, and a
    // waiting reader would otherwise see nothing while the client runs.
    xcb_flush(connection);
    std::printf("ready\n");
    std::fflush(stdout);

    const std::string title = options.windows.front().title;
    // This is the poll timeout in milliseconds: a rate of 20 gives 50, and -1 waits without limit
    // when no retitling is wanted.
    const int interval = options.retitleRate > 0 ? 1000 / options.retitleRate : -1;
    long titles = 0;
    while (!open.empty() && !xcb_connection_has_error(connection)) {
        // Events that xcb has already read into its own queue no longer make the socket readable,
        // so the queue is emptied before poll; otherwise a close request could sit there
        // unnoticed.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // The top bit marks events sent by another client, as a window manager's close request
            // is. Masking it off turns 161 back into 33, the client message code.
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == protocols && message->data.data32[0] == deleteWindow) {
                    xcb_destroy_window(connection, message->window);
                    // Removing the last window from the set is what ends the outer loop.
                    open.erase(message->window);
                    xcb_flush(connection);
                }
            }
            std::free(event);
        }
        pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
        // Poll returns 0 only on a timeout, so a new title is set after a full interval without
        // traffic on the socket. Once the first window is closed the titles stop, even if others
        // remain open.
        if (::poll(&socket, 1, interval) == 0 && open.contains(retitled)) {
            const auto next = title + " " + std::to_string(++titles);
            const auto length = static_cast<std::uint32_t>(next.size());
            xcb_ewmh_set_wm_name(&ewmh, retitled, length, next.c_str());
            xcb_icccm_set_wm_name(connection, retitled, XCB_ATOM_STRING, 8, length, next.c_str());
            xcb_flush(connection);
        }
    }
    xcb_ewmh_connection_wipe(&ewmh);
    xcb_disconnect(connection);
    return 0;
}
