/*
 * Reduces a reading to window places and screen frames in sorted order, so that two readings of
 * the same layout compare equal whatever order they were listed in.
 */
#include "WynfoldCore/Comparison/LayoutPlaces.h"

#include <algorithm>

namespace wynfold {

LayoutPlaces LayoutPlaces::of(const std::vector<SetupComparisonWindow>& windows,
                              const std::vector<SetupComparisonScreen>& screens) {
    LayoutPlaces places;
    for (const auto& window : windows) {
        auto spaces = window.spaces;
        std::ranges::sort(spaces);
        places.windows.push_back({.number = window.identity.id,
                                  .pid = window.identity.pid,
                                  .frame = window.frame,
                                  .spaces = std::move(spaces)});
    }
    std::ranges::sort(places.windows, {}, &Window::number);
    for (const auto& screen : screens)
        places.screens.push_back({.id = screen.screen.id, .frame = screen.frame});
    std::ranges::sort(places.screens, {}, &Screen::id);
    return places;
}

bool LayoutPlaces::movedOnFrom(const LayoutPlaces& earlier) const {
    if (screens != earlier.screens)
        return true;
    // The whole earlier entry is looked up, not just its number: window 7 with the same frame but
    // Desktops {3} instead of {2} finds no equal and counts as moved. With no earlier windows the
    // answer is false.
    return std::ranges::any_of(earlier.windows, [this](const Window& before) {
        return std::ranges::find(windows, before) == windows.end();
    });
}

} // namespace wynfold
