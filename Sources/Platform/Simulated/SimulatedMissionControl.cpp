/*
 * Plays the workspace overview as a tree of accessibility elements: a root, one display part per
 * connected screen, and under each the Desktop buttons and an add button. Each element is a node
 * registered with the desktop, and its children, attributes and actions are worked out from the
 * desktop's current state when asked. Presses and removals are checked at once, but their effects
 * run later on the virtual clock, so a caller sees success before the world changes. Showing and
 * closing are delayed too, and hiding drops all the nodes handed out.
 */
#include "Platform/Simulated/SimulatedMissionControl.h"

#include "Platform/Accessibility/AXNames.h"
#include "Platform/Simulated/SimulatedDesktop.h"

#include <algorithm>

namespace wynfold::platform::simulated {

using PartKind = MissionControlPart::Kind;

// Gives the same part the same node until hideNow clears the cache, so a caller that walks the
// tree twice gets matching elements. The part itself is the map key, which is why its kind, screen
// number and Desktop id must all be filled in consistently.
AXElement SimulatedMissionControl::element(const MissionControlPart& part) {
    const auto dockPID = desktop_.dockPID();
    auto found = nodes_.find(part);
    if (found == nodes_.end())
        found =
            nodes_
                .emplace(part,
                         desktop_.newNode({ElementTarget::Kind::missionControl, dockPID, 0, part}))
                .first;
    return AXElement(found->second, dockPID);
}

// Judges a part by the current world rather than by whether it has a node: a Desktop's button
// stops existing once that Desktop is removed, even while its node is still cached.
bool SimulatedMissionControl::partExists(const MissionControlPart& part) {
    if (!showing_)
        return false;
    if (part.kind == PartKind::root)
        return true;
    const SimulatedDisplay* screen = desktop_.display(part.screenNumber);
    if (!screen || !screen->isConnected)
        return false;
    if (part.kind != PartKind::spaceButton)
        return true;
    // The Desktops come from the screen's space owner, the same source children uses for its list,
    // so both agree on which buttons a screen has.
    const SimulatedDisplay* owner = desktop_.spaceOwner(part.screenNumber);
    return std::any_of(owner->spaces.begin(), owner->spaces.end(),
                       [&](const SimulatedSpace& space) { return space.id == part.spaceID; });
}

// Builds the next level on each call, creating nodes as needed. A list part must name a screen for
// which spaceOwner finds a display, since the result is dereferenced without a check.
AXElementList SimulatedMissionControl::children(const MissionControlPart& part) {
    AXElementList children;
    switch (part.kind) {
    case PartKind::root:
        for (const auto& screen : desktop_.displays_)
            if (screen.isConnected)
                children.push_back(element({PartKind::display, screen.screenNumber, 0}));
        break;
    case PartKind::display:
        children.push_back(element({PartKind::spaces, part.screenNumber, 0}));
        break;
    case PartKind::spaces:
        children.push_back(element({PartKind::list, part.screenNumber, 0}));
        children.push_back(element({PartKind::addButton, part.screenNumber, 0}));
        break;
    case PartKind::list:
        // The button carries the number of the screen it is drawn on, which need not be the
        // display holding the Desktop; later lookups of the holder therefore go by the Desktop's
        // id.
        for (const auto& space : desktop_.spaceOwner(part.screenNumber)->spaces)
            children.push_back(element({PartKind::spaceButton, part.screenNumber, space.id}));
        break;
    case PartKind::addButton:
    case PartKind::spaceButton:
        break;
    }
    return children;
}

AXResult<AXValue> SimulatedMissionControl::attribute(const MissionControlPart& part,
                                                     std::string_view attribute) {
    const auto value = [](AXValue v) { return AXResult<AXValue>{AXError::success, std::move(v)}; };
    if (attribute == ax::children)
        return value(children(part));
    if (attribute == ax::identifier) {
        switch (part.kind) {
        case PartKind::root:
            return value(std::string("mc"));
        case PartKind::display:
            return value(std::string("mc.display"));
        case PartKind::spaces:
            return value(std::string("mc.spaces"));
        case PartKind::list:
            return value(std::string("mc.spaces.list"));
        case PartKind::addButton:
            return value(std::string("mc.spaces.add"));
        case PartKind::spaceButton:
            // Desktop buttons have no identifier, so a client has to find them as children of the
            // list. This is noValue, not attributeUnsupported, which is kept for attributes the
            // part lacks altogether.
            return AXResult<AXValue>{AXError::noValue, std::nullopt};
        }
    }
    if (attribute == ax::displayID && part.kind == PartKind::display)
        return value(static_cast<double>(part.screenNumber));
    if (attribute == ax::enabled) {
        // The add button greys out at the limit: with the default of 16, a count of 15 still gives
        // true and 16 gives false. It matches the check made when the button is pressed.
        if (part.kind == PartKind::addButton)
            return value(desktop_.userDesktopCount(*desktop_.spaceOwner(part.screenNumber)) <
                         desktop_.desktopLimit_);
        return value(true);
    }
    if (attribute == ax::role) {
        const bool isButton =
            part.kind == PartKind::addButton || part.kind == PartKind::spaceButton;
        return value(std::string(isButton ? ax::buttonRole : ax::groupRole));
    }
    return AXResult<AXValue>{AXError::attributeUnsupported, std::nullopt};
}

AXNames SimulatedMissionControl::actionNames(const MissionControlPart& part) {
    if (part.kind == PartKind::addButton)
        return AXNames{ax::press};
    if (part.kind != PartKind::spaceButton)
        return AXNames{};
    const SimulatedDisplay* owner = desktop_.displayHoldingSpace(part.spaceID);
    // Removal is offered only for a user Desktop that is not the last one. With a count of 1, or
    // for a fullscreen Desktop, the button offers the press alone.
    const bool removable =
        desktop_.offersDesktopRemoval_ && owner && desktop_.userDesktopCount(*owner) > 1 &&
        std::any_of(owner->spaces.begin(), owner->spaces.end(), [&](const SimulatedSpace& s) {
            return s.id == part.spaceID && !s.isFullscreen;
        });
    return removable ? AXNames{ax::press, ax::removeDesktop} : AXNames{ax::press};
}

// Refusals are returned at once and leave the world as it was; accepted requests return success
// with the change still pending. Adding or removing a Desktop leaves the overview open, while a
// press on a Desktop button closes it.
AXError SimulatedMissionControl::perform(const MissionControlPart& part, std::string_view action) {
    const auto& timings = desktop_.missionControlTimings;
    if (part.kind == PartKind::addButton && action == ax::press) {
        if (desktop_.userDesktopCount(*desktop_.spaceOwner(part.screenNumber)) >=
            desktop_.desktopLimit_)
            return AXError::cannotComplete;
        // Copied because the change runs after this call has returned, when the referenced part
        // may be gone.
        const auto screenNumber = part.screenNumber;
        desktop_.after(timings.addDesktop, [screenNumber](SimulatedDesktop& desktop) {
            desktop.addUserDesktop(screenNumber);
        });
        return AXError::success;
    }
    if (part.kind != PartKind::spaceButton)
        return AXError::actionUnsupported;
    const auto spaceID = part.spaceID;
    if (action == ax::press) {
        auto& failing = desktop_.failingDesktopPresses_;
        auto& ignored = desktop_.ignoredDesktopSwitches_;
        // A count of 2 fails two presses and lets the third through. A failed press leaves the
        // overview open and uses up none of the ignored switches. A Desktop without an entry reads
        // as 0, since the lookup inserts one.
        if (failing[spaceID] > 0) {
            --failing[spaceID];
            return AXError::cannotComplete;
        }
        if (ignored[spaceID] > 0)
            --ignored[spaceID];
        else
            desktop_.after(timings.switchDesktop,
                           [spaceID](SimulatedDesktop& desktop) { desktop.showSpace(spaceID); });
        // Runs for ignored switches too, so the caller gets success and a closing overview but no
        // change of Desktop. With the default timings the overview is gone after 0.2 s and the
        // switch comes at 0.3 s.
        close();
        return AXError::success;
    }
    if (action == ax::removeDesktop) {
        const SimulatedDisplay* owner = desktop_.displayHoldingSpace(spaceID);
        const bool isUserDesktop =
            owner &&
            std::any_of(owner->spaces.begin(), owner->spaces.end(), [&](const SimulatedSpace& s) {
                return s.id == spaceID && !s.isFullscreen;
            });
        if (!isUserDesktop || desktop_.userDesktopCount(*owner) < 2)
            return AXError::cannotComplete;
        // The ids are settled now and kept by value, so the delayed removal takes out exactly the
        // Desktops checked here, even if positions shift meanwhile.
        const auto twins = desktop_.desktopsChangedWith(spaceID);
        const auto& windows = desktop_.windows_;
        // Windows block a removal only when the screens share one set of workspaces: a single
        // layer 0 window on any of the twins is enough. Windows on other layers don't count.
        if (desktop_.coupledDesktops_ &&
            std::any_of(windows.begin(), windows.end(), [&](const SimulatedWindow& window) {
                return window.layer == 0 &&
                       std::any_of(twins.begin(), twins.end(),
                                   [&](std::uint64_t twin) { return window.isOnSpace(twin); });
            }))
            return AXError::cannotComplete;
        desktop_.after(timings.removeDesktop, [twins](SimulatedDesktop& desktop) {
            for (const auto twin : twins)
                desktop.removeDesktop(twin);
        });
        return AXError::success;
    }
    return AXError::actionUnsupported;
}

// A request during the opening delay or while the overview shows does nothing, so openings never
// overlap. That includes the closing delay, when showing_ is still true.
void SimulatedMissionControl::show() {
    if (showing_ || opening_)
        return;
    opening_ = true;
    desktop_.after(desktop_.missionControlTimings.open, [this](SimulatedDesktop&) {
        opening_ = false;
        showing_ = true;
    });
}

// Does nothing before the overview has finished opening, so a close cannot cancel a pending show.
// Until the delay has passed, the parts still exist and answer.
void SimulatedMissionControl::close() {
    if (!showing_)
        return;
    desktop_.after(desktop_.missionControlTimings.close, [this](SimulatedDesktop&) { hideNow(); });
}

// Takes effect without a delay. The nodes are erased from the desktop's elements before the cache
// is cleared, because the cache holds their ids; elements kept from this showing then name
// nothing, and the next showing hands out new ones.
void SimulatedMissionControl::hideNow() {
    showing_ = false;
    for (const auto& [part, node] : nodes_)
        desktop_.elements_.erase(node);
    nodes_.clear();
}

} // namespace wynfold::platform::simulated
