// The simulated desktop's screens: the connected displays and how their Desktops are shared.
#pragma once

#include "Platform/Screens/Screens.h"

namespace wynfold::platform::simulated {

class SimulatedDesktop;

class SimulatedScreens final : public Screens {
public:
    explicit SimulatedScreens(SimulatedDesktop& desktop)
        : desktop_(desktop) {}

    std::vector<PlatformScreen> connectedScreens() override;
    std::optional<std::string> displayUUID(std::uint32_t screenNumber) override;
    std::optional<Rect> displayBounds(std::uint32_t screenNumber) override;
    bool displayIsBuiltIn(std::uint32_t screenNumber) override;
    bool screensHaveSeparateSpaces() override;
    bool desktopChangesApplyToEveryScreen() override;

    // Tells the screen observers from the clock's next turn, as the platform's notification
    // arrives after the change.
    void announceChange();

private:
    SimulatedDesktop& desktop_;
};

} // namespace wynfold::platform::simulated
