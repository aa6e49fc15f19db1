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
        if (category && window.category != *category)
            continue;
        auto group = std::ranges::find(groups, window.bundleID, &RestoreAppResultGroup::id);
        if (group == groups.end())
            group = groups.insert(groups.end(), RestoreAppResultGroup{.id = window.bundleID});
        group->windows.push_back(window);
    }
    std::ranges::stable_sort(groups, [&order](const auto& left, const auto& right) {
        return order(left.displayName(), right.displayName());
    });
    return groups;
}

std::optional<std::vector<std::string>> desktopDetailLines(const RestoreResult& result) {
    const auto& cleanup = result.desktopCleanup;
    std::vector<std::string> lines;
    const auto add = [&lines](std::int64_t count, const std::string& one, const std::string& many) {
        if (count >= 1)
            lines.push_back(std::to_string(count) + (count == 1 ? one : many));
    };
    add(result.createdDesktops, " Desktop created for this setup.",
        " Desktops created for this setup.");
    add(cleanup.removed, " extra empty Desktop removed.", " extra empty Desktops removed.");
    add(cleanup.occupied, " extra Desktop kept because it still has windows.",
        " extra Desktops kept because they still have windows.");
    add(cleanup.unverified, " extra Desktop kept because Wynfold could not verify it was empty.",
        " extra Desktops kept because Wynfold could not verify they were empty.");
    if (cleanup.error)
        lines.push_back(*cleanup.error);
    if (lines.empty())
        return std::nullopt;
    return lines;
}

} // namespace wynfold::ui
