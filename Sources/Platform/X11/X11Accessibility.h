// The X11 backend's Accessibility: app elements by process, window elements by XID with EWMH and
// ICCCM properties as their attributes, the controls inside windows from the accessibility bus
// (ATSPITree), and the window manager's stand-in app with the workspace overview under it. Access
// is granted while an EWMH window manager answers (X11WindowAccess).
#pragma once

#include "Platform/Accessibility/Accessibility.h"
#include "Platform/X11/ATSPITree.h"
#include "Platform/X11/X11DesktopCore.h"
#include "Platform/X11/X11RunningApps.h"
#include "Platform/X11/X11WindowAccess.h"

#include <string>

namespace wynfold::platform::x11 {

class X11Accessibility final : public Accessibility {
public:
    // The most Desktops the platform allows: the overview's add button stops there.
    static constexpr std::uint32_t desktopLimit = 16;

    // Turns the session's accessibility on over `sessionBus` (none when empty), from which it
    // reads apps' element trees.
    X11Accessibility(X11DesktopCore& core, X11RunningApps& apps, std::string sessionBus);

    bool isProcessTrusted() override;
    bool requestTrust(TrustPrompt prompt) override;
    AXElement applicationElement(std::int32_t pid) override;
    AXResult<AXValue> copyAttributeValue(const AXElement& element,
                                         std::string_view attribute) override;
    AXResult<bool> isAttributeSettable(const AXElement& element,
                                       std::string_view attribute) override;
    AXError setAttributeValue(const AXElement& element, std::string_view attribute,
                              const AXValue& value) override;
    AXError performAction(const AXElement& element, std::string_view action) override;
    AXResult<AXNames> copyActionNames(const AXElement& element) override;

private:
    AXResult<AXValue> applicationAttribute(std::int32_t pid, std::string_view attribute);
    AXResult<AXValue> windowAttribute(const X11ClientWindow& window, std::string_view attribute,
                                      double timeout);
    AXResult<AXValue> missionControlAttribute(const MissionControlPart& part,
                                              const X11Snapshot& snapshot,
                                              std::string_view attribute);
    AXError setWindowAttribute(const X11ClientWindow& window, std::string_view attribute,
                               const AXValue& value);

    // MARK: the workspace overview (X11AccessibilityMissionControl.cpp)
    AXElement missionControlElement(const MissionControlPart& part);
    bool missionControlPartExists(const MissionControlPart& part,
                                  const X11Snapshot& snapshot) const;
    AXElementList missionControlChildren(const MissionControlPart& part,
                                         const X11Snapshot& snapshot);
    AXError performMissionControlAction(const MissionControlPart& part, std::string_view action);
    AXError addDesktop(const X11Snapshot& snapshot);
    AXError showDesktop(const X11Space& space);
    AXError removeDesktop(const X11Space& space, const X11Snapshot& snapshot);

    X11DesktopCore& core_;
    X11RunningApps& apps_;
    X11WindowAccess windowAccess_;
    ATSPITree atspi_;
};

} // namespace wynfold::platform::x11
