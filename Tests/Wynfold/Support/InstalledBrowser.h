// The browser installed but closed on the simulated desktop, keeping its data in a test's folder:
// a "Local State" that lists the profiles and a folder for each.
#pragma once

#include "Platform/Simulated/SimulatedWorld.h"
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wynfold::testing {

inline void installBrowser(platform::simulated::SimulatedWorld& world,
                           const std::filesystem::path& browserData,
                           const std::vector<BrowserProfile>& profiles) {
    nlohmann::json table = nlohmann::json::object();
    for (const auto& profile : profiles) {
        table[profile.directory] = {{"name", profile.name}};
        std::filesystem::create_directories(browserData / profile.directory);
    }
    writeFile(browserData / "Local State",
              nlohmann::json{{"profile", {{"info_cache", table}}}}.dump());
    world.closedApp(std::string(BrowserProfile::browserBundleID), "Google Chrome",
                    [&](auto& app) { app.dataFolder = browserData.string(); });
}

} // namespace wynfold::testing
