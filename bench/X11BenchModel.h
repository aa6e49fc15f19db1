// The backend and the app model as the X11 benchmarks make them: the backend on a session's
// display with the given application folders, and a model over it with its own data folder.
#pragma once

#include "Platform/X11/X11Desktop.h"
#include "Wynfold/App/WynfoldApp.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Guide/OnboardingFile.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <filesystem>
#include <memory>

namespace wynfold::x11bench {

inline std::unique_ptr<platform::x11::X11Desktop>
connectBenchBackend(platform::MonotonicClock& clock, const std::string& display,
                    std::vector<std::filesystem::path> applicationFolders) {
    auto backend = platform::x11::X11Desktop::connect(
        clock,
        {.display = display, .applicationFolders = std::move(applicationFolders), .locale = "C"});
    if (backend)
        WynfoldSystemConfigure(WYNFOLD_SKYLIGHT, backend.get());
    return backend;
}

// A setup guide the user put off, in the data folder, as after the first start: the guide no
// longer stands in the way of a restore or of the model's poll of the windows.
inline bool putOffGuide(const std::filesystem::path& dataFolder) {
    OnboardingProgress guide(Date::now());
    guide.deferFlow(Date::now());
    return WynfoldPersistence::write(OnboardingFile::encode(guide),
                                     dataFolder / OnboardingFile::fileName)
        .ok();
}

inline std::unique_ptr<WynfoldModel> makeBenchModel(platform::x11::X11Desktop& backend,
                                                    const std::filesystem::path& dataFolder,
                                                    UserDefaults& defaults) {
    return std::make_unique<WynfoldModel>(
        WynfoldModel::Environment{.backend = backend,
                                  .backendName = "x11",
                                  .dataFolder = dataFolder,
                                  .defaults = defaults,
                                  .operatingSystem = "X11 benchmark session"});
}

// What was asked of the X server since `before`; reading the count is a request of its own.
inline platform::x11::X11Traffic trafficSince(const platform::x11::X11Desktop& backend,
                                              const platform::x11::X11Traffic& before) {
    const auto after = backend.traffic();
    return {after.requests - before.requests - 1, after.roundTrips - before.roundTrips};
}

} // namespace wynfold::x11bench
