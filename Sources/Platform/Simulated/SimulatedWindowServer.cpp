/*
 * Answers layout, membership and element queries from the desktop's displays and windows, and
 * carries out Desktop moves on them. A move rewrites a window's list of Desktops, at once or after
 * a delay, and the membership queries read that same list. A remote token leads to a window's
 * element, and windowNumber leads from an element back to its window.
 */
#include "Platform/Simulated/SimulatedWindowServer.h"

#include "Platform/Simulated/SimulatedDesktop.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace wynfold::platform::simulated {

std::optional<nlohmann::json> SimulatedWindowServer::copyManagedDisplaySpaces(std::int32_t) {
    const bool separateSpaces = desktop_.separateSpaces_;
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& screen : desktop_.displays_) {
        if (!screen.isConnected || !screen.isInDesktopLayout)
            continue;
        nlohmann::json spaces = nlohmann::json::array();
        for (const auto& space : screen.spaces)
            spaces.push_back({{"ManagedSpaceID", space.id},
                              {"type", space.isFullscreen ? 4 : 0},
                              {"uuid", space.uuid}});
        // Screens that share their Desktops appear as one entry that names no screen.
        nlohmann::json entry{
            {"Display Identifier", separateSpaces ? screen.uuid : std::string("Main")},
            {"Spaces", spaces}};
        // Without this flag the key is missing altogether, so a reader of the layout must cope
        // with an entry that has no "Current Space".
        if (screen.reportsCurrentSpace)
            entry["Current Space"] = {{"ManagedSpaceID", screen.currentSpace}};
        entries.push_back(std::move(entry));
        // The first connected display in the layout stands for all when Desktops are shared. Two
        // such screens with three Desktops each give one entry with three Desktops, not two
        // entries.
        if (!separateSpaces)
            break;
    }
    return entries;
}

std::optional<std::vector<std::uint64_t>>
SimulatedWindowServer::copySpacesForWindows(std::int32_t, std::uint32_t,
                                            const std::vector<std::int32_t>& windows) {
    // Collects the union in the order first met: windows on {3, 5} and {5, 7} give {3, 5, 7}.
    // Unknown window numbers add nothing, so the result can be empty but is never nullopt.
    std::vector<std::uint64_t> spaces;
    for (auto number : windows)
        if (const SimulatedWindow* found = desktop_.window(static_cast<std::uint32_t>(number)))
            for (auto space : found->spaces)
                if (std::find(spaces.begin(), spaces.end(), space) == spaces.end())
                    spaces.push_back(space);
    return spaces;
}

std::optional<std::vector<std::uint32_t>> SimulatedWindowServer::copyWindowsWithOptionsAndTags(
    std::int32_t, std::int32_t, const std::vector<std::int64_t>& spaces, std::uint32_t options,
    std::uint64_t, std::uint64_t) {
    // The whole value is compared, so any options other than exactly orderedIn list ordered-out
    // windows as well.
    const bool onlyOrderedIn = options == static_cast<std::uint32_t>(SpaceWindowOptions::orderedIn);
    std::vector<std::uint32_t> numbers;
    for (const auto& candidate : desktop_.windows_) {
        const bool onSpace = std::any_of(spaces.begin(), spaces.end(), [&](std::int64_t space) {
            return candidate.isOnSpace(static_cast<std::uint64_t>(space));
        });
        if (onSpace && (!onlyOrderedIn || desktop_.isOrderedIn(candidate)))
            numbers.push_back(candidate.number);
    }
    return numbers;
}

std::pair<AXError, std::uint32_t> SimulatedWindowServer::windowNumber(const AXElement& element) {
    // An element that no longer resolves is invalid, while one that resolves to something other
    // than a window is a plain failure.
    const ElementTarget* resolved = desktop_.target(element);
    if (!resolved)
        return {AXError::invalidUIElement, 0};
    if (resolved->kind != ElementTarget::Kind::window)
        return {AXError::failure, 0};
    // The target names its window only by number, so the window itself has to be looked up before
    // the number is handed out.
    if (!desktop_.window(resolved->window))
        return {AXError::invalidUIElement, 0};
    return {AXError::success, resolved->window};
}

std::optional<AXElement>
SimulatedWindowServer::createElementWithRemoteToken(const RemoteToken::Bytes& bytes) {
    // Making an element by token is a round trip to the app, short but not free.
    desktop_.clock_.spend(seconds(0.0002));
    // Time and count are charged before the token is parsed, so a malformed token costs as much as
    // a good one.
    ++desktop_.remoteElementRequests_;
    const auto token = RemoteToken::parse(bytes);
    if (!token)
        return std::nullopt;
    // Both the pid and the element number must match. The result carries the node the window has
    // now, not one from an earlier time.
    for (const auto& candidate : desktop_.windows_)
        if (candidate.pid == token->pid && candidate.remoteElementID == token->elementID)
            return AXElement(candidate.elementNode, candidate.pid);
    return std::nullopt;
}

bool SimulatedWindowServer::moveWindowsToManagedSpace(const std::vector<std::int32_t>& windows,
                                                      std::uint64_t spaceID) {
    for (auto number : windows) {
        const SimulatedWindow* moving = desktop_.window(static_cast<std::uint32_t>(number));
        if (!moving || moving->ignoresSpaceMoves)
            continue;
        // Captures the window's number instead of a pointer, because the window may be gone when a
        // delayed move runs. The target Desktop is checked at that time too, so a move to a
        // Desktop that no display holds any more does nothing and is not recorded.
        const auto move = [number, spaceID](SimulatedDesktop& desktop) {
            SimulatedWindow* moved = desktop.window(static_cast<std::uint32_t>(number));
            if (moved && desktop.displayHoldingSpace(spaceID)) {
                // The move replaces the whole list: a window on {2, 3} sent to 7 ends up on {7}
                // alone.
                moved->spaces = {spaceID};
                desktop.spaceMoves_.push_back({moved->number, spaceID, moved->frame});
            }
        };
        // Without a delay the move is done before the call returns, so a membership query right
        // after it sees the new Desktop.
        if (moving->spaceMoveDelay == Duration{0})
            move(desktop_);
        else
            desktop_.after(moving->spaceMoveDelay, move);
    }
    // True says only that the request was taken, even if every window was skipped. To learn
    // whether a window moved, its Desktops have to be read again.
    return true;
}

std::optional<std::string> SimulatedWindowServer::serverExecutablePath() {
    return std::string(SimulatedDesktop::windowServerPath);
}

} // namespace wynfold::platform::simulated
