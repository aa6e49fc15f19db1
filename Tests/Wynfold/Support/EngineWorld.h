// A simulated desktop with the window engine on it: the one fixture of engine tests. Build the
// world and set `defaults` first, then call `startEngine()`, as the app starts its engine on a
// running desktop with the settings stored so far.
#pragma once

#include "Platform/Simulated/SimulatedWorld.h"
#include "Wynfold/Engine/ChromeProfileResolver.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/MissionControl/DesktopCreator.h"
#include "Wynfold/RestoreRun/RestoreTrace.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <memory>

namespace wynfold::testing {

struct EngineWorld {
    platform::simulated::SimulatedWorld world;
    UserDefaults defaults =
        UserDefaults::inMemory(platform::simulated::SimulatedDesktop::ownBundleID);
    // What the engine traced since `startTrace`; it outlives the engine.
    RestoreTrace trace = RestoreTrace::idle();
    std::unique_ptr<ChromeProfileResolver> profiles;
    std::unique_ptr<WindowEngine> engine;

    WindowEngine& startEngine() {
        WynfoldSystemConfigure(WYNFOLD_SKYLIGHT, &world.desktop);
        engine = std::make_unique<WindowEngine>(world.desktop, defaults);
        engine->setDesktopVisits(DesktopCreator::visitsFor(*engine));
        profiles = ChromeProfileResolver::forBackend(world.desktop);
        engine->setWindowProfiles(profiles.get());
        return *engine;
    }

    // Starts `trace` counting from now and gives it to the engine, as a restore run does.
    void startTrace(WindowEngine& started) {
        trace = RestoreTrace(world.clock.now());
        started.setTraceSink(&trace);
    }
};

} // namespace wynfold::testing
