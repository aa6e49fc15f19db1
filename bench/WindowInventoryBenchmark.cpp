// How long the engine takes to read 200 windows of 20 apps from the simulated desktop: a detailed
// inventory, which reads every window through Accessibility, and a quick one, which answers known
// windows from its caches. The app model runs a quick inventory every 3 seconds on the main
// thread, so it must stay well under 5 ms.
#include "Platform/Simulated/SimulatedWorld.h"
#include "Wynfold/App/WynfoldApp.h"
#include "Wynfold/Engine/ChromeProfileResolver.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <benchmark/benchmark.h>

namespace wynfold {
namespace {

using platform::simulated::SimulatedWindow;
using platform::simulated::SimulatedWorld;

// Two screens with two Desktops each; 20 apps of 10 windows, one window in five of every app on
// a Desktop that is not showing, a few of them dialogs or palettes, one app a browser.
struct Desk {
    Desk() {
        world.screen("Built-in Display", Rect::make(0, 0, 1440, 900), 2,
                     platform::simulated::ScreenKind::builtIn);
        world.screen("Desk Monitor", Rect::make(1440, 0, 1920, 1080), 2);
        for (int app = 0; app < 20; ++app) {
            const std::string bundleID = app == 0 ? std::string(BrowserProfile::browserBundleID)
                                                  : "org.example.App" + std::to_string(app);
            world.app(bundleID, "App " + std::to_string(app));
            for (int index = 0; index < 10; ++index) {
                const double offset = 20.0 * index;
                world.window(bundleID, {.title = "Document " + std::to_string(index),
                                        .frame = Rect::make(40 + offset, 60 + offset, 900, 640),
                                        .screen = index % 2,
                                        .desktop = index % 5 == 4 ? 2 : 1,
                                        .configure = [index](SimulatedWindow& window) {
                                            if (index == 3)
                                                window.subrole = "AXDialog";
                                            if (index == 7)
                                                window.subrole = "AXFloatingWindow";
                                        }});
            }
        }
        WynfoldSystemConfigure(WYNFOLD_SKYLIGHT, &world.desktop);
    }

    SimulatedWorld world;
    UserDefaults defaults = UserDefaults::inMemory(std::string(WynfoldApp::bundleID));
};

void DetailedInventory(benchmark::State& state) {
    Desk desk;
    WindowEngine engine(desk.world.desktop, desk.defaults);
    const auto profiles = ChromeProfileResolver::forBackend(desk.world.desktop);
    engine.setWindowProfiles(profiles.get());
    std::size_t listed = 0;
    for (auto _ : state) {
        const auto windows = engine.windowInventory({.includeAccessibilityDetails = true});
        listed = windows ? windows->size() : 0;
        benchmark::DoNotOptimize(windows);
    }
    state.counters["windows"] = static_cast<double>(listed);
}
BENCHMARK(DetailedInventory)->Unit(benchmark::kMillisecond);

void QuickInventory(benchmark::State& state) {
    Desk desk;
    WindowEngine engine(desk.world.desktop, desk.defaults);
    const auto profiles = ChromeProfileResolver::forBackend(desk.world.desktop);
    engine.setWindowProfiles(profiles.get());
    engine.windowInventory({.includeAccessibilityDetails = true});
    std::size_t listed = 0;
    for (auto _ : state) {
        const auto windows = engine.windowInventory({});
        listed = windows ? windows->size() : 0;
        benchmark::DoNotOptimize(windows);
    }
    state.counters["windows"] = static_cast<double>(listed);
}
BENCHMARK(QuickInventory)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wynfold
