// Runs every bridge function once against a small simulated desktop, with the window-server
// library given on the command line, and prints what each answered as JSON. The bridge's
// lookups happen once per process, so each library variant is probed in a process of its own.
#include "Platform/Simulated/SimulatedWorld.h"
#include "WynfoldSystem/WindowSpaceMove.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <iostream>
#include <nlohmann/json.hpp>

using namespace wynfold;
using namespace wynfold::platform;
using namespace wynfold::platform::simulated;

namespace {

// An empty answer is written as null, so a reader can tell "none" from an empty list.
nlohmann::json orNull(const std::optional<nlohmann::json>& value) {
    return value ? *value : nlohmann::json();
}

} // namespace

int main(int argc, char** argv) {
    // The usage text goes to the error stream; standard output carries nothing but the report.
    if (argc < 2) {
        std::cerr << "usage: WynfoldSystemProbe <window-server library>\n";
        return 2;
    }
    SimulatedWorld world;
    world.screen("Built-in Display", Rect::make(0, 0, 1440, 900), 2, ScreenKind::builtIn);
    const auto editorPID = world.app("org.example.Editor", "Editor");
    const auto shown = world.window("org.example.Editor", {.title = "shown"});
    const auto away = world.window("org.example.Editor", {.title = "away", .desktop = 2});
    // This path is the server's own with "Helper" added, so a comparison that only looked at the
    // beginning would take the process for the window server.
    world.closedApp("org.example.Impostor", "Impostor", [](SimulatedApp& app) {
        app.location = std::string(SimulatedDesktop::windowServerPath) + "Helper";
    });
    const auto impostorPID = world.desktop.launch("org.example.Impostor");
    // Must stand before the first bridge call, because the lookups are not repeated later in the
    // process.
    WynfoldSystemConfigure(argv[1], &world.desktop);

    nlohmann::json report;
    report["load"] = WynfoldLoadSystem();
    report["displays"] = orNull(WynfoldCopyDisplays());
    report["windowSpaces"] = orNull(WynfoldCopyWindowSpaces(shown));
    report["windowsOnSpace"] = orNull(WynfoldCopyWindowsOnSpace(world.desktopID(0, 1)));
    report["orderedInOnSpace"] = orNull(WynfoldCopyOrderedInWindowsOnSpace(world.desktopID(0, 1)));

    const auto element = as<AXElementList>(
        world.desktop.accessibility()
            .copyAttributeValue(world.desktop.accessibility().applicationElement(editorPID),
                                "AXWindows")
            .value);
    // Starts at zero so that the report has a defined number even when the lookup fails.
    std::uint32_t number = 0;
    report["windowIDResult"] = code(WynfoldWindowID(element->front(), number));
    report["windowID"] = number;

    report["remoteElementsAvailable"] = WynfoldRemoteElementsAvailable();
    // The window on desktop 2 is reached by its process and remote element ID, not through the
    // application's window list.
    const auto remote =
        WynfoldCreateRemoteElement(editorPID, world.desktop.window(away)->remoteElementID);
    std::uint32_t remoteNumber = 0;
    // The first operand guards the dereference; null covers both a missing element and a failed
    // lookup.
    report["remoteElementWindow"] =
        remote && WynfoldWindowID(*remote, remoteNumber) == AXError::success
            ? nlohmann::json(remoteNumber)
            : nlohmann::json();

    // The desktop queries above have to run before this move, which takes the window off desktop
    // 1. Availability is asked again afterwards to show that the answer holds.
    report["moveAvailable"] = WSMoveBridgedIsAvailable();
    report["moveSubmitted"] = WSMoveBridged(shown, world.desktopID(0, 2));
    report["spacesAfterMove"] = world.desktop.window(shown)->spaces;
    report["moveAvailableAgain"] = WSMoveBridgedIsAvailable();

    report["windowServerIsWindowServer"] = WynfoldIsWindowServer(world.desktop.windowServerPID());
    report["longerPathIsWindowServer"] = WynfoldIsWindowServer(impostorPID);
    report["goneProcessIsWindowServer"] = WynfoldIsWindowServer(99999);
    // Trust is withdrawn only now, after the accessibility reads above. The prompt count is read
    // after the request, which is what raises it.
    world.desktop.setTrusted(false);
    report["requestAccessibility"] = WynfoldRequestAccessibility();
    report["trustPrompts"] = world.desktop.trustPrompts();
    report["desktopIDs"] = {world.desktopID(0, 1), world.desktopID(0, 2)};
    report["windows"] = {shown, away};
    // The reader parses the whole output as one JSON value, so nothing else may be printed there.
    std::cout << report.dump() << "\n";
    return 0;
}
