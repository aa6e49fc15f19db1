// What the Screens section of the Home page shows: the count of connected screens and a card
// per screen, or the sentence that says why there is nothing to show; and the texts of a screen
// card and of its Desktop tiles.
#pragma once

#include "WynfoldUI/Home/HomeState.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

struct ScreenOverviewPlan {
    enum class Body { windowAccessMissing, noScreens, screens };

    std::optional<std::string> count; // "2 connected", while the overview lists screens
    Body body = Body::screens;
    std::vector<HomeScreen> screens; // for `screens`

    bool operator==(const ScreenOverviewPlan&) const = default;
};

ScreenOverviewPlan screenOverviewPlan(const HomeState& state);

// "3 Desktops · 1 window".
std::string screenCountsLine(const HomeScreen& screen);

// One Desktop tile of a screen card, and its app popover.
struct DesktopTilePlan {
    std::string title;                // "Desktop 2"
    bool isCurrent = false;           // the screen shows this Desktop
    std::vector<HomeApp> icons;       // the first four apps
    std::optional<std::string> extra; // "+2" for six apps
    std::string counts;               // "2 apps · 3 windows", or "No open windows"
    bool enabled = false;             // only a Desktop with apps opens its popover
    std::string toolTip;
    std::string accessibleName; // "Desktop 2, current Desktop, 1 app, 3 windows"

    bool operator==(const DesktopTilePlan&) const = default;
};

DesktopTilePlan desktopTilePlan(const HomeDesktop& desktop);

// A popover row as assistive technologies read it: "Editor, 1 window".
std::string appRowLabel(const HomeApp& app);

} // namespace wynfold::ui
