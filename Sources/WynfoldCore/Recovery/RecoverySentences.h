// The sentences app recovery gives for an app whose saved windows it could not bring back.
#pragma once

#include "WynfoldCore/Recovery/BrowserName.h"
#include "WynfoldCore/Setups/CommandProblem.h"
#include "WynfoldCore/Setups/FolderProblem.h"
#include "WynfoldCore/Setups/LaunchCommand.h"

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
           (program ? " and for the program “" + LaunchCommand::shownWord(*program) + "”"
                    : std::string()) +
           ".";
}

inline std::string couldNotOpen(const std::string& error) {
    return "Could not open this app: " + error;
}

// Whether the app can be found here apart from the program one saved window names: by its app
// entry, another saved window's program or a process of it that runs.
enum class AppFound { nowhere, elsewhere };

// A saved window's program that is gone while the app itself is here (a copy of it that was
// deleted, say): the app is installed, so the line names the program that is missing.
inline std::string programGone(const std::string& appName, const std::string& program) {
    return "Its program “" + LaunchCommand::shownWord(program) +
           "” is no longer there. Open this window from " + appName + ", then update the setup.";
}

// A saved window's command that cannot start here: when the program is gone, its app is not
// installed unless the app is found elsewhere; any other fault is named as it is.
inline std::string commandCannotStart(const std::string& appName, const std::string& bundleID,
                                      const LaunchCommand& command, const CommandProblem& problem,
                                      AppFound app = AppFound::nowhere) {
    if (problem.kind != CommandProblem::Kind::programMissing)
        return couldNotOpen(problem.sentence);
    return app == AppFound::elsewhere ? programGone(appName, command.executable)
                                      : notInstalled(appName, bundleID, command.executable);
}

// A saved command whose working folder cannot be entered starts in the home folder, as a launcher
// would; the line says why the folder could not be used.
inline std::string startedInHomeFolder(const std::string& folder, const FolderProblem& problem) {
    const std::string start = "Its program started in your home folder, since ";
    const std::string named = "“" + LaunchCommand::shownWord(folder) + "”";
    switch (problem.kind) {
    case FolderProblem::Kind::missing:
        return start + "its saved working folder " + named + " no longer exists.";
    case FolderProblem::Kind::notAFolder:
        return start + "its saved working folder " + named + " is not a folder.";
    case FolderProblem::Kind::notAbsolute:
        return start + "its saved working folder " + named + " is not an absolute path.";
    case FolderProblem::Kind::noPermission:
        return start + "you have no permission to open its saved working folder " + named + ".";
    case FolderProblem::Kind::unreachable:
        break;
    }
    return start + "its saved working folder " + named +
           " cannot be opened: " + problem.systemReason + ".";
}

inline std::string openedWithoutWindow(const std::string& appName) {
    return appName +
           " opened without a restorable window. Open a window in the app, then retry Restore.";
}

inline std::string noRestorableWindow(const std::string& appName) {
    return appName + " has not made a restorable window available. Open a window in the app, "
                     "then retry Restore.";
}

// The browser is named by its own display name (`browserName`), or as "the browser".

// The browser's requested profile window failed, with the launch's error text, or with ours when
// it never came.
inline std::string browserRequestFailed(const std::optional<std::string>& browser,
                                        const std::string& message) {
    return browserInSentence(browser, SentencePosition::start) +
           " could not open the requested profile window: " + message;
}

inline constexpr const char* browserRequestTimedOut = "The window did not open within 60 seconds.";

inline std::string unidentifiedBrowserProfile(const std::optional<std::string>& browser) {
    return browserInSentence(browser, SentencePosition::start) +
           " has an open window whose profile could not be identified. Open the saved profiles "
           "in " +
           browserInSentence(browser) + ", then use Check again.";
}

// A saved profile the browser does not know or keep any more.
inline std::string unavailableBrowserProfile(const std::optional<std::string>& browser) {
    const auto profile = browser ? "This " + *browser + " profile" : "This browser profile";
    return profile + " is unavailable. Open the profile in " + browserInSentence(browser) +
           ", then update the setup.";
}

// A browser reads the session's accessibility setting only when it starts, so one that was
// running before Wynfold started shows no profile until it restarts. Saving, the setup editor
// and a restore's details all say it in these words.
inline std::string unreadableBrowserProfiles(const std::string& appName) {
    return appName +
           " was already open when Wynfold started, so its profiles cannot be read. Restart " +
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
