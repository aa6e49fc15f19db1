/*
 * Groups a setup's flat list of window assignments into screens, Desktops and apps in one pass,
 * counting windows at the innermost level. Screens and apps keep the order in which they first
 * appear, while Desktops are sorted by index at the end. Nothing is kept between calls.
 */
#include "WynfoldUI/Guide/GuideWorkspacePlan.h"

#include <algorithm>

namespace wynfold::ui {
namespace {

// Returns the item whose key matches, or appends what make() builds and returns that. The
// reference points into the vector, so it holds only until the same list grows again.
template <class T, class Key> T& entry(std::vector<T>& list, Key key, auto keyOf, auto make) {
    const auto found =
        std::ranges::find_if(list, [&](const T& item) { return keyOf(item) == key; });
    if (found != list.end())
        return *found;
    list.push_back(make());
    return list.back();
}

} // namespace

std::vector<WorkspaceScreen> workspacePlan(const SavedSetup& setup,
                                           const std::vector<SavedScreen>& connectedScreens) {
    std::vector<WorkspaceScreen> screens;
    std::vector<std::string> ids;
    const auto nameOf = [&](const std::string& id) {
        // Saved screens are searched before connected ones, so the saved name wins when both know
        // the ID. An ID in neither list is called "Screen".
        for (const auto& list :
             {setup.screens.value_or(std::vector<SavedScreen>{}), connectedScreens})
            for (const auto& screen : list)
                if (screen.id == id)
                    return screen.name;
        return std::string("Screen");
    };
    for (const auto& assignment : setup.assignments) {
        // ids runs parallel to screens: the offset found here is also the index of the screen.
        auto found = std::ranges::find(ids, assignment.displayID);
        if (found == ids.end()) {
            ids.push_back(assignment.displayID);
            const bool connected = std::ranges::any_of(connectedScreens, [&](const SavedScreen& s) {
                return s.id == assignment.displayID;
            });
            screens.push_back({nameOf(assignment.displayID), connected, {}});
            // push_back may have moved the elements, which leaves the old iterator invalid, so it
            // is taken again from the new end.
            found = ids.end() - 1;
        }
        auto& screen = screens[static_cast<std::size_t>(found - ids.begin())];
        auto& desktop = entry(
            screen.desktops, assignment.desktopIndex,
            [](const WorkspaceDesktop& d) { return d.index; },
            [&] {
                return WorkspaceDesktop{assignment.desktopIndex, {}};
            });
        auto& app = entry(
            desktop.apps, assignment.bundleID, [](const WorkspaceApp& a) { return a.bundleID; },
            [&] {
                return WorkspaceApp{assignment.bundleID, assignment.appName, 0};
            });
        // New apps start at 0, so three assignments of one app on one Desktop give 3. The same app
        // on another Desktop has its own entry and count.
        ++app.windowCount;
    }
    for (auto& screen : screens)
        std::ranges::sort(screen.desktops, {}, &WorkspaceDesktop::index);
    return screens;
}

std::string workspaceAppCount(std::size_t windowCount, bool isPreview) {
    auto text = std::to_string(windowCount) + (windowCount == 1 ? " window" : " windows");
    return isPreview ? text : text + " saved";
}

} // namespace wynfold::ui
