/*
 * Decides the save page's lines from plain values, leaving a line empty when there is nothing to
 * say. The page hides each line that is empty, so several notices can show together or none.
 */
#include "WynfoldUI/Guide/SavePagePlan.h"

#include "WynfoldCore/Recovery/RecoverySentences.h"

#include <set>

namespace wynfold::ui {

SavePagePlan savePagePlan(const SavePageState& state) {
    SavePagePlan plan;
    plan.showsMissingAccess = !state.hasAccessibility;
    // An unavailable backend is reported ahead of the counts, so only one of the two messages is
    // ever given.
    if (!state.desktopBackendAvailable)
        plan.desktopLine = "Desktop access is unavailable. Refresh to check again.";
    else if (state.displayCount == 0 || state.desktopCount == 0)
        plan.desktopLine = "Connect a screen with a Desktop, then refresh the preview.";
    plan.showsPreview = state.hasPreview;
    if (!state.hasPreview && state.canSave)
        plan.previewHint = "Open an app window on a Desktop, then refresh to see it here.";
    // A missing capture gives no line, and neither does one that left nothing out.
    if (state.omittedApps)
        plan.leftOutLine = leftOutWindowsLine(*state.omittedApps);
    plan.profileLine = recoverySentences::profilesLeftOutOfSave(state.unreadableProfileApps,
                                                                state.unidentifiedProfileApps);
    return plan;
}

std::optional<std::string> leftOutWindowsLine(const std::vector<std::string>& omittedApps) {
    if (omittedApps.empty())
        return std::nullopt;
    // std::string compares bytes, and UTF-8 keeps the order of the code points it encodes.
    const std::set<std::string> names(omittedApps.begin(), omittedApps.end());
    // The set sorts the names and drops repeats, while the count below is of windows. Mail, Files,
    // Mail gives "3 other windows need attention: Files, Mail".
    std::string list;
    for (const auto& name : names)
        list += (list.empty() ? "" : ", ") + name;
    const auto count = omittedApps.size();
    const std::string verb =
        count == 1 ? " other window needs attention: " : " other windows need attention: ";
    return std::to_string(count) + verb + list +
           ". Put each on a single Desktop and exit full screen, then refresh to include it.";
}

ExistingSetupRow existingSetupRow(const std::string& name, std::size_t windowCount,
                                  bool hasAccessibility) {
    // A setup without windows is still listed, but its button stays disabled even with access
    // granted.
    return ExistingSetupRow{.title = "Use " + name,
                            .count = std::to_string(windowCount) + " windows",
                            .enabled = windowCount > 0 && hasAccessibility};
}

} // namespace wynfold::ui
