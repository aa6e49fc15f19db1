/*
 * Turns the Home state into plain values and finished texts, without touching a widget. One
 * function decides what the whole section shows, the others word a single screen, Desktop or app.
 * Window totals are added up from the apps of each Desktop, so the line of a screen and the texts
 * of its tiles rest on the same numbers.
 */
#include "WynfoldUI/Home/ScreenOverviewPlan.h"

#include "WynfoldCore/Text/CountedNoun.h"

namespace wynfold::ui {
namespace {

// A tile shows this many app icons, then how many more there are.
constexpr std::size_t tileIconLimit = 4;

// A Desktop without apps gives 0.
std::int64_t windowCount(const HomeDesktop& desktop) {
    std::int64_t windows = 0;
    for (const auto& app : desktop.apps)
        windows += app.windowCount;
    return windows;
}

} // namespace

ScreenOverviewPlan screenOverviewPlan(const HomeState& state) {
    ScreenOverviewPlan plan;
    // The header counts the overview even while window access is missing: the overview may
    // still hold the screens of before.
    if (!state.homeScreens.empty())
        plan.count = std::to_string(state.homeScreens.size()) + " connected";
    // Missing access is tested first and so wins over an empty list. With two screens kept from
    // before and no access, the count reads "2 connected" while the plan's screens stay empty. The
    // last branch leaves the body at its default, which is the one for cards.
    if (!state.hasAccessibility)
        plan.body = ScreenOverviewPlan::Body::windowAccessMissing;
    else if (state.homeScreens.empty())
        plan.body = ScreenOverviewPlan::Body::noScreens;
    else
        plan.screens = state.homeScreens;
    return plan;
}

std::string screenCountsLine(const HomeScreen& screen) {
    std::int64_t windows = 0;
    // Desktops holding 0, 1 and 2 windows add up to 3 for the screen.
    for (const auto& desktop : screen.desktops)
        windows += windowCount(desktop);
    return counted(static_cast<std::int64_t>(screen.desktops.size()), "Desktop", "Desktops") +
           " · " + counted(windows, "window", "windows");
}

DesktopTilePlan desktopTilePlan(const HomeDesktop& desktop) {
    const auto index = std::to_string(desktop.index);
    const auto apps = counted(static_cast<std::int64_t>(desktop.apps.size()), "app", "apps");
    const auto windows = counted(windowCount(desktop), "window", "windows");
    const bool hasApps = !desktop.apps.empty();
    // Without apps the visible line changes to a sentence of its own and the tile is disabled,
    // while the accessible name keeps the counted app and window texts.
    DesktopTilePlan plan{.title = "Desktop " + index,
                         .isCurrent = desktop.isCurrent,
                         .counts = hasApps ? apps + " · " + windows : "No open windows",
                         .enabled = hasApps,
                         .toolTip = "View apps on Desktop " + index,
                         .accessibleName = "Desktop " + index +
                                           (desktop.isCurrent ? ", current Desktop" : "") + ", " +
                                           apps + ", " + windows};
    // The smaller number keeps the end of the copied range inside the list: two apps copy two, six
    // copy four and leave "+2". Exactly four leave no extra text.
    const auto shown = std::min(desktop.apps.size(), tileIconLimit);
    plan.icons.assign(desktop.apps.begin(), desktop.apps.begin() + static_cast<long>(shown));
    if (desktop.apps.size() > tileIconLimit)
        plan.extra = "+" + std::to_string(desktop.apps.size() - tileIconLimit);
    return plan;
}

std::string appRowLabel(const HomeApp& app) {
    // The number is that of this one app entry, not the sum a tile shows.
    return app.name + ", " + counted(app.windowCount, "window", "windows");
}

} // namespace wynfold::ui
