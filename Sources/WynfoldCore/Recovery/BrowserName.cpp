/*
 * Finds a display name for the browser and fits it into a sentence, with a generic wording when no
 * name is known.
 */
#include "WynfoldCore/Recovery/BrowserName.h"

#include "WynfoldCore/Setups/BrowserProfile.h"

namespace wynfold {

std::optional<std::string> browserName(const std::vector<AppWindow>& windows,
                                       const std::vector<SavedAssignment>& saved) {
    // All live windows are searched before any saved one, and an entry with an empty name is
    // passed over rather than ending the search.
    for (const auto& window : windows)
        if (BrowserProfile::isBrowser(window.bundleID) && !window.appName.empty())
            return window.appName;
    for (const auto& assignment : saved)
        if (BrowserProfile::isBrowser(assignment.bundleID) && !assignment.appName.empty())
            return assignment.appName;
    return std::nullopt;
}

std::string browserInSentence(const std::optional<std::string>& name, SentencePosition position) {
    if (name)
        return *name;
    return position == SentencePosition::start ? "The browser" : "the browser";
}

} // namespace wynfold
