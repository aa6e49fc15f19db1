// The desktop as one restore run last read it: the connected screens with their Desktops and
// every window. The run starts from the app's picture that its checks just took, and reads the
// desktop again from the engine at the steps that need it fresh; the app's own picture follows
// it only where the run hands it a reading (`RestoreRun::refresh`).
#pragma once

#include "Wynfold/Engine/WindowEngine.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Setups/SavedAssignment.h"
#include "WynfoldCore/Setups/SavedScreen.h"

#include <optional>
#include <vector>

namespace wynfold {

class DesktopReading {
public:
    DesktopReading(WindowEngine& engine, std::vector<Display> displays,
                   std::vector<AppWindow> windows)
        : engine_(&engine)
        , displays_(std::move(displays))
        , windows_(std::move(windows)) {}

    const std::vector<Display>& displays() const { return displays_; }
    // Every window of the last reading, in its order.
    const std::vector<AppWindow>& windows() const { return windows_; }
    // The windows on exactly one Desktop of a connected screen, in their order: the windows a
    // restore matches and moves.
    std::vector<AppWindow> ordinaryWindows() const;
    // The connected screens as a setup stores them, in display order.
    std::vector<SavedScreen> connectedScreens() const;
    // The live window that is exactly the saved window, when it can be placed on its saved screen
    // now.
    std::optional<AppWindow> restorableWindow(const SavedAssignment& assignment) const;

    // Reads the screens and the windows again, both from one reading of the desktop.
    void refresh();
    // Reads the screens and their Desktops again, without the windows.
    void refreshDisplays();

private:
    WindowEngine* engine_;
    std::vector<Display> displays_;
    std::vector<AppWindow> windows_;
};

} // namespace wynfold
