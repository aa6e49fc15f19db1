/*
 * Answers what the main window should show from a shell state alone, without keeping or changing
 * anything. Content, sidebar, header and page are worked out separately, so they fit together only
 * when asked with the same state.
 */
#include "WynfoldUI/Shell/WindowPlan.h"

namespace wynfold::ui {

WindowContent windowContent(const ShellState& state) {
    // Settings wins over the guide, so it can be opened while the guide is still presented.
    return state.guidePresented && state.selectedSection != AppSection::settings
               ? WindowContent::guide
               : WindowContent::mainView;
}

SidebarPlan sidebarPlan(const ShellState& state) {
    const auto row = [&state](AppSection section, const char* symbol) {
        return SidebarRow{.section = section,
                          .title = sectionTitle(section),
                          .symbol = symbol,
                          .selected = state.selectedSection == section};
    };
    SidebarPlan plan;
    plan.showsBackToGuide = state.guidePresented;
    // While the guide is presented the section list stays empty; the settings row below is filled
    // in either way.
    if (!plan.showsBackToGuide) {
        plan.sections = {row(AppSection::home, "house"),
                         row(AppSection::setups, "square.stack.3d.up"),
                         row(AppSection::windows, "rectangle.on.rectangle"),
                         row(AppSection::activity, "waveform.path")};
        // Position 1 is the setups row of the list above, so reordering that list must move this
        // index too. Twelve setups give the badge "12", none give no badge.
        if (!state.setups.empty())
            plan.sections[1].badge = std::to_string(state.setups.size());
    }
    plan.settings = row(AppSection::settings, "gearshape");
    plan.settings.enabled = state.canShowSettings;
    return plan;
}

HeaderPlan headerPlan(const ShellState& state) {
    return {.title = sectionTitle(state.selectedSection),
            .showsRefresh = state.selectedSection != AppSection::settings,
            .refreshEnabled = !state.isBusy};
}

Page page(const ShellState& state) {
    switch (state.selectedSection) {
    case AppSection::home:
        return Page::home;
    case AppSection::windows:
        return Page::windows;
    case AppSection::setups:
        return Page::setups;
    case AppSection::settings:
        return Page::settings;
    // Leaves the switch for the return below, where an open restore's details replace the activity
    // list.
    case AppSection::activity:
        break;
    }
    return state.hasRestoreDetails ? Page::restoreDetails : Page::activity;
}

std::string mainWindowTitle(std::string_view backendName) {
    return backendName == "simulated" ? "Simulated desktop" : "Wynfold";
}

std::optional<AppSection> sectionAfterWindowCloses(const ShellState& state) {
    if (state.canShowSettings && !state.isBusy)
        return AppSection::home;
    return std::nullopt;
}

} // namespace wynfold::ui
