/*
 * Computes all the text and flags of the page's left side from the page state, without touching a
 * widget or the model. windowListPlan() goes through the screens and the groups in the state's
 * order and leaves each card to cardPlan() and each row to rowPlan(). The result is a plain value
 * that can be compared with an earlier one.
 */
#include "WynfoldUI/Windows/WindowListPlan.h"

#include <string>

namespace wynfold::ui {
namespace {

DisplayCardPlan cardPlan(const Display& display) {
    DisplayCardPlan card{.id = display.id,
                         .name = display.name,
                         .symbol = display.isBuiltIn ? "laptopcomputer" : "display"};
    for (const auto& desktop : display.desktops) {
        // Checked before adding, so a screen with ten Desktops gets chips for its first eight and
        // one with none gets an empty card.
        if (card.chips.size() == WindowListPlan::chipLimit)
            break;
        const auto index = std::to_string(desktop.index);
        card.chips.push_back(
            {.id = desktop.id,
             .index = index,
             .isCurrent = desktop.isCurrent,
             .toolTip = "Desktop " + index + (desktop.isCurrent ? " · current" : "")});
    }
    return card;
}

// The selected id is optional, and an empty one equals no window id, so without a choice no row is
// marked. One busy flag disables all rows together.
WindowRowPlan rowPlan(const WindowsPageState& state, const WindowsPageState::ListedWindow& listed) {
    const auto& window = listed.window;
    return {.id = window.id,
            .title = listed.label,
            .location = listed.location,
            .showsOnScreenDot = window.isOnScreen,
            .selected = state.selectedWindowID == window.id,
            .enabled = !state.isBusy,
            .accessibleName = window.appName + ", " + listed.label + ", " + listed.location};
}

} // namespace

WindowListPlan windowListPlan(const WindowsPageState& state) {
    WindowListPlan plan;
    // Both lines keep their plural words for every count, one screen or one window included.
    plan.screensLine = std::to_string(state.displays.size()) + " connected · " +
                       std::to_string(state.desktopCount) + " Desktops";
    for (const auto& display : state.displays)
        plan.cards.push_back(cardPlan(display));
    // These totals come from the state's own counts rather than from the groups below, so
    // narrowing the groups by a search leaves the line as it is.
    plan.appsLine = std::to_string(state.appCount) + " apps · " +
                    std::to_string(state.windowCount) + " windows";
    for (const auto& group : state.groups) {
        // Counts the windows this group shows now: one gives "1 window", three give "3 windows",
        // and a search that hides two of three brings it back to "1 window".
        const auto count = group.windows.size();
        WindowGroupPlan shown{.id = group.id,
                              .appName = group.appName,
                              .icon = group.icon,
                              .windowCount =
                                  std::to_string(count) + (count == 1 ? " window" : " windows")};
        for (const auto& listed : group.windows)
            shown.rows.push_back(rowPlan(state, listed));
        plan.groups.push_back(std::move(shown));
    }
    // With no group left, the search text decides the message: an empty search means there is
    // nothing to list, any other text means nothing matched.
    if (plan.groups.empty())
        plan.emptyState =
            state.search.empty()
                ? EmptyContent{.symbol = "macwindow",
                               .title = "No windows found",
                               .description = "Open an app window, then refresh the list."}
                : EmptyContent{.symbol = "magnifyingglass",
                               .title = "No matching windows",
                               .description = "Try a different app name or window title."};
    return plan;
}

} // namespace wynfold::ui
