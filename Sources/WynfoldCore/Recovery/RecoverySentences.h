// The sentences app recovery gives for an app whose saved windows it could not bring back.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wynfold::recoverySentences {

// Neither an app entry under the saved id nor the program of the window's saved command, when it
// has one, can start the app: the sentence names what was looked for.
inline std::string notInstalled(const std::string& appName, const std::string& bundleID,
                                const std::optional<std::string>& program = std::nullopt) {
    return appName + " is not installed. Install it, then restore this setup again. Looked for " +
           "an app entry with the id “" + bundleID + "”" +
           (program ? " and for the program “" + *program + "”" : std::string()) + ".";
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

// A browser reads the session's accessibility setting only when it starts, so one that was
// running before Wynfold turned it on shows no profile until it restarts. Saving, the setup
// editor and a restore's details all say it in these words.
inline std::string unreadableBrowserProfiles(const std::string& appName) {
    return appName +
           " was already open when Wynfold turned on accessibility, so its profiles "
           "cannot be read. Restart " +
           appName + " so Wynfold can read its profiles.";
}

// The sentences of every browser named, one after the other; empty for none.
inline std::string unreadableBrowserProfiles(const std::vector<std::string>& appNames) {
    std::string text;
    for (const auto& name : appNames)
        text += (text.empty() ? "" : " ") + unreadableBrowserProfiles(name);
    return text;
}

// A browser window whose profile names none the browser lists (one that keeps its data in
// another folder, or shows its profile picker) is saved without it once it was looked for long
// enough; saving and the setup editor say so in these words.
inline std::string unidentifiedBrowserProfiles(const std::string& appName) {
    return "Wynfold could not tell which profile some " + appName +
           " windows show, so they are saved without their profiles. " + appName +
           " may keep its profiles in another folder than usual.";
}

// Why browser windows are saved without their profiles, every browser named; absent for none.
inline std::optional<std::string>
profilesLeftOutOfSave(const std::vector<std::string>& unreadableApps,
                      const std::vector<std::string>& unidentifiedApps) {
    auto text = unreadableBrowserProfiles(unreadableApps);
    for (const auto& name : unidentifiedApps)
        text += (text.empty() ? "" : " ") + unidentifiedBrowserProfiles(name);
    return text.empty() ? std::nullopt : std::optional(text);
}

} // namespace wynfold::recoverySentences
