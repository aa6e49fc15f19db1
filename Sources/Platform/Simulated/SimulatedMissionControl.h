// The simulated workspace overview: an element tree under the window-manager app that exists while
// it shows, whose buttons add, visit and remove Desktops after the delays of MissionControlTimings.
// Accessibility reads and presses it; opening it goes through the workspace.
#pragma once

#include "Platform/Accessibility/Accessibility.h"
#include "Platform/Simulated/SimulatedElementTarget.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace wynfold::platform::simulated {

class SimulatedDesktop;

class SimulatedMissionControl {
public:
    explicit SimulatedMissionControl(SimulatedDesktop& desktop)
        : desktop_(desktop) {}

    bool isShowing() const { return showing_; }
    // Opens the overview after its delay, unless it shows or is opening already.
    void show();
    // Closes the overview after its delay.
    void close();
    // Closes the overview at once; every element it handed out dies.
    void hideNow();

    AXElement element(const MissionControlPart& part);
    bool partExists(const MissionControlPart& part);
    AXResult<AXValue> attribute(const MissionControlPart& part, std::string_view attribute);
    AXNames actionNames(const MissionControlPart& part);
    AXError perform(const MissionControlPart& part, std::string_view action);

private:
    AXElementList children(const MissionControlPart& part);

    SimulatedDesktop& desktop_;
    std::map<MissionControlPart, std::uint64_t> nodes_;
    bool showing_ = false;
    bool opening_ = false;
};

} // namespace wynfold::platform::simulated
