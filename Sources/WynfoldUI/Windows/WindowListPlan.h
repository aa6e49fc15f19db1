// What the Windows page shows left of the move panel: the screens line and one card per screen
// with its first eight Desktops, the apps line, the windows grouped by app, and the empty state
// when the search leaves no window.
#pragma once

#include "WynfoldUI/Kit/EmptyContentView.h"
#include "WynfoldUI/Windows/WindowsPageState.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

struct DesktopChipPlan {
    std::uint64_t id = 0;
    std::string index; // the Desktop's 1-based index, as digits
    bool isCurrent = false;
    std::string toolTip; // "Desktop 2 · current"

    bool operator==(const DesktopChipPlan&) const = default;
};

struct DisplayCardPlan {
    std::string id;
    std::string name;
    std::string symbol; // "laptopcomputer" for a built-in screen, else "display"
    std::vector<DesktopChipPlan> chips;

    bool operator==(const DisplayCardPlan&) const = default;
};

struct WindowRowPlan {
    std::uint32_t id = 0;
    std::string title;
    std::string location;
    bool showsOnScreenDot = false;
    bool selected = false;
    bool enabled = true;
    std::string accessibleName; // app name, title and location

    bool operator==(const WindowRowPlan&) const = default;
};

struct WindowGroupPlan {
    std::string id;
    std::string appName;
    std::optional<AppIcon> icon;
    std::string windowCount; // "1 window", "3 windows"
    std::vector<WindowRowPlan> rows;

    bool operator==(const WindowGroupPlan&) const = default;
};

struct WindowListPlan {
    // A screen shows chips for this many of its Desktops, the first ones.
    static constexpr std::size_t chipLimit = 8;

    std::string screensLine; // "2 connected · 5 Desktops"
    std::vector<DisplayCardPlan> cards;
    std::string appsLine; // "3 apps · 4 windows"
    std::vector<WindowGroupPlan> groups;
    std::optional<EmptyContent> emptyState;

    bool operator==(const WindowListPlan&) const = default;
};

WindowListPlan windowListPlan(const WindowsPageState& state);

} // namespace wynfold::ui
