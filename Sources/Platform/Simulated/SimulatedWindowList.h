// The simulated desktop's window list: its windows front to back, as the window server lists them.
#pragma once

#include "Platform/WindowList/WindowList.h"

namespace wynfold::platform::simulated {

class SimulatedDesktop;

class SimulatedWindowList final : public WindowList {
public:
    explicit SimulatedWindowList(SimulatedDesktop& desktop)
        : desktop_(desktop) {}

    std::optional<std::vector<WindowListEntry>>
    copyWindowList(WindowListQuery query, std::uint32_t referenceWindow) override;
    std::optional<WindowIconImage> copyWindowIcon(std::uint32_t window, int preferredSize) override;

private:
    SimulatedDesktop& desktop_;
};

} // namespace wynfold::platform::simulated
