/*
 * Lays out a saved setup as plain data for display: screen sections holding Desktop cards, which
 * hold app tiles. setupWorkspacePlan() groups the saved window assignments, finds a record to name
 * each screen and notes where a screen will be restored if that is elsewhere. card() and tile()
 * then fill in the levels below. The kind passed down decides only whether the wording says
 * "saved".
 */
#include "WynfoldUI/Parts/SetupWorkspacePlan.h"

#include "WynfoldCore/Comparison/WindowGrouping.h"
#include "WynfoldCore/Matching/ScreenMatching.h"
#include "WynfoldCore/Text/CountedNoun.h"
#include "WynfoldCore/Text/MiddleDotJoining.h"
#include "WynfoldCore/Text/MiddleElision.h"

#include <algorithm>

namespace wynfold::ui {
namespace {

// The pointer leads into the vector passed in, so it is valid only while that vector lives
// unchanged; null means no screen has the id.
const SavedScreen* screenWithID(const std::vector<SavedScreen>& screens, const std::string& id) {
    const auto found = std::ranges::find(screens, id, &SavedScreen::id);
    return found == screens.end() ? nullptr : &*found;
}

// The setup's own record of the screen first, then the connected screen of that id, then the
// numbered name.
const SavedScreen* shownScreen(const SavedSetup& setup, const std::vector<SavedScreen>& connected,
                               const std::vector<SavedScreen>& numbered, const std::string& id) {
    // A setup may have no screen records at all, or lack this one; both fall through to the
    // connected screens.
    if (setup.screens)
        if (const auto* stored = screenWithID(*setup.screens, id))
            return stored;
    if (const auto* live = screenWithID(connected, id))
        return live;
    return screenWithID(numbered, id);
}

// The word before what a saved setup counts: "2 saved windows", "1 saved Desktop".
std::string savedWord(SetupWorkspaceKind kind) {
    // The trailing space is part of the word, so callers can join it to a noun without leaving a
    // double space when it is empty.
    return kind == SetupWorkspaceKind::saved ? "saved " : "";
}

// The names a wrapper changed, four at most: "TZ", "LANG and TZ", "A, B, C, D and 3 more".
std::string variableNames(const std::vector<std::string>& names) {
    // Seven names give four names and "3 more", five parts in all. Each name is shortened on its
    // own, so a long one cannot push out the others.
    constexpr std::size_t shown = 4, nameLimit = 40;
    std::vector<std::string> parts;
    for (std::size_t index = 0; index < names.size() && index < shown; ++index)
        parts.push_back(elidedInMiddle(names[index], nameLimit));
    if (names.size() > shown)
        parts.push_back(std::to_string(names.size() - shown) + " more");
    std::string text;
    // The first part has no separator, the last gets " and ", and those between get a comma. With
    // two parts the second is the last, so no comma appears.
    for (std::size_t index = 0; index < parts.size(); ++index)
        text += (index == 0 ? "" : index + 1 == parts.size() ? " and " : ", ") + parts[index];
    return text;
}

// A saved command keeps the command line, never the environment, so a program a wrapper started
// comes back without what the wrapper changed.
std::string wrapperLine(const std::vector<std::string>& names) {
    return "Started through a wrapper that changed " + variableNames(names) +
           " in its environment; a restore runs it without " +
           (names.size() == 1 ? "that change." : "those changes.");
}

// The tile describes one app on one Desktop. Its summary reads like "Editor, 2 saved windows", and
// the bundle ID is taken from the group's first window, or left empty when there is none.
SavedAppTilePlan tile(const SavedWindowGroup& group, SetupWorkspaceKind kind) {
    const auto windows = static_cast<std::int64_t>(group.assignments.size());
    const auto saved = savedWord(kind);
    SavedAppTilePlan plan{.id = group.id,
                          .bundleID =
                              group.assignments.empty() ? "" : group.assignments.front().bundleID,
                          .appName = group.appName,
                          .windowCount = windows,
                          .summary = group.appName + ", " + std::to_string(windows) + " " + saved +
                                     (windows == 1 ? "window" : "windows")};
    std::vector<std::string> commands; // whole: two commands cut alike are still two
    for (const auto& assignment : group.assignments) {
        const auto& command = assignment.launchCommand;
        if (!command)
            continue;
        // Windows that share a command add its line once. The full text decides whether two are
        // the same, while the line itself uses shownText().
        auto whole = command->displayText();
        if (std::ranges::find(commands, whole) != commands.end())
            continue;
        commands.push_back(std::move(whole));
        plan.reopens.push_back("Reopens by running: " + command->shownText());
        // The wrapper line directly follows the command it belongs to, since both are shown in
        // this order in the tooltip.
        if (!command->wrapperVariables.empty())
            plan.reopens.push_back(wrapperLine(command->wrapperVariables));
    }
    return plan;
}

// The accessible name carries "Saved" where the visible title does not, so a screen reader hears
// which kind of Desktop this is.
SavedDesktopCardPlan card(const SavedDesktopGroup& desktop, SetupWorkspaceKind kind) {
    const auto index = std::to_string(desktop.desktopIndex);
    SavedDesktopCardPlan plan{
        .title = "Desktop " + index,
        .windows = counted(static_cast<std::int64_t>(desktop.windowCount()), "window", "windows"),
        .accessibleName =
            (kind == SetupWorkspaceKind::saved ? "Saved Desktop " : "Desktop ") + index};
    for (const auto& app : desktop.apps)
        plan.apps.push_back(tile(app, kind));
    return plan;
}

} // namespace

// Puts the summary on the first line and each reopening line on its own below it.
std::string SavedAppTilePlan::toolTip() const {
    auto text = summary;
    for (const auto& line : reopens)
        text += "\n" + line;
    return text;
}

std::vector<SavedScreenSectionPlan>
setupWorkspacePlan(const SavedSetup& setup, const std::vector<SavedScreen>& connectedScreens,
                   SetupWorkspaceKind kind) {
    // shownScreen() can return a pointer into this list, so it has to outlive every use of
    // `screen` in the loop.
    const auto numbered = ScreenMatching::savedScreens(setup);
    const auto mapping = ScreenMatching::mapping(setup, connectedScreens);
    const auto saved = savedWord(kind);
    std::vector<SavedScreenSectionPlan> sections;
    for (const auto& group : WindowGrouping::savedWorkspace(setup.assignments)) {
        // Null when no list knows the id; the section then falls back to the name "Saved screen"
        // and the plain display symbol.
        const auto* screen = shownScreen(setup, connectedScreens, numbered, group.id);
        const auto desktops = static_cast<std::int64_t>(group.desktops.size());
        const auto apps = static_cast<std::int64_t>(group.appCount());
        // The kind's word goes with the Desktops only: two Desktops and three apps of a saved
        // setup give "2 saved Desktops" and "3 apps". A screen not recorded as built in or
        // otherwise counts as not built in.
        SavedScreenSectionPlan section{
            .displayID = group.id,
            .symbol = screen && screen->isBuiltIn.value_or(false) ? "laptopcomputer" : "display",
            .name = screen ? screen->name : "Saved screen",
            .counts = joinedWithMiddleDots(
                {std::to_string(desktops) + " " + saved + (desktops == 1 ? "Desktop" : "Desktops"),
                 counted(apps, "app", "apps")})};
        // A screen that restores onto itself, or onto nothing connected, needs no line.
        if (const auto mapped = mapping.find(group.id);
            mapped != mapping.end() && mapped->second != group.id)
            if (const auto* target = screenWithID(connectedScreens, mapped->second))
                section.target = "Restores on " + target->name;
        for (const auto& desktop : group.desktops)
            section.desktops.push_back(card(desktop, kind));
        sections.push_back(std::move(section));
    }
    return sections;
}

} // namespace wynfold::ui
