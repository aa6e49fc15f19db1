// The backend's window server: the Desktop layout of every monitor, the Desktops of windows, window
// numbers and remote elements, and moving windows to Desktops.
#include "Platform/X11/X11WindowServer.h"

#include "Platform/X11/ProcessFacts.h"
#include "Platform/X11/X11ElementNodes.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace wynfold::platform::x11 {
namespace {

constexpr int fullscreenSpaceType = 4;

// Where a window lands on another monitor: at the same offset from the usable area's corner,
// kept inside the usable area as far as it fits.
Point placedOn(const Rect& frame, const X11Monitor& from, const X11Monitor& to) {
    const Rect& target = to.usableFrame;
    double x = target.minX() + (frame.minX() - from.usableFrame.minX());
    double y = target.minY() + (frame.minY() - from.usableFrame.minY());
    x = std::max(target.minX(), std::min(x, target.maxX() - frame.width()));
    y = std::max(target.minY(), std::min(y, target.maxY() - frame.height()));
    return {x, y};
}

} // namespace

// MARK: Desktop layout and the Desktops of windows

std::int32_t X11WindowServer::mainConnectionID() {
    return static_cast<std::int32_t>(core_.connection().resourceBase());
}

std::optional<nlohmann::json> X11WindowServer::copyManagedDisplaySpaces(std::int32_t) {
    const auto current = core_.snapshot();
    if (!current->state.windowManager)
        return std::nullopt;
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& monitor : current->state.monitors) {
        nlohmann::json spaces = nlohmann::json::array();
        for (const auto& space : current->layout.spaces(monitor.screenNumber))
            spaces.push_back({{"ManagedSpaceID", space.id},
                              {"type", space.isDesktop() ? 0 : fullscreenSpaceType},
                              {"uuid", space.uuid}});
        nlohmann::json entry = {{"Display Identifier", monitor.uuid}, {"Spaces", spaces}};
        if (const auto shown = current->layout.currentSpace(monitor.screenNumber))
            entry["Current Space"] = {{"ManagedSpaceID", *shown}};
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<std::vector<std::uint64_t>>
X11WindowServer::copySpacesForWindows(std::int32_t, std::uint32_t,
                                      const std::vector<std::int32_t>& windows) {
    const auto current = core_.snapshot();
    std::vector<std::uint64_t> spaces;
    for (const auto number : windows)
        if (const X11ClientWindow* window = current->window(static_cast<std::uint32_t>(number)))
            for (const auto space : current->layout.spacesOf(*window))
                if (std::find(spaces.begin(), spaces.end(), space) == spaces.end())
                    spaces.push_back(space);
    return spaces;
}

std::optional<std::vector<std::uint32_t>> X11WindowServer::copyWindowsWithOptionsAndTags(
    std::int32_t, std::int32_t, const std::vector<std::int64_t>& spaces, std::uint32_t options,
    std::uint64_t, std::uint64_t) {
    const auto current = core_.snapshot();
    if (!current->state.windowManager)
        return std::nullopt;
    const bool onlyOrderedIn = options == static_cast<std::uint32_t>(SpaceWindowOptions::orderedIn);
    const std::set<std::uint64_t> wanted(spaces.begin(), spaces.end());
    std::vector<std::uint32_t> numbers;
    for (const auto& window : current->state.windows) {
        const auto on = current->layout.spacesOf(window);
        const bool onWanted = std::any_of(
            on.begin(), on.end(), [&](std::uint64_t space) { return wanted.contains(space); });
        // A minimized window stays on its Desktop but is not shown there.
        if (onWanted && !(onlyOrderedIn && window.isHidden))
            numbers.push_back(window.id);
    }
    return numbers;
}

std::optional<std::string> X11WindowServer::serverExecutablePath() {
    // The server is the process at the other end of this connection, when it runs here.
    const auto pid = peerProcess(xcb_get_file_descriptor(core_.connection().get()));
    const auto facts = pid ? core_.processes().facts(*pid) : std::nullopt;
    return facts ? facts->executable : std::nullopt;
}

// MARK: elements by number

std::pair<AXError, std::uint32_t> X11WindowServer::windowNumber(const AXElement& element) {
    if (nodeKind(element.node()) != X11NodeKind::window)
        return {AXError::failure, 0};
    if (!core_.windowOf(element))
        return {AXError::invalidUIElement, 0};
    return {AXError::success, static_cast<std::uint32_t>(nodeValue(element.node()))};
}

std::optional<AXElement>
X11WindowServer::createElementWithRemoteToken(const RemoteToken::Bytes& bytes) {
    // An app's element ids are its windows' places in the order it created them.
    const auto token = RemoteToken::parse(bytes);
    if (!token)
        return std::nullopt;
    const auto current = core_.snapshot();
    auto owned = current->windowsOf(token->pid);
    std::sort(owned.begin(), owned.end(),
              [](const auto* a, const auto* b) { return a->id < b->id; });
    if (token->elementID >= owned.size())
        return std::nullopt;
    return core_.windowElement(*owned[token->elementID]);
}

// MARK: moving windows to Desktops

bool X11WindowServer::moveWindowsToManagedSpace(const std::vector<std::int32_t>& windows,
                                                std::uint64_t spaceID) {
    const auto current = core_.snapshot();
    const X11Space* space = current->layout.space(spaceID);
    const X11Monitor* target = space ? current->state.monitor(space->screenNumber) : nullptr;
    // Windows go to Desktops only; a fullscreen Desktop belongs to its own window.
    if (!space || !space->isDesktop() || !target)
        return true;
    for (const auto number : windows) {
        const X11ClientWindow* window = current->window(static_cast<std::uint32_t>(number));
        if (!window)
            continue;
        const X11Monitor* source = current->layout.monitorHolding(window->frame);
        if (source && source != target)
            core_.writer().moveFrame(*window, placedOn(window->frame, *source, *target));
        if (current->layout.workspaceOf(*window) != space->workspace)
            core_.writer().moveToWorkspace(*window, space->workspace);
    }
    return true;
}

} // namespace wynfold::platform::x11
