// The small rules every window reading of the engine shares: which windows are large enough to
// count, how long an app may take to answer, how an attribute is read as text and how apps are
// named when they give no name.
#pragma once

#include "Platform/Accessibility/Accessibility.h"
#include "Platform/Workspace/RunningApplication.h"
#include "WynfoldCore/Geometry/Rect.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <optional>
#include <string>
#include <string_view>

namespace wynfold::window_reading {

// Seconds an app and each of its window elements may take to answer one Accessibility call.
inline constexpr double accessibilityTimeout = 0.2;

// Smaller windows are tool tips, badges and other helpers, never windows a user arranges.
inline bool isLargeEnough(const Rect& bounds) {
    return bounds.width() >= 120 && bounds.height() >= 100;
}

inline bool isBrowser(const platform::RunningApplication& app) {
    return app.bundleID == BrowserProfile::browserBundleID;
}

// The app's name as shown, "App" when it has none.
inline std::string appName(const platform::RunningApplication& app) {
    return app.localizedName.value_or("App");
}

// The browser's name as shown, "Google Chrome" when it has none.
inline std::string browserName(const platform::RunningApplication& app) {
    return app.localizedName.value_or("Google Chrome");
}

// The attribute as text; absent when it cannot be read or is not text.
inline std::optional<std::string> readText(platform::Accessibility& accessibility,
                                           const platform::AXElement& element,
                                           std::string_view attribute) {
    const auto result = accessibility.copyAttributeValue(element, attribute);
    if (!result.ok())
        return std::nullopt;
    return platform::as<std::string>(result.value);
}

} // namespace wynfold::window_reading
