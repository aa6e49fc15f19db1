/*
 * Turns one state and its reconciled record into a list of Desktops for each monitor, then answers
 * lookups and window placement from it. The constructor fills both maps once and nothing changes
 * them later, so pointers and references handed out last as long as the layout. Building the lists
 * and placing windows go through the same monitorHolding and workspaceOf, which keeps a window's
 * answers in step with the Desktops listed. The state is held by reference and must outlive the
 * layout.
 */
#include "Platform/X11/X11DesktopLayout.h"

#include "Platform/X11/NameBasedUUID.h"

#include <algorithm>

namespace wynfold::platform::x11 {
namespace {

// Desktop ids stay below 2^53 so that they survive any numeric conversion on their way through
// the window-server library: a fullscreen flag, 28 bits of the monitor, 24 bits of the workspace
// id or of the fullscreen window.
constexpr std::uint64_t fullscreenFlag = std::uint64_t{1} << 52;
// The monitor's 28 bits sit above the low 24, in bits 24 to 51, just under the flag at bit 52.
// These masks and the shift in monitorKey must change together, or the parts overlap.
constexpr std::uint64_t monitorBits = 0x0FFFFFFF;
constexpr std::uint64_t lowBits = 0x00FFFFFF;

// The result depends on the bytes alone, so the same text gives the same Desktop id in every run.
// Multiplication wraps at 32 bits by design, and reading bytes as unsigned keeps those above 127
// from being sign-extended.
std::uint32_t fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char byte : text) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

std::uint64_t monitorKey(const X11Monitor& monitor) {
    return (fnv1a(monitor.uuid) & monitorBits) << 24;
}

// The same owner and name give the same UUID each time. An owner that does not parse is replaced
// by a default UUID, leaving the name to tell results apart.
std::string spaceUUID(const std::string& ownerUUID, const std::string& name) {
    const auto owner = UUID::parse(ownerUUID).value_or(UUID{});
    return nameBasedUUID(owner, name).uuidString();
}

} // namespace

X11DesktopLayout::X11DesktopLayout(const X11DesktopState& state, const X11DesktopRecord& record)
    : state_(state)
    , workspaces_(record.visibleWorkspaces())
    , removal_(record.removal) {
    // addSpaces places windows through workspaces_ and removal_, so both must be set before this
    // loop.
    for (const auto& monitor : state_.monitors)
        addSpaces(monitor);
}

void X11DesktopLayout::addSpaces(const X11Monitor& monitor) {
    std::vector<const X11ClientWindow*> fullscreen;
    // monitorHolding returns a pointer into state_.monitors, so comparing addresses works only
    // while `monitor` refers to an element of that same vector.
    for (const auto& window : state_.windows)
        if (window.isFullscreen && monitorHolding(window.frame) == &monitor && workspaceOf(window))
            fullscreen.push_back(&window);
    // Sorting by id keeps the order of fullscreen Desktops independent of the order of windows in
    // the state.
    std::sort(fullscreen.begin(), fullscreen.end(),
              [](const auto* a, const auto* b) { return a->id < b->id; });
    auto& list = spaces_[monitor.screenNumber];
    for (std::uint32_t index = 0; index < workspaces_.size(); ++index) {
        const auto& workspace = workspaces_[index];
        // The id comes from the workspace's own id, not its index, so a Desktop keeps it when
        // workspaces before it go away and its index shifts.
        list.push_back({monitorKey(monitor) | (workspace.id & lowBits),
                        spaceUUID(workspace.uuid, monitor.uuid), monitor.screenNumber, index});
        // With two workspaces and a fullscreen window on the first, the list reads: Desktop 0, the
        // fullscreen Desktop, Desktop 1.
        for (const auto* window : fullscreen)
            if (workspaceOf(*window) == index)
                list.push_back({fullscreenFlag | monitorKey(monitor) |
                                    (fnv1a(std::to_string(window->id)) & lowBits),
                                spaceUUID(monitor.uuid, "fullscreen " + std::to_string(window->id)),
                                monitor.screenNumber, index, window->id});
    }
    // emplace keeps the first entry should an id repeat.
    for (const auto& space : list)
        spacesByID_.emplace(space.id, space);
}

std::uint32_t X11DesktopLayout::currentWorkspace() const {
    const auto shown = removal_ ? removal_->shownWorkspace : state_.currentWorkspace;
    // The index is clamped to the last workspace: 5 with three workspaces gives 2. Taking at least
    // 1 before subtracting gives 0 for an empty list, where the unsigned count would wrap.
    return std::min(shown, std::max(workspaceCount(), 1u) - 1);
}

const std::vector<X11Space>& X11DesktopLayout::spaces(std::uint32_t screenNumber) const {
    static const std::vector<X11Space> none;
    const auto found = spaces_.find(screenNumber);
    return found == spaces_.end() ? none : found->second;
}

std::optional<std::uint64_t> X11DesktopLayout::currentSpace(std::uint32_t screenNumber) const {
    // This is the workspace's ordinary Desktop even when a fullscreen window is on it, as
    // `desktop` passes over fullscreen ones.
    if (const X11Space* shown = desktop(currentWorkspace(), screenNumber))
        return shown->id;
    return std::nullopt;
}

const X11Space* X11DesktopLayout::space(std::uint64_t id) const {
    const auto found = spacesByID_.find(id);
    return found == spacesByID_.end() ? nullptr : &found->second;
}

const X11Space* X11DesktopLayout::desktop(std::uint32_t workspace,
                                          std::uint32_t screenNumber) const {
    for (const auto& candidate : spaces(screenNumber))
        if (candidate.isDesktop() && candidate.workspace == workspace)
            return &candidate;
    return nullptr;
}

std::optional<std::uint32_t> X11DesktopLayout::workspaceOf(const X11ClientWindow& window) const {
    // Returning early without workspaces also keeps workspaceCount() - 1 below from wrapping.
    if (!window.workspace || window.isOnAllWorkspaces() || workspaces_.empty())
        return std::nullopt;
    // While a removal is pending, a window that moves down may not have moved yet.
    if (removal_)
        if (const auto moved = removal_->movedWindows.find(window.id);
            moved != removal_->movedWindows.end())
            return std::min(moved->second, workspaceCount() - 1);
    // A window that still reports workspace 2 when two remain counts as on workspace 1.
    return std::min(*window.workspace, workspaceCount() - 1);
}

std::vector<std::uint64_t> X11DesktopLayout::spacesOf(const X11ClientWindow& window) const {
    const X11Monitor* monitor = monitorHolding(window.frame);
    if (!monitor)
        return {};
    std::vector<std::uint64_t> found;
    for (const auto& candidate : spaces(monitor->screenNumber)) {
        // Such a window gets the ordinary Desktops alone, even if it is fullscreen, since
        // addSpaces makes no Desktop for a window without a single workspace.
        if (window.isOnAllWorkspaces()) {
            if (candidate.isDesktop())
                found.push_back(candidate.id);
            continue;
        }
        const auto workspace = workspaceOf(window);
        if (!workspace || candidate.workspace != *workspace)
            continue;
        // A fullscreen window is on its own Desktop and not on the ordinary one beside it.
        if (window.isFullscreen ? candidate.fullscreenWindow == window.id : candidate.isDesktop())
            found.push_back(candidate.id);
    }
    return found;
}

const X11Monitor* X11DesktopLayout::monitorHolding(const Rect& frame) const {
    if (state_.monitors.empty())
        return nullptr;
    for (const auto& monitor : state_.monitors)
        if (monitor.frame.contains(frame.center()))
            return &monitor;
    // The centre may fall in a gap between monitors or off them all. Overlaps of 20000 and 30000
    // then pick the second monitor; a tie keeps the earlier one, and no overlap leaves the first.
    const X11Monitor* best = &state_.monitors.front();
    double bestArea = 0;
    for (const auto& monitor : state_.monitors) {
        const double area = monitor.frame.intersection(frame).area();
        if (area > bestArea) {
            best = &monitor;
            bestArea = area;
        }
    }
    return best;
}

bool X11DesktopLayout::isOnScreen(const X11ClientWindow& window) const {
    if (window.isHidden)
        return false;
    // An absent workspace never equals the current one, so a window not yet placed counts as off
    // screen.
    return window.isOnAllWorkspaces() || workspaceOf(window) == currentWorkspace();
}

} // namespace wynfold::platform::x11
