// Other apps' element trees as the accessibility bus (AT-SPI) shows them, read as the platform's
// elements: a window element's children are those of the app's frame that is that window, and
// each element below answers the attributes the system reads of a control (role, identifier,
// pop-up, title, description, children) in the platform's terms. Every bus call waits at most the
// element's messaging timeout.
#pragma once

#include "Platform/Accessibility/Accessibility.h"
#include "Platform/X11/ATSPIElementTable.h"
#include "Platform/X11/X11DesktopState.h"
#include "WynfoldCore/Foundation/Date.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wynfold::platform::x11 {

class ATSPIBus;

class ATSPITree {
public:
    // How long a bus call waits when the element has no messaging timeout of its own.
    static constexpr double defaultTimeout = 0.03;

    // `sessionBusAddress` empty: no session bus, and no app's tree is readable.
    explicit ATSPITree(std::string sessionBusAddress);
    ~ATSPITree();
    ATSPITree(const ATSPITree&) = delete;
    ATSPITree& operator=(const ATSPITree&) = delete;

    // Turns the session's accessibility on, for the apps started from now on.
    void enableAccessibility();

    // "AXChildren" of a window element: the children of the window's frame on the bus, none
    // when the bus or a unique frame is missing or the app has not registered yet. An app that
    // will not register (`processStarted`, its start, tells) answers notImplemented: its
    // controls cannot be read until it restarts.
    AXResult<AXValue> windowChildren(const X11ClientWindow& window,
                                     std::optional<Date> processStarted, double timeout);
    // An attribute of an element this tree gave out (`nodeValue` is its number).
    AXResult<AXValue> attribute(std::uint64_t nodeValue, std::int32_t pid,
                                std::string_view attribute, double timeout);

private:
    AXElementList elements(const std::vector<ATSPIReference>& references, std::int32_t pid);

    std::unique_ptr<ATSPIBus> bus_;
    ATSPIElementTable table_;
    // When this backend turned the session's accessibility on (wall clock).
    std::optional<Date> accessibilityEnabled_;
};

} // namespace wynfold::platform::x11
