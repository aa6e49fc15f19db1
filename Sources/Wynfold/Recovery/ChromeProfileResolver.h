// Tells which browser profile shows a browser window. The engine creates one and asks it for the
// profile of standard browser windows whose identity has none yet.
#pragma once

#include "Platform/Accessibility/AXElement.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Recovery/ApplicationLaunch.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace wynfold {

class ChromeProfileResolver {
public:
    // A walk of one window's Accessibility tree, kept per window number across calls.
    struct ProfileScan {
        platform::AXElement element;
        bool finished = false;
    };

    // The window's profile, or absent while it cannot be told yet. Until profile detection is
    // built, no profile can be told.
    std::optional<BrowserProfile> profile(const platform::AXElement& element,
                                          std::uint32_t windowID) {
        (void)element;
        (void)windowID;
        return std::nullopt;
    }

    // Keeps only the scans of the given windows.
    void retainWindows(const std::set<std::uint32_t>& windows) {
        std::erase_if(scans, [&](const auto& entry) { return !windows.contains(entry.first); });
    }

    // The browser's profiles that a review may offer and a profile choice may name: those of
    // its profile catalog. Nothing reads the catalog yet, so the list holds only what was put
    // into `catalogProfiles`, which nothing in the app does.
    std::vector<BrowserProfile> availableProfiles() const { return catalogProfiles; }

    // Starts opening the browser in the profile and answers its launch record at once. Until
    // the profile catalog is read, no profile is known, so every profile is unavailable.
    std::shared_ptr<ApplicationLaunch> launch(const BrowserProfile& profile, bool newWindow) {
        (void)profile;
        (void)newWindow;
        throw WynfoldError::message("This Chrome profile is unavailable. Open the profile in "
                                    "Chrome, then update the setup.");
    }

    std::map<std::uint32_t, ProfileScan> scans;
    std::vector<BrowserProfile> catalogProfiles;
};

} // namespace wynfold
