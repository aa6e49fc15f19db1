/*
 * Builds fresh entries from the desktop's windows on each call, in their stored order, and applies
 * each window's scripted quirks on the way. Whether a window is on screen is derived from the
 * active Desktops rather than stored. A read can change state, because it uses up scripted
 * omissions.
 */
#include "Platform/Simulated/SimulatedWindowList.h"

#include "Platform/Simulated/SimulatedDesktop.h"

#include <algorithm>

namespace wynfold::platform::simulated {

std::optional<std::vector<WindowListEntry>>
SimulatedWindowList::copyWindowList(WindowListQuery query, std::uint32_t referenceWindow) {
    // An unreadable list gives nullopt, while a readable one without matches gives an empty
    // vector.
    if (!desktop_.windowListReadable_)
        return std::nullopt;
    std::vector<WindowListEntry> entries;
    for (auto& listed : desktop_.windows_) {
        if (!listed.isInWindowList)
            continue;
        if (query == WindowListQuery::includingWindow && listed.number != referenceWindow)
            continue;
        // This comes after the query filter so that only reads that would return the window use up
        // a skip. With a count of 2, a query for another window leaves 2, the next two matching
        // reads omit the window and the third lists it.
        if (listed.skippedListReads > 0) {
            --listed.skippedListReads;
            continue;
        }
        const SimulatedApp* owner = desktop_.appWithPID(listed.pid);
        const auto active = desktop_.activeSpaces();
        const bool onActiveSpace =
            std::any_of(active.begin(), active.end(),
                        [&](std::uint64_t space) { return listed.isOnSpace(space); });
        entries.push_back(WindowListEntry{
            .layer = listed.layer,
            .number = listed.number,
            .ownerPID = listed.listsOwner ? std::optional<std::int32_t>(listed.pid) : std::nullopt,
            .ownerName = owner ? std::optional<std::string>(owner->name) : std::nullopt,
            .bounds = listed.listsBounds ? std::optional<Rect>(listed.frame) : std::nullopt,
            .isOnScreen = onActiveSpace && desktop_.isOrderedIn(listed),
            .title = listed.title,
        });
    }
    return entries;
}

// A simulated window has at most one icon, whatever size is asked for.
std::optional<WindowIconImage> SimulatedWindowList::copyWindowIcon(std::uint32_t window, int) {
    // An unknown window and a window without an icon both give nullopt.
    const SimulatedWindow* found = desktop_.window(window);
    return found ? found->icon : std::nullopt;
}

} // namespace wynfold::platform::simulated
