// The backend's workspace-overview tree and its buttons. Pressing a Desktop shows its workspace,
// adding sets one workspace more, and removing takes out a workspace that is empty on every
// monitor, moving the windows of later workspaces down by one so that they stay with their
// workspaces (and the workspaces keep their ids). The window manager shares workspaces across
// monitors, so each of these acts on every monitor at once.
#include "Platform/Accessibility/AXNames.h"
#include "Platform/X11/X11Accessibility.h"
#include "Platform/X11/X11ElementNodes.h"

#include <algorithm>

namespace wynfold::platform::x11 {
namespace {

using PartKind = MissionControlPart::Kind;

// Gives the fixed name that the identifier attribute reports for a part. Space buttons have none,
// since a list can hold several of them, so a reader there gets noValue rather than a name.
std::optional<std::string> identifier(PartKind kind) {
    switch (kind) {
    case PartKind::root:
        return "mc";
    case PartKind::display:
        return "mc.display";
    case PartKind::spaces:
        return "mc.spaces";
    case PartKind::list:
        return "mc.spaces.list";
    case PartKind::addButton:
        return "mc.spaces.add";
    case PartKind::spaceButton:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// The element carries the window manager's process as its owner, or 0 while that process is
// unknown. The node tag marks it as belonging to the overview rather than to a window or an app.
AXElement X11Accessibility::missionControlElement(const MissionControlPart& part) {
    return AXElement(core_.missionControl().node(part, nodeTag(X11NodeKind::missionControl)),
                     core_.windowManagerPID().value_or(0));
}

// Tests from the widest condition to the narrowest. The root is settled before the monitor lookup
// because it belongs to no single screen, and a space button needs its space to be still in the
// layout and on the same screen as the part says.
bool X11Accessibility::missionControlPartExists(const MissionControlPart& part,
                                                const X11Snapshot& snapshot) const {
    if (!core_.missionControl().isShowing())
        return false;
    if (part.kind == PartKind::root)
        return true;
    if (!snapshot.state.monitor(part.screenNumber))
        return false;
    if (part.kind != PartKind::spaceButton)
        return true;
    const X11Space* space = snapshot.layout.space(part.spaceID);
    return space && space->screenNumber == part.screenNumber;
}

// Builds one level at a time from the given snapshot: root, then a display per monitor, then its
// spaces group, which holds the list and the add button. The list has a button for each space of
// that screen, and buttons are leaves.
AXElementList X11Accessibility::missionControlChildren(const MissionControlPart& part,
                                                       const X11Snapshot& snapshot) {
    const auto screen = part.screenNumber;
    AXElementList children;
    switch (part.kind) {
    case PartKind::root:
        for (const auto& monitor : snapshot.state.monitors)
            children.push_back(missionControlElement({PartKind::display, monitor.screenNumber}));
        break;
    case PartKind::display:
        children.push_back(missionControlElement({PartKind::spaces, screen}));
        break;
    case PartKind::spaces:
        children.push_back(missionControlElement({PartKind::list, screen}));
        children.push_back(missionControlElement({PartKind::addButton, screen}));
        break;
    case PartKind::list:
        // The button is keyed by the space's id rather than its workspace number, which drops by
        // one when an earlier workspace is removed.
        for (const auto& space : snapshot.layout.spaces(screen))
            children.push_back(missionControlElement({PartKind::spaceButton, screen, space.id}));
        break;
    case PartKind::addButton:
    case PartKind::spaceButton:
        break;
    }
    return children;
}

AXResult<AXValue> X11Accessibility::missionControlAttribute(const MissionControlPart& part,
                                                            const X11Snapshot& snapshot,
                                                            std::string_view attribute) {
    const auto value = [](AXValue v) { return AXResult<AXValue>{AXError::success, std::move(v)}; };
    const bool isButton = part.kind == PartKind::addButton || part.kind == PartKind::spaceButton;
    if (attribute == ax::children)
        return value(missionControlChildren(part, snapshot));
    if (attribute == ax::identifier) {
        if (const auto name = identifier(part.kind))
            return value(*name);
        // noValue tells the caller that the attribute is known but empty here, unlike
        // attributeUnsupported at the end.
        return AXResult<AXValue>{AXError::noValue, std::nullopt};
    }
    if (attribute == ax::displayID && part.kind == PartKind::display)
        return value(static_cast<double>(part.screenNumber));
    // Only the add button can be disabled: with a limit of 16 it is enabled at 15 workspaces and
    // disabled at 16. A pending removal does not show here; addDesktop answers that case with
    // cannotComplete.
    if (attribute == ax::enabled)
        return value(part.kind != PartKind::addButton ||
                     snapshot.layout.workspaceCount() < desktopLimit);
    if (attribute == ax::role)
        return value(std::string(isButton ? ax::buttonRole : ax::groupRole));
    return AXResult<AXValue>{AXError::attributeUnsupported, std::nullopt};
}

// Works on a snapshot taken at the time of the press, so a space that has gone since the element
// was handed out gives invalidUIElement. That check comes before the action's name is looked at.
AXError X11Accessibility::performMissionControlAction(const MissionControlPart& part,
                                                      std::string_view action) {
    const auto current = core_.snapshot();
    if (part.kind == PartKind::addButton && action == ax::press)
        return addDesktop(*current);
    if (part.kind != PartKind::spaceButton)
        return AXError::actionUnsupported;
    const X11Space* space = current->layout.space(part.spaceID);
    if (!space)
        return AXError::invalidUIElement;
    if (action == ax::press)
        return showDesktop(*space);
    if (action == ax::removeDesktop)
        return removeDesktop(*space, *current);
    return AXError::actionUnsupported;
}

AXError X11Accessibility::addDesktop(const X11Snapshot& snapshot) {
    // While the window manager has yet to drop a removed workspace, one more would be ambiguous.
    if (snapshot.layout.workspaceCount() >= desktopLimit || snapshot.record.removal)
        return AXError::cannotComplete;
    // The new total is counted from the window manager's state, so 4 workspaces become a request
    // for 5. Success means that the request was passed on, not that the window manager has carried
    // it out.
    core_.writer().setWorkspaceCount(snapshot.state.workspaceCount + 1);
    return AXError::success;
}

AXError X11Accessibility::showDesktop(const X11Space& space) {
    auto& writer = core_.writer();
    writer.showWorkspace(space.workspace);
    if (space.fullscreenWindow) {
        // The state is read again because the fullscreen window may have closed since the
        // snapshot; in that case only the workspace switch is asked for.
        const auto state = core_.currentState();
        if (const auto* window = state->window(*space.fullscreenWindow))
            writer.raise(*window);
    }
    // Choosing a Desktop ends the overview, as choosing one in any workspace overview does.
    core_.missionControl().close();
    return AXError::success;
}

// Refuses a space that is not a Desktop, the last remaining workspace, and a second removal while
// one is pending. Otherwise, with workspaces 0 to 3 and 1 removed, windows on 2 go to 1, those on
// 3 go to 2, and the count becomes 3.
AXError X11Accessibility::removeDesktop(const X11Space& space, const X11Snapshot& snapshot) {
    const auto& layout = snapshot.layout;
    if (!space.isDesktop() || layout.workspaceCount() < 2 || snapshot.record.removal)
        return AXError::cannotComplete;
    const auto removed = space.workspace;
    const auto& windows = snapshot.state.windows;
    // A window for which the layout gives no workspace compares unequal to any number, so it
    // neither blocks the removal nor gets moved below.
    const bool occupied = std::any_of(windows.begin(), windows.end(), [&](const auto& window) {
        return layout.workspaceOf(window) == removed;
    });
    if (occupied)
        return AXError::cannotComplete;

    X11PendingRemoval removal{removed, snapshot.state.workspaceCount,
                              core_.clock().date().unixSeconds()};
    for (const auto& window : windows)
        if (const auto workspace = layout.workspaceOf(window); workspace && *workspace > removed)
            removal.movedWindows.emplace(window.id, *workspace - 1);
    const auto shown = layout.currentWorkspace();
    // The shown number follows its workspace down: removing 1 while 3 is shown gives 2. Removing
    // the shown workspace steps to the one before it, except that 0 stays 0, which then names the
    // former workspace 1.
    removal.shownWorkspace = shown > removed || (shown == removed && shown > 0) ? shown - 1 : shown;

    // The record learns of the removal first, so that every reader sees the workspaces as they
    // will be while the window manager catches up.
    auto record = snapshot.record;
    record.removal = removal;
    auto& writer = core_.writer();
    writer.storeRecord(record.encoded());
    // Windows move, and the view switches, before the count shrinks. The window manager drops the
    // highest workspace, so anything still there would be left for it to place.
    for (const auto& window : windows)
        if (const auto moved = removal.movedWindows.find(window.id);
            moved != removal.movedWindows.end())
            writer.moveToWorkspace(window, moved->second);
    if (removal.shownWorkspace != shown)
        writer.showWorkspace(removal.shownWorkspace);
    writer.setWorkspaceCount(snapshot.state.workspaceCount - 1);
    return AXError::success;
}

} // namespace wynfold::platform::x11
