// The window list of the Windows section: the search, the windows grouped by app with their
// labels and places. Computed on every read from the picture, so a view never sees an older one.
#include "Wynfold/Model/DesktopPicture.h"
#include "WynfoldCore/Comparison/AppKey.h"
#include "WynfoldCore/Text/CaseAndDiacriticFolding.h"
#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>
#include <set>

namespace wynfold {
namespace {

// Grouping, `appCount` and `windowLabel` all tell apps apart by this key, so a group, the count
// and the numbering agree on which windows belong together.
std::string windowAppKey(const AppWindow& window) {
    return appKey(window.bundleID, window.pid);
}

} // namespace

// Copies the matching windows in the picture's order, which `windowGroups` keeps inside each
// group. A match in either the app name or the title is enough.
std::vector<AppWindow> DesktopPicture::filteredWindows(const std::string& search) const {
    const auto& all = windows();
    if (search.empty())
        return all;
    std::vector<AppWindow> found;
    for (const auto& window : all)
        if (containsIgnoringCaseAndDiacritics(window.appName, search) ||
            containsIgnoringCaseAndDiacritics(window.title, search))
            found.push_back(window);
    return found;
}

std::vector<AppWindowGroup> DesktopPicture::windowGroups(const std::string& search) const {
    std::vector<AppWindowGroup> groups;
    for (auto& window : filteredWindows(search)) {
        const auto key = windowAppKey(window);
        // A group's id is its app key, so a window joins the group an earlier one opened. The
        // first window found for an app gives the group its name and icon.
        auto group = std::ranges::find(groups, key, &AppWindowGroup::id);
        if (group == groups.end())
            group = groups.insert(
                groups.end(),
                AppWindowGroup{.id = key, .appName = window.appName, .icon = window.icon});
        // `insert` returned an iterator into the grown vector, so `group` is valid on both paths.
        // The window moved here is from the filtered copy, which leaves the picture untouched.
        group->windows.push_back(std::move(window));
    }
    // Two apps with the same name are ordered by key, so their order does not depend on which
    // window came first.
    std::ranges::stable_sort(groups, [](const AppWindowGroup& left, const AppWindowGroup& right) {
        const auto byName = comparePlainText(left.appName, right.appName);
        if (byName != 0)
            return byName < 0;
        return comparePlainText(left.id, right.id) < 0;
    });
    return groups;
}

std::int64_t DesktopPicture::appCount() const {
    std::set<std::string> keys;
    for (const auto& window : windows())
        keys.insert(windowAppKey(window));
    return static_cast<std::int64_t>(keys.size());
}

std::string DesktopPicture::windowLabel(const AppWindow& window) const {
    const auto key = windowAppKey(window);
    std::vector<const AppWindow*> siblings;
    for (const auto& candidate : windows())
        if (windowAppKey(candidate) == key)
            siblings.push_back(&candidate);
    const auto own = std::ranges::find_if(
        siblings, [&](const AppWindow* sibling) { return sibling->id == window.id; });
    // Counted from 1 among all windows of the app in the picture's order, whatever the search. A
    // window no longer in the picture gets 1.
    const auto position = std::to_string(own == siblings.end() ? 1 : own - siblings.begin() + 1);

    const auto title = window.readableTitle();
    if (!title)
        return "Window " + position;
    const auto sharing = std::ranges::count_if(siblings, [&](const AppWindow* sibling) {
        const auto other = sibling->readableTitle();
        return other && plainTextEqual(*other, *title);
    });
    // For a window in the picture the count includes itself, so 2 is the first value that means a
    // shared title. With the titles "Inbox", "Notes", "Inbox", the last window becomes "Inbox ·
    // Window 3": the number is its place among all three, not among the two that share the title.
    if (sharing < 2)
        return *title;
    return *title + " · Window " + position;
}

std::string DesktopPicture::describe(const AppWindow& window) const {
    std::string places;
    for (const auto& display : displays()) {
        for (const auto& desktop : display.desktops) {
            // A window on several Desktops gets every place listed, in display order and joined by
            // commas. One whose spaces match no Desktop of a connected screen leaves `places`
            // empty and gets the fallback text below.
            if (std::ranges::find(window.spaces, desktop.id) == window.spaces.end())
                continue;
            if (!places.empty())
                places += ", ";
            places += display.name + " · Desktop " + std::to_string(desktop.index);
        }
    }
    return places.empty() ? "Fullscreen or unavailable Desktop" : places;
}

} // namespace wynfold
