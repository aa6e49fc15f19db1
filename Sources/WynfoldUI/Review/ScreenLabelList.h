// The labels "Identify screens" puts up: one per display the model lists, numbered in the
// model's order, and the rule that finds the label of a screen Qt shows, through the same display
// id (the display's UUID) the engine gives the model's displays.
#pragma once

#include "Platform/Screens/PlatformScreen.h"
#include "WynfoldCore/Engine/Display.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

struct ScreenLabel {
    std::string id; // the display's UUID, as the model's displays carry it
    int number = 0; // the display's position in the model's list, from 1
    std::string name;

    bool operator==(const ScreenLabel&) const = default;
};

std::vector<ScreenLabel> screenLabels(const std::vector<Display>& displays);

// The label of the platform screen whose frame is `frame` (pixels, global top-left
// coordinates): its screen number, that display's UUID through `displayUUID`, then the first
// label with that id. None when any step finds nothing.
std::optional<ScreenLabel>
labelForScreen(const Rect& frame, const std::vector<platform::PlatformScreen>& screens,
               const std::function<std::optional<std::string>(std::uint32_t)>& displayUUID,
               const std::vector<ScreenLabel>& labels);

} // namespace wynfold::ui
