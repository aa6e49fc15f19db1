/*
 * Derives the text and layout choices of an app's result card from its windows, without any
 * widgets. restoreAppResultCardPlan combines the other helpers, and the number of distinct reasons
 * steers most of its choices.
 */
#include "WynfoldUI/Results/RestoreAppResultGroup.h"

#include <algorithm>

namespace wynfold::ui {

std::string RestoreAppResultGroup::displayName() const {
    return windows.empty() ? id : windows.front().appName;
}

std::vector<std::string> RestoreAppResultGroup::reasons() const {
    std::vector<std::string> distinct;
    for (const auto& window : windows)
        if (std::ranges::find(distinct, window.reason) == distinct.end())
            distinct.push_back(window.reason);
    return distinct;
}

std::string windowCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " window" : " windows");
}

RestoreWindowLabel windowLabel(const RestoreWindowResult& window) {
    // An empty title is treated like a missing one.
    const bool titled = window.windowTitle && !window.windowTitle->empty();
    return {.profileName = window.profileName,
            .title = titled ? *window.windowTitle : "App window",
            .category = std::string(label(window.category))};
}

RestoreAppResultCardPlan restoreAppResultCardPlan(const RestoreAppResultGroup& group) {
    const auto reasons = group.reasons();
    // Also true for a single window, whose one reason then appears under the header.
    const bool shared = reasons.size() == 1;
    RestoreAppResultCardPlan plan{.name = group.displayName(),
                                  .count = windowCount(group.windows.size())};
    if (shared)
        plan.sharedReason = reasons.front();
    // Zero windows count as a list too, so false guarantees that the group has a first window.
    plan.listsWindows = group.windows.size() != 1;
    if (plan.listsWindows) {
        plan.listTitle = shared ? "Windows" : "Window results";
        // Reasons A, A, B make two distinct ones, so each window shows its own.
        plan.showsWindowReasons = reasons.size() >= 2;
    }
    return plan;
}

} // namespace wynfold::ui
