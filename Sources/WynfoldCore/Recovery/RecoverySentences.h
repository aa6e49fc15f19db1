// The sentences app recovery gives for an app whose saved windows it could not bring back.
#pragma once

#include <string>

namespace wynfold::recoverySentences {

inline std::string notInstalled(const std::string& appName) {
    return appName + " is not installed. Install it, then restore this setup again.";
}

inline std::string couldNotOpen(const std::string& error) {
    return "Could not open this app: " + error;
}

inline std::string openedWithoutWindow(const std::string& appName) {
    return appName +
           " opened without a restorable window. Open a window in the app, then retry Restore.";
}

inline std::string noRestorableWindow(const std::string& appName) {
    return appName + " has not made a restorable window available. Open a window in the app, "
                     "then retry Restore.";
}

// The browser's requested profile window failed, with the launch's error text, or with ours when
// it never came.
inline std::string browserRequestFailed(const std::string& message) {
    return "Chrome could not open the requested profile window: " + message;
}

inline constexpr const char* browserRequestTimedOut = "The window did not open within 60 seconds.";

inline constexpr const char* unidentifiedBrowserProfile =
    "Chrome has an open window whose profile could not be identified. Open the saved profiles "
    "in Chrome, then use Check again.";

} // namespace wynfold::recoverySentences
