/*
 * Numbers the displays in list order and joins a screen to its label through the display's UUID.
 * The chain of lookups ends at the first one that finds nothing.
 */
#include "WynfoldUI/Review/ScreenLabelList.h"

#include <algorithm>

namespace wynfold::ui {

std::vector<ScreenLabel> screenLabels(const std::vector<Display>& displays) {
    std::vector<ScreenLabel> labels;
    // The size is read before each push, so the first display gets 0 + 1 = 1 and the third 2 + 1 =
    // 3.
    for (const auto& display : displays)
        labels.push_back({.id = display.id,
                          .number = static_cast<int>(labels.size()) + 1,
                          .name = display.name});
    return labels;
}

std::optional<ScreenLabel>
labelForScreen(const Rect& frame, const std::vector<platform::PlatformScreen>& screens,
               const std::function<std::optional<std::string>(std::uint32_t)>& displayUUID,
               const std::vector<ScreenLabel>& labels) {
    // If two screens have equal frames, the first in the list wins.
    const auto screen = std::ranges::find(screens, frame, &platform::PlatformScreen::frame);
    if (screen == screens.end() || !screen->screenNumber)
        return std::nullopt;
    const auto uuid = displayUUID(*screen->screenNumber);
    if (!uuid)
        return std::nullopt;
    const auto label = std::ranges::find(labels, *uuid, &ScreenLabel::id);
    if (label == labels.end())
        return std::nullopt;
    return *label;
}

} // namespace wynfold::ui
