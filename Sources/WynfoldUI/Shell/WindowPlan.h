// The main window's decisions: the setup guide or the main view, the sidebar's rows, the
// header, which page shows, and the page the window returns to when it closes.
#pragma once

#include "WynfoldUI/Parts/SectionTitle.h"
#include "WynfoldUI/Shell/ShellState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold::ui {

enum class WindowContent { guide, mainView };
WindowContent windowContent(const ShellState& state);

struct SidebarRow {
    AppSection section = AppSection::home;
    std::string title;
    std::string symbol;
    std::optional<std::string> badge;
    bool selected = false;
    bool enabled = true;

    bool operator==(const SidebarRow&) const = default;
};

struct SidebarPlan {
    // In guide mode only "Back to setup guide" leads away from Settings.
    bool showsBackToGuide = false;
    std::vector<SidebarRow> sections; // Home, Setups, Windows, Activity
    SidebarRow settings;

    bool operator==(const SidebarPlan&) const = default;
};
SidebarPlan sidebarPlan(const ShellState& state);

struct HeaderPlan {
    std::string title; // the page's name as it stands
    bool showsRefresh = true;
    bool refreshEnabled = true;

    bool operator==(const HeaderPlan&) const = default;
};
HeaderPlan headerPlan(const ShellState& state);

enum class Page { home, windows, setups, settings, activity, restoreDetails };
Page page(const ShellState& state);

// The main window's title: the simulated desktop's window says that it is one, so that it is
// never taken for the app that arranges the real windows. The window manager shows it with
// " — Wynfold" after it unless it already ends with the app's name, so it never names the app
// itself.
std::string mainWindowTitle(std::string_view backendName);

// The section to show next time when the window closes now; absent to keep the page.
std::optional<AppSection> sectionAfterWindowCloses(const ShellState& state);

} // namespace wynfold::ui
