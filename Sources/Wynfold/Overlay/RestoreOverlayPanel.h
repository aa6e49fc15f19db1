// What the overlay controller asks of the windows that show it: one panel per screen, made by
// a factory the views install, so that the controller runs without a display in tests.
#pragma once

#include "Platform/Time/Instant.h"
#include "Wynfold/Overlay/RestoreOverlayState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace wynfold {

// One open panel: a frameless, click-through window over its whole screen, on every Desktop
// and above ordinary windows, that never takes the keyboard focus.
class RestoreOverlayPanel {
public:
    virtual ~RestoreOverlayPanel() = default;

    // The window number of the panel's window, the one the window list reports; 0 while the
    // window has none.
    virtual std::uint32_t windowID() const = 0;
    // Shows `state` from now on.
    virtual void present(const RestoreOverlayState& state) = 0;
    // Fades the panel out over `duration`; `faded` runs once it is fully transparent: later,
    // never from inside this call, and never after the panel is gone.
    virtual void fadeOut(platform::Duration duration, std::function<void()> faded) = 0;
};

class RestoreOverlayPanelFactory {
public:
    virtual ~RestoreOverlayPanelFactory() = default;

    // One panel per connected screen, in the screens' order, each showing `state` and fading
    // in; none without a screen.
    virtual std::vector<std::unique_ptr<RestoreOverlayPanel>>
    openPanels(const RestoreOverlayState& state) = 0;
};

} // namespace wynfold
