// The simulated window server: the window list, screens, Desktop layout, Space queries, remote
// elements and Desktop moves.
#include "Platform/Simulated/SimulatedDesktop.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace wynfold::platform::simulated {

// MARK: window list

std::optional<std::vector<WindowListEntry>>
SimulatedDesktop::copyWindowList(WindowListQuery query, std::uint32_t referenceWindow) {
    if (!windowListReadable_)
        return std::nullopt;
    std::vector<WindowListEntry> entries;
    for (auto& listed : windows_) {
        if (!listed.isInWindowList)
            continue;
        if (query == WindowListQuery::includingWindow && listed.number != referenceWindow)
            continue;
        if (listed.skippedListReads > 0) {
            --listed.skippedListReads;
            continue;
        }
        const SimulatedApp* owner = appWithPID(listed.pid);
        const auto active = activeSpaces();
        const bool onActiveSpace =
            std::any_of(active.begin(), active.end(),
                        [&](std::uint64_t space) { return listed.isOnSpace(space); });
        entries.push_back(WindowListEntry{
            .layer = listed.layer,
            .number = listed.number,
            .ownerPID = listed.listsOwner ? std::optional<std::int32_t>(listed.pid) : std::nullopt,
            .ownerName = owner ? std::optional<std::string>(owner->name) : std::nullopt,
            .bounds = listed.listsBounds ? std::optional<Rect>(listed.frame) : std::nullopt,
            .isOnScreen = onActiveSpace && isOrderedIn(listed),
            .title = listed.title,
        });
    }
    return entries;
}

// A simulated window has at most one icon, whatever size is asked for.
std::optional<WindowIconImage> SimulatedDesktop::copyWindowIcon(std::uint32_t window, int) {
    const SimulatedWindow* found = this->window(window);
    return found ? found->icon : std::nullopt;
}

// MARK: screens

std::vector<PlatformScreen> SimulatedDesktop::connectedScreens() {
    std::vector<PlatformScreen> connected;
    for (const auto& screen : displays_)
        if (screen.isConnected)
            connected.push_back(
                {screen.screenNumber, screen.name, screen.frame, screen.usableFrame});
    return connected;
}

std::optional<std::string> SimulatedDesktop::displayUUID(std::uint32_t screenNumber) {
    const SimulatedDisplay* screen = display(screenNumber);
    if (!screen || !screen->isConnected)
        return std::nullopt;
    return screen->uuid;
}

std::optional<Rect> SimulatedDesktop::displayBounds(std::uint32_t screenNumber) {
    const SimulatedDisplay* screen = display(screenNumber);
    if (!screen || !screen->isConnected)
        return std::nullopt;
    return screen->frame;
}

bool SimulatedDesktop::displayIsBuiltIn(std::uint32_t screenNumber) {
    const SimulatedDisplay* screen = display(screenNumber);
    return screen && screen->isBuiltIn;
}

// MARK: window-server services

std::optional<nlohmann::json> SimulatedDesktop::copyManagedDisplaySpaces(std::int32_t) {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& screen : displays_) {
        if (!screen.isConnected || !screen.isInDesktopLayout)
            continue;
        nlohmann::json spaces = nlohmann::json::array();
        for (const auto& space : screen.spaces)
            spaces.push_back({{"ManagedSpaceID", space.id},
                              {"type", space.isFullscreen ? 4 : 0},
                              {"uuid", space.uuid}});
        // Screens that share their Desktops appear as one entry that names no screen.
        nlohmann::json entry{
            {"Display Identifier", separateSpaces_ ? screen.uuid : std::string("Main")},
            {"Spaces", spaces}};
        if (screen.reportsCurrentSpace)
            entry["Current Space"] = {{"ManagedSpaceID", screen.currentSpace}};
        entries.push_back(std::move(entry));
        if (!separateSpaces_)
            break;
    }
    return entries;
}

std::optional<std::vector<std::uint64_t>>
SimulatedDesktop::copySpacesForWindows(std::int32_t, std::uint32_t,
                                       const std::vector<std::int32_t>& windows) {
    std::vector<std::uint64_t> spaces;
    for (auto number : windows)
        if (const SimulatedWindow* found = window(static_cast<std::uint32_t>(number)))
            for (auto space : found->spaces)
                if (std::find(spaces.begin(), spaces.end(), space) == spaces.end())
                    spaces.push_back(space);
    return spaces;
}

std::optional<std::vector<std::uint32_t>> SimulatedDesktop::copyWindowsWithOptionsAndTags(
    std::int32_t, std::int32_t, const std::vector<std::int64_t>& spaces, std::uint32_t options,
    std::uint64_t, std::uint64_t) {
    const bool onlyOrderedIn = options == static_cast<std::uint32_t>(SpaceWindowOptions::orderedIn);
    std::vector<std::uint32_t> numbers;
    for (const auto& candidate : windows_) {
        const bool onSpace = std::any_of(spaces.begin(), spaces.end(), [&](std::int64_t space) {
            return candidate.isOnSpace(static_cast<std::uint64_t>(space));
        });
        if (onSpace && (!onlyOrderedIn || isOrderedIn(candidate)))
            numbers.push_back(candidate.number);
    }
    return numbers;
}

std::pair<AXError, std::uint32_t> SimulatedDesktop::windowNumber(const AXElement& element) {
    const ElementTarget* resolved = target(element);
    if (!resolved)
        return {AXError::invalidUIElement, 0};
    if (resolved->kind != ElementTarget::Kind::window)
        return {AXError::failure, 0};
    if (!window(resolved->window))
        return {AXError::invalidUIElement, 0};
    return {AXError::success, resolved->window};
}

std::optional<AXElement>
SimulatedDesktop::createElementWithRemoteToken(const RemoteToken::Bytes& bytes) {
    // Making an element by token is a round trip to the app, short but not free.
    clock_.spend(seconds(0.0002));
    ++remoteElementRequests_;
    const auto token = RemoteToken::parse(bytes);
    if (!token)
        return std::nullopt;
    for (const auto& candidate : windows_)
        if (candidate.pid == token->pid && candidate.remoteElementID == token->elementID)
            return AXElement(candidate.elementNode, candidate.pid);
    return std::nullopt;
}

bool SimulatedDesktop::moveWindowsToManagedSpace(const std::vector<std::int32_t>& windows,
                                                 std::uint64_t spaceID) {
    for (auto number : windows) {
        const SimulatedWindow* moving = window(static_cast<std::uint32_t>(number));
        if (!moving || moving->ignoresSpaceMoves)
            continue;
        const auto move = [number, spaceID](SimulatedDesktop& desktop) {
            SimulatedWindow* moved = desktop.window(static_cast<std::uint32_t>(number));
            if (moved && desktop.displayHoldingSpace(spaceID)) {
                moved->spaces = {spaceID};
                desktop.spaceMoves_.push_back({moved->number, spaceID, moved->frame});
            }
        };
        if (moving->spaceMoveDelay == Duration{0})
            move(*this);
        else
            after(moving->spaceMoveDelay, move);
    }
    return true;
}

} // namespace wynfold::platform::simulated
