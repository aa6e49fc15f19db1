#include "WynfoldUI/Shell/WindowPlan.h"

namespace wynfold::ui {

WindowContent windowContent(const ShellState& state) {
    return state.guidePresented && state.selectedSection != "Settings" ? WindowContent::guide
                                                                       : WindowContent::mainView;
}

SidebarPlan sidebarPlan(const ShellState& state) {
    SidebarPlan plan;
    plan.showsBackToGuide = state.guidePresented;
    if (!plan.showsBackToGuide) {
        const std::pair<const char*, const char*> rows[] = {{"Home", "house"},
                                                            {"Setups", "square.stack.3d.up"},
                                                            {"Windows", "rectangle.on.rectangle"},
                                                            {"Activity", "waveform.path"}};
        for (const auto& [title, symbol] : rows) {
            SidebarRow row{
                .title = title, .symbol = symbol, .selected = state.selectedSection == title};
            if (row.title == "Setups" && !state.setups.empty())
                row.badge = std::to_string(state.setups.size());
            plan.sections.push_back(std::move(row));
        }
    }
    plan.settings = {.title = "Settings",
                     .symbol = "gearshape",
                     .selected = state.selectedSection == "Settings",
                     .enabled = state.canShowSettings};
    return plan;
}

HeaderPlan headerPlan(const ShellState& state) {
    const bool settings = state.selectedSection == "Settings";
    return {
        .title = state.selectedSection, .showsRefresh = !settings, .refreshEnabled = !state.isBusy};
}

Page page(const ShellState& state) {
    const auto& section = state.selectedSection;
    if (section == "Home")
        return Page::home;
    if (section == "Windows")
        return Page::windows;
    if (section == "Setups")
        return Page::setups;
    if (section == "Settings")
        return Page::settings;
    return state.hasRestoreDetails ? Page::restoreDetails : Page::activity;
}

std::optional<std::string> sectionAfterWindowCloses(const ShellState& state) {
    if (state.canShowSettings && !state.isBusy)
        return "Home";
    return std::nullopt;
}

} // namespace wynfold::ui
