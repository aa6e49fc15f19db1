// Every change the backend makes on the X server goes through this one class: requests to the
// window manager (EWMH client messages to the root window) and the backend's own record on the
// root window. The rest of the backend only reads and plans. Requests are sent without waiting;
// the window manager carries them out later, and callers verify by reading again: every request
// marks what it touches for X11StateCache to read again, and a move or a workspace asked
// for makes the next reading wait a moment for the manager's answer.
#pragma once

#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11DesktopState.h"
#include "Platform/X11/X11StateCache.h"
#include "WynfoldCore/Geometry/Point.h"
#include "WynfoldCore/Geometry/Size.h"

#include <string>

namespace wynfold::platform::x11 {

class X11Writer {
public:
    X11Writer(X11Connection& connection, X11StateCache& cache)
        : connection_(connection)
        , cache_(cache) {}

    // Puts the window's outer frame, decorations included, with its top-left corner at `origin`.
    void moveFrame(const X11ClientWindow& window, Point origin);
    // Gives the window an outer frame of `size`, its top-left corner staying put; the window
    // manager may round it to the window's resize increments.
    void resizeFrame(const X11ClientWindow& window, Size size);
    // Puts the window on a workspace (0-based).
    void moveToWorkspace(const X11ClientWindow& window, std::uint32_t workspace);
    void minimize(const X11ClientWindow& window);
    void unminimize(const X11ClientWindow& window);
    // Brings the window to the front of the stack without giving it the focus.
    void raise(const X11ClientWindow& window);
    // Focuses the window, showing its workspace.
    void activate(const X11ClientWindow& window);

    void showWorkspace(std::uint32_t workspace);
    void setWorkspaceCount(std::uint32_t count);

    // Stores the backend's Desktop record on the root window.
    void storeRecord(const std::string& encoded);

private:
    // A maximized window keeps its maximized size; a frame written for it must end that first.
    void leaveMaximized(const X11ClientWindow& window);
    // Whether the next reading waits for the window manager to carry a write out.
    enum class NextReading { awaitsAnswer, atOnce };
    void moveResize(const X11ClientWindow& window, std::uint32_t flags, Point origin, Size client,
                    NextReading next);
    void send(const X11ClientWindow& window);
    void sendAboutRoot();

    X11Connection& connection_;
    X11StateCache& cache_;
};

} // namespace wynfold::platform::x11
