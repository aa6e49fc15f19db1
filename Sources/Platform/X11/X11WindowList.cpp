// The client windows as the backend's window list, and a window's own icon.
#include "Platform/X11/X11WindowList.h"

#include "Platform/X11/X11WindowIcon.h"

namespace wynfold::platform::x11 {
namespace {

// The window server's layers that the system tells apart: the desktop below everything,
// ordinary windows at 0, floating panels at 3 and docks at 20.
constexpr std::int64_t desktopLayer = -2147483623;
constexpr std::int64_t floatingLayer = 3;
constexpr std::int64_t dockLayer = 20;

// Utility, toolbar and menu windows share the floating layer 3, while dialogs and splash screens
// stay at 0 with ordinary windows.
std::int64_t layer(X11WindowType type) {
    switch (type) {
    case X11WindowType::desktop:
        return desktopLayer;
    case X11WindowType::dock:
        return dockLayer;
    case X11WindowType::utility:
    case X11WindowType::toolbar:
    case X11WindowType::menu:
        return floatingLayer;
    case X11WindowType::normal:
    case X11WindowType::dialog:
    case X11WindowType::splash:
    case X11WindowType::other:
        return 0;
    }
    // Reached only by a value outside the enumerators, which then counts as an ordinary window.
    return 0;
}

} // namespace

std::optional<std::vector<WindowListEntry>>
X11WindowList::copyWindowList(WindowListQuery query, std::uint32_t referenceWindow) {
    // Windows, owner names and on-screen state are all worked out from this one snapshot, so an
    // entry does not mix two states of the desktop.
    const auto current = core_.snapshot();
    // Without a window manager the list is absent, which a caller can tell from a desktop that has
    // no windows.
    if (!current->state.windowManager)
        return std::nullopt;
    const auto& apps = apps_.table(current);
    const auto entry = [&](const X11ClientWindow& window) {
        // A window with no process id, or whose process is not in the table, keeps its entry but
        // has no owner name.
        const auto app = window.pid ? apps.byPID.find(*window.pid) : apps.byPID.end();
        return WindowListEntry{
            .layer = layer(window.type),
            .number = window.id,
            .ownerPID = window.pid,
            .ownerName =
                app == apps.byPID.end() ? std::nullopt : apps.running[app->second].localizedName,
            .bounds = window.frame,
            .isOnScreen = current->layout.isOnScreen(window),
            .title = window.title,
        };
    };
    std::vector<WindowListEntry> entries;
    // An unknown reference window gives an empty list, not an absent one; a desktop window asked
    // for this way is returned.
    if (query == WindowListQuery::includingWindow) {
        if (const auto* window = current->window(referenceWindow))
            entries.push_back(entry(*window));
        return entries;
    }
    entries.reserve(current->state.windows.size());
    // `all` keeps the desktop windows; another query that gets here drops them and leaves the
    // order as it was.
    for (const auto& window : current->state.windows)
        if (query == WindowListQuery::all || window.type != X11WindowType::desktop)
            entries.push_back(entry(window));
    return entries;
}

std::optional<WindowIconImage> X11WindowList::copyWindowIcon(std::uint32_t window,
                                                             int preferredSize) {
    auto& connection = core_.connection();
    auto pending =
        connection.property(window, connection.ewmh()._NET_WM_ICON, PropertySize::windowIcon);
    const auto reply = pending.take();
    const auto words = cardinals(reply.get());
    return chooseWindowIcon(words, preferredSize);
}

} // namespace wynfold::platform::x11
