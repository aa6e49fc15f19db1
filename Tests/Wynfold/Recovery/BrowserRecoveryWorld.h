// The recovery world with the simulated browser installed and closed, knowing the profiles
// "Work" (in Default) and "Home" (in Profile 1).
#pragma once

#include "Recovery/RecoveryWorld.h"
#include "Recovery/SimulatedBrowser.h"
#include "TestSupport/TemporaryFolder.h"

#include <memory>
#include <vector>

namespace wynfold::testing {

inline const BrowserProfile workProfile{"Default", "Work"};
inline const BrowserProfile homeProfile{"Profile 1", "Home"};

struct BrowserRecoveryWorld {
    TemporaryFolder browserFolder;
    std::unique_ptr<SimulatedBrowser> browser;
    RecoveryWorld world{[this](ModelWorld& fixture) {
        browser = std::make_unique<SimulatedBrowser>(fixture.world, browserFolder.path(),
                                                     std::vector{workProfile, homeProfile});
        fixture.backend = browser.get();
    }};
};

} // namespace wynfold::testing
