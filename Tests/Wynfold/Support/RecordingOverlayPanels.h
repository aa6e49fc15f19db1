// Overlay panels without a display: one per screen of a fixed count, with made-up window
// numbers, that remember the last state they were shown and fade out on the test's clock.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Overlay/RestoreOverlayPanel.h"

#include <memory>
#include <optional>
#include <set>

namespace wynfold::testing {

struct RecordingOverlayPanels final : RestoreOverlayPanelFactory {
    platform::MonotonicClock& clock;
    std::size_t screens;
    std::set<std::uint32_t> open;             // the window numbers of the panels that exist now
    int openings = 0;                         // how many times panels were opened
    std::optional<RestoreOverlayState> shown; // what the panels were last shown

    explicit RecordingOverlayPanels(platform::MonotonicClock& clock, std::size_t screens = 2)
        : clock(clock)
        , screens(screens) {}

    std::vector<std::unique_ptr<RestoreOverlayPanel>>
    openPanels(const RestoreOverlayState& state) override {
        ++openings;
        shown = state;
        std::vector<std::unique_ptr<RestoreOverlayPanel>> panels;
        for (std::size_t screen = 0; screen < screens; ++screen)
            panels.push_back(std::make_unique<Panel>(*this, nextWindowID++));
        return panels;
    }

private:
    struct Panel final : RestoreOverlayPanel {
        RecordingOverlayPanels& owner;
        std::uint32_t id;
        // Expires with the panel, so that a fade never ends for a panel that is gone.
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);

        Panel(RecordingOverlayPanels& owner, std::uint32_t id)
            : owner(owner)
            , id(id) {
            owner.open.insert(id);
        }
        ~Panel() override { owner.open.erase(id); }
        std::uint32_t windowID() const override { return id; }
        void present(const RestoreOverlayState& state) override { owner.shown = state; }
        void fadeOut(platform::Duration duration, std::function<void()> faded) override {
            owner.clock.schedule(owner.clock.now() + duration,
                                 [alive = std::weak_ptr<bool>(alive), faded = std::move(faded)] {
                                     if (alive.lock())
                                         faded();
                                 });
        }
    };

    std::uint32_t nextWindowID = 100;
};

} // namespace wynfold::testing
