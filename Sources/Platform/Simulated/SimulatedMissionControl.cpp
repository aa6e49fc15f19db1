// The simulated Mission Control: an element tree under the Dock that exists while the overview
// shows, whose buttons add, visit and remove Desktops after the delays of MissionControlTimings.
#include "Platform/Accessibility/AXNames.h"
#include "Platform/Simulated/SimulatedDesktop.h"

#include <algorithm>

namespace wynfold::platform::simulated {

AXElement SimulatedDesktop::missionControlElement(const MissionControlPart& part) {
    auto found = missionControlNodes_.find(part);
    if (found == missionControlNodes_.end())
        found =
            missionControlNodes_
                .emplace(part, newNode({ElementTarget::Kind::missionControl, dockPID(), 0, part}))
                .first;
    return AXElement(found->second, dockPID());
}

bool SimulatedDesktop::missionControlPartExists(const MissionControlPart& part) {
    if (!missionControlShowing_)
        return false;
    if (part.kind == MissionControlPart::Kind::root)
        return true;
    const SimulatedDisplay* screen = display(part.screenNumber);
    if (!screen || !screen->isConnected)
        return false;
    if (part.kind != MissionControlPart::Kind::spaceButton)
        return true;
    const SimulatedDisplay* owner = spaceOwner(part.screenNumber);
    return std::any_of(owner->spaces.begin(), owner->spaces.end(),
                       [&](const SimulatedSpace& space) { return space.id == part.spaceID; });
}

AXElementList SimulatedDesktop::missionControlChildren(const MissionControlPart& part) {
    using PartKind = MissionControlPart::Kind;
    AXElementList children;
    switch (part.kind) {
    case PartKind::root:
        for (const auto& screen : displays_)
            if (screen.isConnected)
                children.push_back(
                    missionControlElement({PartKind::display, screen.screenNumber, 0}));
        break;
    case PartKind::display:
        children.push_back(missionControlElement({PartKind::spaces, part.screenNumber, 0}));
        break;
    case PartKind::spaces:
        children.push_back(missionControlElement({PartKind::list, part.screenNumber, 0}));
        children.push_back(missionControlElement({PartKind::addButton, part.screenNumber, 0}));
        break;
    case PartKind::list:
        for (const auto& space : spaceOwner(part.screenNumber)->spaces)
            children.push_back(
                missionControlElement({PartKind::spaceButton, part.screenNumber, space.id}));
        break;
    case PartKind::addButton:
    case PartKind::spaceButton:
        break;
    }
    return children;
}

AXResult<AXValue> SimulatedDesktop::missionControlAttribute(const MissionControlPart& part,
                                                            std::string_view attribute) {
    using PartKind = MissionControlPart::Kind;
    const auto value = [](AXValue v) { return AXResult<AXValue>{AXError::success, std::move(v)}; };
    if (attribute == ax::children)
        return value(missionControlChildren(part));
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
            return AXResult<AXValue>{AXError::noValue, std::nullopt};
        }
    }
    if (attribute == ax::displayID && part.kind == PartKind::display)
        return value(static_cast<double>(part.screenNumber));
    if (attribute == ax::enabled) {
        if (part.kind == PartKind::addButton)
            return value(userDesktopCount(*spaceOwner(part.screenNumber)) < desktopLimit_);
        return value(true);
    }
    if (attribute == ax::role) {
        const bool isButton =
            part.kind == PartKind::addButton || part.kind == PartKind::spaceButton;
        return value(std::string(isButton ? ax::buttonRole : ax::groupRole));
    }
    return AXResult<AXValue>{AXError::attributeUnsupported, std::nullopt};
}

AXError SimulatedDesktop::performMissionControlAction(const MissionControlPart& part,
                                                      std::string_view action) {
    using PartKind = MissionControlPart::Kind;
    if (part.kind == PartKind::addButton && action == ax::press) {
        if (userDesktopCount(*spaceOwner(part.screenNumber)) >= desktopLimit_)
            return AXError::cannotComplete;
        const auto screenNumber = part.screenNumber;
        after(missionControlTimings.addDesktop,
              [screenNumber](SimulatedDesktop& desktop) { desktop.addUserDesktop(screenNumber); });
        return AXError::success;
    }
    if (part.kind != PartKind::spaceButton)
        return AXError::actionUnsupported;
    const auto spaceID = part.spaceID;
    if (action == ax::press) {
        if (failingDesktopPresses_[spaceID] > 0) {
            --failingDesktopPresses_[spaceID];
            return AXError::cannotComplete;
        }
        if (ignoredDesktopSwitches_[spaceID] > 0)
            --ignoredDesktopSwitches_[spaceID];
        else
            after(missionControlTimings.switchDesktop,
                  [spaceID](SimulatedDesktop& desktop) { desktop.showSpace(spaceID); });
        closeMissionControl();
        return AXError::success;
    }
    if (action == ax::removeDesktop) {
        const SimulatedDisplay* owner = displayHoldingSpace(spaceID);
        const bool isUserDesktop =
            owner &&
            std::any_of(owner->spaces.begin(), owner->spaces.end(), [&](const SimulatedSpace& s) {
                return s.id == spaceID && !s.isFullscreen;
            });
        if (!isUserDesktop || userDesktopCount(*owner) < 2)
            return AXError::cannotComplete;
        const auto twins = desktopsChangedWith(spaceID);
        if (coupledDesktops_ &&
            std::any_of(windows_.begin(), windows_.end(), [&](const SimulatedWindow& window) {
                return window.layer == 0 &&
                       std::any_of(twins.begin(), twins.end(),
                                   [&](std::uint64_t twin) { return window.isOnSpace(twin); });
            }))
            return AXError::cannotComplete;
        after(missionControlTimings.removeDesktop, [twins](SimulatedDesktop& desktop) {
            for (const auto twin : twins)
                desktop.removeDesktop(twin);
        });
        return AXError::success;
    }
    return AXError::actionUnsupported;
}

void SimulatedDesktop::showMissionControl() {
    if (missionControlShowing_ || missionControlOpening_)
        return;
    missionControlOpening_ = true;
    after(missionControlTimings.open, [](SimulatedDesktop& desktop) {
        desktop.missionControlOpening_ = false;
        desktop.missionControlShowing_ = true;
    });
}

void SimulatedDesktop::closeMissionControl() {
    if (!missionControlShowing_)
        return;
    after(missionControlTimings.close,
          [](SimulatedDesktop& desktop) { desktop.hideMissionControlNow(); });
}

void SimulatedDesktop::hideMissionControlNow() {
    missionControlShowing_ = false;
    for (const auto& [part, node] : missionControlNodes_)
        elements_.erase(node);
    missionControlNodes_.clear();
}

} // namespace wynfold::platform::simulated
