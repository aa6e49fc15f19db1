/*
 * Prepares the restore details as plain data: the subtitle, the filter choices, the windows
 * grouped by app and the lines about Desktops. A choice's category is what restoreAppResultGroups
 * takes as its filter, and no category means all windows.
 */
#include "WynfoldUI/Results/RestoreDetailsPlan.h"

#include "WynfoldUI/Parts/RestoreResultLinkPlan.h"

#include <algorithm>

namespace wynfold::ui {

std::string restoreDetailsSubtitle(const RestoreResult& result) {
    return "Restore details · " + std::to_string(result.total) +
           (result.total == 1 ? " window" : " windows");
}

std::vector<RestoreFilterChoice> restoreFilterChoices(const RestoreResult& result) {
    std::vector<RestoreFilterChoice> choices{{.title = "All windows"}};
    // The same categories as the links, so that a link always finds its choice.
    for (const auto& link : restoreResultLinks(result))
        choices.push_back({.category = link.category,
                           .title = std::string(label(link.category)) + " (" +
                                    std::to_string(result.count(link.category)) + ")"});
    return choices;
}

std::vector<RestoreAppResultGroup>
restoreAppResultGroups(const RestoreResult& result, std::optional<RestoreResultCategory> category,
                       const LocalizedStandardOrder& order) {
    std::vector<RestoreAppResultGroup> groups;
    for (const auto& window : result.windows) {
        // Filtering comes before grouping, so an app without a matching window gets no group and
        // no group is empty.
        if (category && window.category != *category)
            continue;
        auto group = std::ranges::find(groups, window.bundleID, &RestoreAppResultGroup::id);
        // insert returns the position of the new group, so the window is added through a valid
        // iterator even if the vector moved.
        if (group == groups.end())
            group = groups.insert(groups.end(), RestoreAppResultGroup{.id = window.bundleID});
        group->windows.push_back(window);
    }
    // Sorted only once all windows are in, as the display name comes from a group's first window.
    // Stable, so apps with equal names stay in order of first appearance.
    std::ranges::stable_sort(groups, [&order](const auto& left, const auto& right) {
        return order(left.displayName(), right.displayName());
    });
    return groups;
}

std::optional<std::vector<std::string>> desktopDetailLines(const RestoreResult& result) {
    const auto& cleanup = result.desktopCleanup;
    std::vector<std::string> lines;
    // One form for every count: a single removed Desktop reads "1 extra empty Desktops removed.".
    const auto add = [&lines](std::int64_t count, const char* text) {
        // With 2 created, 1 removed and the rest zero, only two lines result.
        if (count >= 1)
            lines.push_back(std::to_string(count) + text);
    };
    add(result.createdDesktops, " created for this setup.");
    add(cleanup.removed, " extra empty Desktops removed.");
    add(cleanup.occupied, " extra Desktops kept because they still have windows.");
    add(cleanup.unverified,
        " extra Desktops kept because Wynfold could not verify they were empty.");
    // Comes last, and is enough on its own to produce a list.
    if (cleanup.error)
        lines.push_back(*cleanup.error);
    // No lines are reported as no value, so a returned list has at least one.
    if (lines.empty())
        return std::nullopt;
    return lines;
}

} // namespace wynfold::ui
