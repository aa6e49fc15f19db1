// A simulated desktop with the window engine on it: the one fixture of engine tests. Build the
// world and set `defaults` first, then call `startEngine()`, as the app starts its engine on a
// running desktop with the settings stored so far.
#pragma once

#include "Platform/Simulated/SimulatedWorld.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <memory>

namespace wynfold::testing {

struct EngineWorld {
    platform::simulated::SimulatedWorld world;
    UserDefaults defaults =
        UserDefaults::inMemory(platform::simulated::SimulatedDesktop::ownBundleID);
    std::unique_ptr<WindowEngine> engine;

    WindowEngine& startEngine() {
        WynfoldSystemConfigure(WYNFOLD_SKYLIGHT, &world.desktop);
        engine = std::make_unique<WindowEngine>(world.desktop, defaults);
        return *engine;
    }
};

} // namespace wynfold::testing
