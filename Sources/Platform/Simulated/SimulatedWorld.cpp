/*
 * Fills a simulated desktop in small steps: screens with their Desktops, apps, then windows. A
 * window needs a running app and an existing Desktop, so those come first, and a missing one
 * throws.
 */
#include "Platform/Simulated/SimulatedWorld.h"

#include <stdexcept>

namespace wynfold::platform::simulated {

std::uint32_t SimulatedWorld::screen(const std::string& name, Rect frame, int desktops,
                                     ScreenKind kind) {
    const auto number = desktop.addDisplay(
        SimulatedDisplay{.name = name, .frame = frame, .isBuiltIn = kind == ScreenKind::builtIn});
    // Starts at 1 because the new display counts as having one Desktop already: asking for 3 adds
    // two, and asking for 1 or less adds none.
    for (int extra = 1; extra < desktops; ++extra)
        desktop.addSpace(number);
    return number;
}

std::uint64_t SimulatedWorld::desktopID(int screen, int desktopIndex) const {
    const auto& displays = desktop.displays();
    if (screen < 0 || static_cast<std::size_t>(screen) >= displays.size())
        throw std::out_of_range("no such screen");
    // Screens count from 0 but Desktops from 1. Fullscreen spaces are passed over without being
    // counted, so with a Desktop, a fullscreen space and another Desktop, index 2 gives the third
    // space. An index of 0 or less matches nothing and throws.
    int index = 0;
    for (const auto& space : displays[static_cast<std::size_t>(screen)].spaces)
        if (!space.isFullscreen && ++index == desktopIndex)
            return space.id;
    throw std::out_of_range("no such Desktop");
}

std::int32_t SimulatedWorld::app(const std::string& bundleID, const std::string& name,
                                 const std::function<void(SimulatedApp&)>& configure) {
    // The app must be installed first, since launch finds it by its bundle id.
    closedApp(bundleID, name, configure);
    return desktop.launch(bundleID);
}

void SimulatedWorld::closedApp(const std::string& bundleID, const std::string& name,
                               const std::function<void(SimulatedApp&)>& configure) {
    SimulatedApp installed{.bundleID = bundleID, .name = name};
    // Runs before the install, so a launch that follows already works with the configured values.
    if (configure)
        configure(installed);
    desktop.install(std::move(installed));
}

std::uint32_t SimulatedWorld::window(const std::string& bundleID, WindowSpec opening) {
    const SimulatedApp* owner = desktop.app(bundleID);
    if (!owner || !owner->pid)
        throw std::logic_error("the app " + bundleID + " is not running");
    SimulatedWindow opened{.pid = *owner->pid,
                           .frame = opening.frame,
                           .spaces = {desktopID(opening.screen, opening.desktop)},
                           .title = opening.title};
    // Runs last and can override any field set above. The Desktop has been looked up by then, so a
    // wrong index throws even if this would replace the list.
    if (opening.configure)
        opening.configure(opened);
    return desktop.addWindow(std::move(opened));
}

} // namespace wynfold::platform::simulated
