// Connected screens and the displays behind them.
#pragma once

#include "Platform/Screens/PlatformScreen.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::platform {

class Screens {
public:
    virtual ~Screens() = default;

    // Connected screens, the primary one first.
    virtual std::vector<PlatformScreen> connectedScreens() = 0;
    // The display's UUID in upper-case 8-4-4-4-12 form, absent when the display has none.
    virtual std::optional<std::string> displayUUID(std::uint32_t screenNumber) = 0;
    // The display's bounds as the window server knows them.
    virtual std::optional<Rect> displayBounds(std::uint32_t screenNumber) = 0;
    virtual bool displayIsBuiltIn(std::uint32_t screenNumber) = 0;
    // Whether every screen has its own Desktops.
    virtual bool screensHaveSeparateSpaces() = 0;
    // Whether adding or removing a Desktop on one screen adds or removes the Desktop at the same
    // position on every screen, as when the screens show one shared set of workspaces.
    virtual bool desktopChangesApplyToEveryScreen() { return false; }

    // Runs `observer` on the main thread after screens were connected or disconnected or
    // changed their frames, never from inside the call that changed them. Observers stay for
    // the life of the backend.
    void observeScreenParameters(std::function<void()> observer) {
        screenObservers_.push_back(std::move(observer));
    }

protected:
    // Backends call this once per change of the screens, from the main thread's event loop.
    void notifyScreenParametersChanged() {
        for (const auto& observer : screenObservers_)
            observer();
    }

private:
    std::vector<std::function<void()>> screenObservers_;
};

} // namespace wynfold::platform
