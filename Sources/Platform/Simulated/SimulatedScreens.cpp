/*
 * Answers screen questions from the desktop's display records at the moment of each call and keeps
 * no copy. A record can belong to a disconnected display, so the list, the UUID and the bounds
 * leave such displays out.
 */
#include "Platform/Simulated/SimulatedScreens.h"

#include "Platform/Simulated/SimulatedDesktop.h"

namespace wynfold::platform::simulated {

std::vector<PlatformScreen> SimulatedScreens::connectedScreens() {
    std::vector<PlatformScreen> connected;
    for (const auto& screen : desktop_.displays_)
        if (screen.isConnected)
            connected.push_back(
                {screen.screenNumber, screen.name, screen.frame, screen.usableFrame});
    return connected;
}

std::optional<std::string> SimulatedScreens::displayUUID(std::uint32_t screenNumber) {
    const SimulatedDisplay* screen = desktop_.display(screenNumber);
    if (!screen || !screen->isConnected)
        return std::nullopt;
    return screen->uuid;
}

std::optional<Rect> SimulatedScreens::displayBounds(std::uint32_t screenNumber) {
    const SimulatedDisplay* screen = desktop_.display(screenNumber);
    if (!screen || !screen->isConnected)
        return std::nullopt;
    return screen->frame;
}

// Unlike the UUID and the bounds, this also answers for a disconnected display. An unknown number
// gives false.
bool SimulatedScreens::displayIsBuiltIn(std::uint32_t screenNumber) {
    const SimulatedDisplay* screen = desktop_.display(screenNumber);
    return screen && screen->isBuiltIn;
}

bool SimulatedScreens::screensHaveSeparateSpaces() {
    return desktop_.separateSpaces_;
}

bool SimulatedScreens::desktopChangesApplyToEveryScreen() {
    return desktop_.coupledDesktops_;
}

// The scheduled callback captures this object, so it must still exist when the clock reaches that
// turn.
void SimulatedScreens::announceChange() {
    auto& clock = desktop_.clock_;
    clock.schedule(clock.now(), [this] { notifyScreenParametersChanged(); });
}

} // namespace wynfold::platform::simulated
