// The windows a restore works with, read from the picture: the ordinary windows, how a setup's
// saved windows pair with them, and which live window a saved window is.
#include "Wynfold/Model/DesktopPicture.h"

#include <algorithm>
#include <set>

namespace wynfold {

std::vector<AppWindow> DesktopPicture::ordinaryWindows() const {
    std::set<std::uint64_t> desktops;
    for (const auto& display : displays_)
        for (const auto& desktop : display.desktops)
            desktops.insert(desktop.id);
    std::vector<AppWindow> ordinary;
    for (const auto& window : windows_)
        if (window.spaces.size() == 1 && desktops.contains(window.spaces.front()))
            ordinary.push_back(window);
    return ordinary;
}

WindowMatchPlan
DesktopPicture::windowMatches(const SavedSetup& setup,
                              const std::map<std::uint32_t, std::uint32_t>& paired) const {
    // Read once for a picture: the Setups page asks for every setup it shows.
    if (!ordinaryIdentities_) {
        ordinaryIdentities_.emplace();
        for (const auto& window : ordinaryWindows())
            ordinaryIdentities_->push_back(window.restoreIdentity());
    }
    return WindowMatchPlan::make(setup.assignments, *ordinaryIdentities_, paired, {});
}

std::optional<AppWindow> DesktopPicture::matchingWindow(const SavedAssignment& assignment) const {
    const auto match = std::ranges::find_if(windows_, [&](const AppWindow& window) {
        return window.id == assignment.id && window.pid == assignment.pid &&
               window.bundleID == assignment.bundleID && window.launchDate == assignment.launchDate;
    });
    if (match == windows_.end())
        return std::nullopt;
    return *match;
}

} // namespace wynfold
