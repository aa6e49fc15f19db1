// Review requests for the review's tests: saved windows on named saved screens, live windows of
// apps, and browser profiles, written as one-liners.
#pragma once

#include "WynfoldCore/Restore/RestoreReviewRequest.h"

#include <optional>
#include <string>

namespace wynfold::testing {

inline const std::string chromeID{BrowserProfile::browserBundleID};
inline const std::string editorID = "org.example.Editor";
inline const BrowserProfile work{"Profile 2", "Work"};
inline const BrowserProfile personal{"Default", "Personal"};

inline SavedAssignment saved(std::uint32_t id, const std::string& bundleID,
                             const std::string& appName, const std::string& screen = "A",
                             std::optional<BrowserProfile> profile = std::nullopt) {
    SavedAssignment assignment{.id = id,
                               .bundleID = bundleID,
                               .appName = appName,
                               .displayID = screen,
                               .desktopIndex = 2,
                               .windowTitle = "Saved " + std::to_string(id)};
    if (profile)
        assignment.windowIdentity = SavedWindowIdentity{.browserProfile = profile};
    return assignment;
}

inline AppWindow live(std::uint32_t id, const std::string& bundleID, const std::string& title,
                      std::optional<BrowserProfile> profile = std::nullopt) {
    AppWindow window{.id = id, .bundleID = bundleID, .appName = bundleID, .title = title};
    if (profile)
        window.identity = SavedWindowIdentity{.browserProfile = profile};
    return window;
}

// A request over `assignments` whose setup knows the saved screens "A" (named "Left") and "B"
// (named "Right").
inline RestoreReviewRequest request(std::vector<SavedAssignment> assignments,
                                    std::vector<AppWindow> windows = {}) {
    RestoreReviewRequest request;
    request.setup.name = "Work";
    request.setup.assignments = std::move(assignments);
    request.setup.screens = std::vector<SavedScreen>{{"A", "Left"}, {"B", "Right"}};
    request.screens = {{"X", "Studio"}, {"Y", "Studio"}, {"Z", "Built-in"}};
    request.windows = std::move(windows);
    return request;
}

} // namespace wynfold::testing
