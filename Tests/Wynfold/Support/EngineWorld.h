// A simulated desktop with the window engine on it: the one fixture of engine tests. Build the
// world first, then call `startEngine()`, as the app starts its engine on a running desktop.
#pragma once

#include "Platform/Simulated/SimulatedWorld.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <memory>

namespace wynfold::testing {

struct EngineWorld {
    platform::simulated::SimulatedWorld world;
    std::unique_ptr<WindowEngine> engine;

    WindowEngine& startEngine() {
        WynfoldSystemConfigure(WYNFOLD_SKYLIGHT, &world.desktop);
        engine = std::make_unique<WindowEngine>(world.desktop);
        return *engine;
    }
};

} // namespace wynfold::testing
